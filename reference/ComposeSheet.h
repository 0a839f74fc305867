#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QFrame;
class QTableWidget;

namespace reference {

class HoverHighlight;

// The commands of a compose sheet, by what they do.
enum class ComposeCommand { Add, Remove, Clear, Print, Exit };

struct ComposeButton {
    ComposeCommand command;
    QString name;       // e.g. "SpeedButton4"
};

// A document composed line by line before it is printed (a requisition, a
// daily sheet): a grid (StringGrid1) of a title row and ten lines whose cells
// are edited in place, over a button panel (Panel1). 加入到下面 writes the
// entry fields as the line after the last one it wrote, 删除 takes out the
// chosen line and moves the lines below it up, 清空 empties every line, 打印
// hands the filled lines (those whose first cell is not empty) to the print.
// The sheet never grows: an add beyond the tenth line is refused with a
// message, so that no line is lost from the printed ten-line form.
class ComposeSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int LineCount = 10;
    static inline const QString FullMessage =
        QStringLiteral("表格中的十行都已填写，不能再加入！请先打印，或删除、清空后再加入。");

    // The buttons stand in the panel in the order given.
    ComposeSheet(const QStringList &titles, const QVector<ComposeButton> &buttons, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QTableWidget *grid() const { return m_grid; }
    QAbstractButton *button(ComposeCommand command) const;

    // The cells of a new line, in column order, from the entry fields.
    void setEnteredLine(const std::function<QStringList()> &line) { m_enteredLine = line; }
    // What 打印 does with the filled lines after its question was answered Yes.
    void setPrint(const std::function<void(const QVector<QStringList> &)> &print) { m_print = print; }
    void setExit(const std::function<void()> &exit) { m_exit = exit; }
    // The buttons join the window's hover highlight, and so do the panel and
    // the grid as areas over which the captions turn back.
    void joinHighlight(HoverHighlight &highlight);

    // The commands.
    void addEnteredLine();
    void removeLine(int row);
    void clearLines();
    void printLines();

    // The number of the last line 加入到下面 wrote (0: none).
    int lastWritten() const { return m_lastWritten; }
    QString cell(int row, int column) const;
    bool isFilled(int row) const;
    QVector<QStringList> filledLines() const;

private:
    QAbstractButton *addButton(const ComposeButton &button);
    void writeLine(int row, const QStringList &cells);
    void chooseRow(int row);

    QTableWidget *m_grid;
    QFrame *m_panel;
    QVector<ComposeButton> m_buttons;
    std::function<QStringList()> m_enteredLine;
    std::function<void(const QVector<QStringList> &)> m_print;
    std::function<void()> m_exit;
    int m_lastWritten = 0;
};

} // namespace reference
