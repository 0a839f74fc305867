/*
 * Builds the shared settlement window from a register and its names, and adds the print, mark and
 * chart buttons. Entered rows are forced open, and a partner search narrows to open settlements
 * and remembers its partner and period. Only that search enables marking. markSettled uses the
 * remembered search, then reopens the table and reloads the grid so that the marked rows drop out.
 * The chart ranks partners by open amount through the register's largestOpen.
 */
#include "accounts/SettlementWindow.h"

#include "db/Schema.h"
#include "reference/ChartWindow.h"
#include "reference/Charts.h"
#include "reference/DecimalEntry.h"
#include "reference/DialogService.h"
#include "reference/EntryPanel.h"
#include "reference/TextColours.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

namespace accounts {

using reference::Area;
using reference::DialogService;
using reference::EntryField;
using reference::FieldKind;

namespace {

const QString StateColumn = QStringLiteral("state");
// The due and paid entry fields, limited to decimals in the constructor.
const QStringList AmountFields{QStringLiteral("Edit2"), QStringLiteral("Edit1")};

reference::ModuleDeclaration windowDeclaration(const SettlementBook &book, const SettlementWindowNames &names)
{
    reference::ModuleDeclaration d;
    d.windowClass = names.formName;
    d.caption = names.caption;
    d.table = book.table;
    d.entryCaption = names.entryCaption;
    // No field follows the grid's current row: Modify stores what was typed.
    d.fields = {
        EntryField{names.partnerLabel, QStringLiteral("ComboBox6"), book.partner, FieldKind::Choice}
            .listing(names.partnerList, QStringLiteral("name"))
            .leftByRowPick(),
        EntryField{QStringLiteral("结帐日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"),
                   FieldKind::Date}
            .leftByRowPick(),
        EntryField{QStringLiteral("币        别："), QStringLiteral("ComboBox1"), QStringLiteral("bibie"),
                   FieldKind::Choice}
            .offering({QStringLiteral("NTD"), QStringLiteral("RMB"), QStringLiteral("HKD")})
            .leftByRowPick(),
        EntryField{QStringLiteral("汇        率："), QStringLiteral("Edit4"), QStringLiteral("exchange")}.leftByRowPick(),
        EntryField{names.dueLabel, QStringLiteral("Edit2"), QStringLiteral("yingshou")}.leftByRowPick(),
        EntryField{names.paidLabel, QStringLiteral("Edit1"), QStringLiteral("shishou")}.leftByRowPick(),
        EntryField{QStringLiteral("备        注："), QStringLiteral("Edit3"), QStringLiteral("memo")}.leftByRowPick(),
    };
    const db::Table &table = db::Schema::table(book.table);
    for (int c = 0; c < table.columns.size(); ++c)
        d.grid.append({table.columns[c].name, names.gridWidths.value(c, 10)});
    d.searchChooser = QStringLiteral("ComboBox8");
    d.searchValues = QStringLiteral("ComboBox2");
    // The order here sets the chooser's indices: partner is 0 (PartnerChoice) and date is 1.
    d.search = {
        {names.partnerChoice, book.partner},
        {QStringLiteral("结帐日期"), QStringLiteral("date"), reference::SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.commands = reference::CommandNames::speedButtons();
    for (int b = 1; b <= 8; ++b)
        d.hoverButtons << QStringLiteral("SpeedButton%1").arg(b);
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    return d;
}

} // namespace

SettlementWindow::SettlementWindow(db::Connection &connection, const SettlementBook &book,
                                   const SettlementWindowNames &names, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(book, names), parent),
      m_book(book),
      m_chartNames(names.chart)
{
    // print is pure virtual, so each register's window supplies what this button does.
    m_printButton = addButton(Area::Search, QStringLiteral("SpeedButton3"), QStringLiteral("打印"), [this] { print(); });
    m_markButton = addButton(Area::Search, QStringLiteral("SpeedButton8"), QStringLiteral("修改状态"),
                             [this] { markSettled(); });
    // Disabled until a search by partner, which records what marking will change.
    m_markButton->setEnabled(false);
    addButton(Area::Search, QStringLiteral("chartButton"), QStringLiteral("图表"), [this] { showOpenAmountChart(); });
    for (const QString &amount : AmountFields)
        reference::acceptOnlyDecimals(qobject_cast<QLineEdit *>(entryPanel()->field(amount)),
                                      QStringLiteral("请输入实数!"));
    const int stateSection = model().sectionOf(StateColumn);
    // Colours the state column: settled in green, open in red.
    grid()->setItemDelegateForColumn(
        stateSection, new reference::TextColours({{book.settled, QColor(0, 128, 0)}, {book.open, QColor(255, 0, 0)}},
                                                 grid()));
}

QVector<QVariant> SettlementWindow::enteredRow(const QVector<QVariant> &row) const
{
    QVector<QVariant> entered = ModuleWindow::enteredRow(row);
    // Whatever the entry showed, a stored row's state is open, so Modify reopens a settled row.
    entered[db::Schema::table(m_book.table).columnIndex(StateColumn)] = m_book.open;
    return entered;
}

db::RowFilter SettlementWindow::searchFilter() const
{
    if (searchChoice() == PartnerChoice)
        return m_book.openOf(searchValue(), rangeFrom()->date(), rangeTo()->date());
    return ModuleWindow::searchFilter();
}

void SettlementWindow::search()
{
    ModuleWindow::search();
    // Taken right after the search, so later edits to the search row do not change what 修改状态
    // marks.
    m_searched = {searchValue(), rangeFrom()->date(), rangeTo()->date()};
    m_markButton->setEnabled(searchChoice() == PartnerChoice);
}

void SettlementWindow::markSettled()
{
    if (!DialogService::question(QStringLiteral("确定将修改下面表格数据中的状态栏吗？")))
        return;
    // Checked after the question as well as through the disabled button, so nothing is marked
    // without a partner search.
    if (!m_markButton->isEnabled())
        return;
    m_book.markSettled(connection(), m_searched.partner, m_searched.from, m_searched.to);
    // The search shown again: the settlements just marked drop out of it.
    table().reopen();
    model().reload();
    // Back to the first row, since the current row may have dropped out of the reloaded search.
    setCurrentRow(0);
    DialogService::message(QStringLiteral("修改成功!"));
}

void SettlementWindow::showOpenAmountChart()
{
    reference::RankingChart chart{m_chartNames.title, {}, {m_chartNames.valueCaption, {}}, m_chartNames.valueCaption};
    // At most ChartedPartners (20) partners, largest open amount first.
    for (const OpenAmount &open : m_book.largestOpen(connection(), ChartedPartners)) {
        chart.names << open.partner;
        chart.values.values << open.amount;
    }
    (new reference::ChartWindow(chart.build(), m_chartNames.fileName, this))->show();
}

} // namespace accounts
