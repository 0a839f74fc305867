/*
 * Colours grid cells by their exact displayed text, looked up in the given hash after the base
 * delegate has filled the style option.
 */
#include "reference/TextColours.h"

namespace reference {

TextColours::TextColours(const QHash<QString, QColor> &colours, QObject *parent)
    : QStyledItemDelegate(parent), m_colours(colours)
{
}

std::optional<QColor> TextColours::colourOf(const QString &text) const
{
    const auto found = m_colours.constFind(text);
    if (found == m_colours.cend())
        return std::nullopt;
    return *found;
}

void TextColours::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Text without an entry keeps the palette the base set.
    if (const auto colour = colourOf(option->text)) {
        option->palette.setColor(QPalette::Text, *colour);
        // Setting HighlightedText as well keeps the colour on selected rows.
        option->palette.setColor(QPalette::HighlightedText, *colour);
    }
}

} // namespace reference
