/*
 * Sets up the payment-request statement window on top of a generic query window described by a
 * QueryDeclaration. The constructor finds the customer and heading combos by the object names
 * declared as conditions, puts a currency combo into the button row and wires the commands.
 * Searching fills the grid and then locks the key columns, and 排除此项 removes grid rows. Printing
 * reads the rows still shown, sends them through the scratch table and opens a preview. 修改出货单 is
 * enabled only after a print and is disabled again once it has run.
 */
#include "accounts/StatementWindow.h"

#include "accounts/PaymentRequestStatement.h"
#include "accounts/StatementPrintout.h"
#include "db/DistinctValues.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/EntryPanel.h"
#include "report/TableSource.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

namespace accounts {

using reference::CommandRole;
using reference::Condition;
using reference::DialogService;

namespace {

// These object names both declare the conditions and commands and find the widgets again through
// findChild or button(), so each pair must match.
const QString CustomerList = QStringLiteral("ComboBox1");
const QString UpTo = QStringLiteral("DateTimePicker4");
const QString HeadingList = QStringLiteral("ComboBox3");
const QString PrintButton = QStringLiteral("SpeedButton3");
const QString BillingButton = QStringLiteral("SpeedButton4");

QVector<db::GridColumn> gridColumns()
{
    const QStringList &fields = PaymentRequestStatement::fields();
    // Column c takes widths[c], so fields() must have no more than nine entries.
    const int widths[] = {8, 15, 15, 25, 8, 8, 8, 12, 10};
    QVector<db::GridColumn> columns;
    for (int c = 0; c < fields.size(); ++c)
        columns.append({fields[c], widths[c]});
    return columns;
}

// Reads the search conditions by their object names: the customer's text and the 到 date.
QVector<QStringList> collected(db::Connection &connection, const reference::SearchValues &values)
{
    return PaymentRequestStatement::collect(connection, values.text(CustomerList), values.date(UpTo));
}

reference::QueryDeclaration statementWindow()
{
    reference::QueryDeclaration d;
    d.windowClass = StatementWindow::FormName;
    d.caption = QStringLiteral("请款明细表窗口");
    d.conditions = {
        Condition::list(CustomerList, QStringLiteral("客户：")),
        Condition::date(UpTo, QStringLiteral("到：")),
        Condition::list(HeadingList, QStringLiteral("表头名称：")),
    };
    d.conditionsCaption = QStringLiteral("请选择一个要生成请款明细表的客户：");
    d.grid = reference::QueryGrid::ofTexts(gridColumns(), PaymentRequestStatement::titles(), collected);
    d.commands = {
        {CommandRole::Search, QStringLiteral("SpeedButton1"), QStringLiteral("查询")},
        {CommandRole::Own, PrintButton, QStringLiteral("打印")},
        {CommandRole::Own, BillingButton, QStringLiteral("修改出货单")},
        {CommandRole::Exit, QStringLiteral("SpeedButton7"), QStringLiteral("退出")},
    };
    d.size = {1060, 600};
    return d;
}

} // namespace

// m_customers and m_heading are found among children the base class created from the declaration.
// m_currency has no parent until the layout insert below adopts it.
StatementWindow::StatementWindow(db::Connection &connection, QWidget *parent)
    : QueryWindow(connection, statementWindow(), parent),
      m_customers(findChild<QComboBox *>(CustomerList)),
      m_currency(new QComboBox),
      m_heading(findChild<QComboBox *>(HeadingList)),
      m_exclude(new QAction(QStringLiteral("排除此项"), this))
{
    m_heading->addItems({QStringLiteral("临 江 盈 丰 达 贴 合 鞋 材 有 限 公 司"),
                         QStringLiteral("临 江 澄 景 玩 具 材 料 复 合 加 工 厂")});
    m_heading->setCurrentIndex(0);

    // 币别 stands after 查询 in the button row.
    m_currency->setObjectName(QStringLiteral("ComboBox2"));
    // Editable, so another currency can be typed; print() trims the text.
    m_currency->setEditable(true);
    m_currency->addItems({QStringLiteral("NTD"), QStringLiteral("RMB"), QStringLiteral("HKD")});
    m_currency->setCurrentIndex(0);
    QAbstractButton *printButton = button(PrintButton);
    // Relies on the print button's parent having a QBoxLayout. Inserting at that button's index
    // puts the label at at and the combo at at + 1, which pushes 打印 to at + 2.
    auto *row = qobject_cast<QBoxLayout *>(printButton->parentWidget()->layout());
    const int at = row->indexOf(printButton);
    row->insertWidget(at, new QLabel(QStringLiteral("币别：")));
    row->insertWidget(at + 1, m_currency);

    setCommand(PrintButton, [this] { print(); });
    setCommand(BillingButton, [this] { markNotesBilled(); });
    // Stays disabled until a print has produced a statement to mark.
    button(BillingButton)->setEnabled(false);

    m_exclude->setObjectName(QStringLiteral("N1"));
    connect(m_exclude, &QAction::triggered, this, [this] { reference::runCommand([this] { excludeLine(); }); });
    // ActionsContextMenu shows m_exclude on right-click, and SelectRows makes the current row
    // select the whole line.
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid()->addAction(m_exclude);
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    reference::runCommand([this] { fillCustomers(); });
}

void StatementWindow::fillCustomers()
{
    m_customers->clear();
    m_customers->addItems(reference::sortedForList(db::distinctValues(connection(), QStringLiteral("customer"),
                                                                      QStringLiteral("name"))));
    // A non-empty list selects its first customer; an empty list is set to -1, meaning no
    // selection.
    m_customers->setCurrentIndex(m_customers->count() ? 0 : -1);
}

QVector<QStringList> StatementWindow::lines() const
{
    // Reads what the grid shows now, so removed rows drop out and cell edits are kept. Each line
    // is rebuilt in fields() order.
    const report::TableSource shown = shownRows();
    QVector<QStringList> texts;
    for (int r = 0; r < shown.rowCount(); ++r) {
        QStringList line;
        for (const QString &f : PaymentRequestStatement::fields())
            line << shown.value(r, f).toString();
        texts << line;
    }
    return texts;
}

// A line's note and order number say which notes the billing update marks:
// they are shown as collected and cannot be typed over.
void StatementWindow::afterSearch()
{
    for (const QString &key : {QStringLiteral("accessid"), QStringLiteral("ordno")}) {
        // Only the note and order columns are locked; the other cells stay editable.
        const int column = int(PaymentRequestStatement::fields().indexOf(key));
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (QTableWidgetItem *item = grid()->item(r, column))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
}

void StatementWindow::excludeLine()
{
    const int row = currentRow();
    // A row of -1 means nothing is selected, and then no question is asked.
    if (row < 0 || !DialogService::question(QStringLiteral("确认将从请款明细表中排除你选择的数据吗？")))
        return;
    grid()->removeRow(row);
}

void StatementWindow::print()
{
    // The preview prints the rows returned from the scratch table, not the grid texts directly.
    const QList<QVariantList> printed = PaymentRequestStatement::throughScratchTable(connection(), lines());
    auto *printout = new StatementPrintout(printed, m_currency->currentText().trimmed(), m_heading->currentText(), this);
    // Each print opens a new preview owned by this window, which is deleted when it is closed.
    printout->setAttribute(Qt::WA_DeleteOnClose);
    printout->showMaximized();
    button(BillingButton)->setEnabled(true);
}

void StatementWindow::markNotesBilled()
{
    if (!DialogService::question(QStringLiteral("确认将对出货单数据中的状态栏进行修改吗？")))
        return;
    // Marks the grid's lines as they are at this moment, read again through lines(), not a saved
    // copy of what was printed.
    PaymentRequestStatement::markBilled(connection(), lines());
    DialogService::message(QStringLiteral("修改成功!"));
    button(BillingButton)->setEnabled(false);
}

} // namespace accounts
