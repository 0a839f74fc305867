/*
 * Runs a compose sheet: a grid of a title row plus LineCount editable lines, above a panel of flat
 * buttons. addButton wires each button to one command, run inside runCommand. m_lastWritten counts
 * the lines written by add. Add writes the entered line just after it and refuses once it reaches
 * LineCount; remove shifts the lines below up and lowers it; clear sets it back to 0. The entered
 * line, print and exit actions are callbacks the owner sets; add and print first ask a yes/no
 * question. Remove and Print start disabled. A cell click enables Remove only on a filled line,
 * and an add enables Print.
 */
#include "reference/ComposeSheet.h"

#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/HoverHighlight.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reference {

namespace {

const QString AddQuestion = QStringLiteral("确定加入到下面表格中吗？");
const QString PrintQuestion = QStringLiteral("确定将打印下面表格中的数据吗？");

QString captionOf(ComposeCommand command)
{
    switch (command) {
    case ComposeCommand::Add: return QStringLiteral("加入到下面");
    case ComposeCommand::Remove: return QStringLiteral("删除");
    case ComposeCommand::Clear: return QStringLiteral("清空");
    case ComposeCommand::Print: return QStringLiteral("打印");
    case ComposeCommand::Exit: return QStringLiteral("退出");
    }
    return {};
}

} // namespace

ComposeSheet::ComposeSheet(const QStringList &titles, const QVector<ComposeButton> &buttons, QWidget *parent)
    : QWidget(parent), m_grid(new QTableWidget(LineCount + 1, int(titles.size()))), m_panel(new QFrame),
      m_buttons(buttons)
{
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // Each row is the font height plus 8 pixels of padding.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    // Row 0 is the title row: grey and bold like a grid's header, not editable.
    QFont bold = m_grid->font();
    bold.setBold(true);
    for (int c = 0; c < titles.size(); ++c) {
        auto *title = new QTableWidgetItem(titles[c]);
        // Enabled only: the title cells can be neither edited nor selected.
        title->setFlags(Qt::ItemIsEnabled);
        title->setFont(bold);
        title->setBackground(palette().button());
        m_grid->setItem(0, c, title);
        // Every line cell gets an item up front, so writeLine can call setText without checking
        // for null.
        for (int r = 1; r <= LineCount; ++r)
            m_grid->setItem(r, c, new QTableWidgetItem);
    }
    // Each column as wide as its title, and at least as a date.
    m_grid->resizeColumnsToContents();
    // Worked example: with a date width of 90, a title 40 wide gets 90 and a title 120 wide gets
    // 132, that is, its content width plus 12.
    const int dateWidth = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16;
    for (int c = 0; c < titles.size(); ++c)
        m_grid->setColumnWidth(c, qMax(m_grid->columnWidth(c) + 12, dateWidth));
    // cellClicked passes row and column; only the row matters here.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { chooseRow(row); });

    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(m_panel);
    row->addStretch();
    // Inserting at count() - 1 keeps the stretch last, so the buttons stand left-aligned in the
    // given order.
    for (const ComposeButton &b : buttons)
        row->insertWidget(row->count() - 1, addButton(b));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);

    // These lines, and the add, need the given buttons to include a Remove and a Print command,
    // since button returns nullptr otherwise.
    button(ComposeCommand::Remove)->setEnabled(false);
    button(ComposeCommand::Print)->setEnabled(false);
}

// Room for every column and all eleven rows.
QSize ComposeSheet::sizeHint() const
{
    // The hint adds up every column width and row height plus the frames, then adds the panel
    // height and the layout spacing.
    int width = 2 * m_grid->frameWidth();
    for (int c = 0; c < m_grid->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    int height = 2 * m_grid->frameWidth();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        height += m_grid->rowHeight(r);
    return {width, height + m_panel->sizeHint().height() + layout()->spacing()};
}

QAbstractButton *ComposeSheet::addButton(const ComposeButton &button)
{
    auto *b = new QPushButton(captionOf(button.command));
    b->setObjectName(button.name);
    b->setFlat(true);
    b->setMinimumWidth(86);
    // Each button's lambda captures its own copy of the command.
    const ComposeCommand command = button.command;
    connect(b, &QPushButton::clicked, this, [this, command] {
        runCommand([this, command] {
            switch (command) {
            case ComposeCommand::Add: addEnteredLine(); break;
            // currentRow is -1 when no cell is current; removeLine then does nothing, because
            // isFilled rejects it.
            case ComposeCommand::Remove: removeLine(m_grid->currentRow()); break;
            case ComposeCommand::Clear: clearLines(); break;
            case ComposeCommand::Print: printLines(); break;
            case ComposeCommand::Exit:
                // Exit does nothing when no exit action was set.
                if (m_exit)
                    m_exit();
                break;
            }
        });
    });
    return b;
}

QAbstractButton *ComposeSheet::button(ComposeCommand command) const
{
    for (const ComposeButton &b : m_buttons)
        if (b.command == command)
            return findChild<QAbstractButton *>(b.name);
    return nullptr;
}

void ComposeSheet::joinHighlight(HoverHighlight &highlight)
{
    for (const ComposeButton &b : m_buttons)
        highlight.addButton(findChild<QAbstractButton *>(b.name));
    highlight.addResetArea(m_panel);
    highlight.addResetArea(m_grid->viewport());
}

void ComposeSheet::addEnteredLine()
{
    // Once ten lines have been written, the add only shows the message and writes nothing.
    if (m_lastWritten == LineCount) {
        DialogService::message(FullMessage);
        return;
    }
    if (!DialogService::question(AddQuestion))
        return;
    // Worked example: after three adds m_lastWritten is 3, so the fourth add writes row 4. The
    // entered-line callback must have been set before the first add.
    ++m_lastWritten;
    writeLine(m_lastWritten, m_enteredLine());
    button(ComposeCommand::Print)->setEnabled(true);
}

void ComposeSheet::writeLine(int row, const QStringList &cells)
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->item(row, c)->setText(cells.value(c));
}

void ComposeSheet::chooseRow(int row)
{
    button(ComposeCommand::Remove)->setEnabled(isFilled(row));
}

// Acts on a filled line only.
void ComposeSheet::removeLine(int row)
{
    if (!isFilled(row))
        return;
    // Worked example: removing row 3 copies rows 4 to 10 into rows 3 to 9, then row 10 is blanked.
    for (int r = row; r < LineCount; ++r) {
        QStringList below;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            below << cell(r + 1, c);
        writeLine(r, below);
    }
    writeLine(LineCount, {});
    // qMax keeps the count from going below zero.
    m_lastWritten = qMax(0, m_lastWritten - 1);
    // The removed row now holds the line that was below it, so Remove is enabled again only if
    // that line is filled.
    chooseRow(row);
}

void ComposeSheet::clearLines()
{
    for (int r = 1; r <= LineCount; ++r)
        writeLine(r, {});
    m_lastWritten = 0;
}

void ComposeSheet::printLines()
{
    if (!DialogService::question(PrintQuestion))
        return;
    // The print callback must be set; it receives only the filled lines, top to bottom, with empty
    // lines in between skipped.
    m_print(filledLines());
}

QString ComposeSheet::cell(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    // A cell outside the grid has no item and reads as empty.
    return item ? item->text() : QString();
}

bool ComposeSheet::isFilled(int row) const
{
    // Only the first cell decides whether a line is filled; row 0, the title row, never counts.
    return row >= 1 && row <= LineCount && !cell(row, 0).isEmpty();
}

QVector<QStringList> ComposeSheet::filledLines() const
{
    QVector<QStringList> lines;
    for (int r = 1; r <= LineCount; ++r) {
        if (!isFilled(r))
            continue;
        QStringList cells;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            cells << cell(r, c);
        lines << cells;
    }
    return lines;
}

} // namespace reference
