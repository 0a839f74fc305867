#pragma once

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>

#include <optional>

namespace reference {

// Draws the cells of a grid column whose text is one of the given ones in its
// colour, selected or not; every other cell as usual.
class TextColours : public QStyledItemDelegate {
    Q_OBJECT
public:
    TextColours(const QHash<QString, QColor> &colours, QObject *parent = nullptr);

    std::optional<QColor> colourOf(const QString &text) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QHash<QString, QColor> m_colours;
};

} // namespace reference
