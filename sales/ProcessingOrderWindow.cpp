/*
 * Declares the on-site processing order window over table p_detail and links its four choice
 * fields into a chain read from the indent table. The declaration fixes the entry fields, grid
 * widths, command buttons, search choices and a date range on p_date. The constructor adds a print
 * button and builds the chain, prepare fills the chain's first list, and a choice in the last list
 * fetches the ordered quantity into the quantity field. Printing opens a preview of the processing
 * list over the window's current table.
 */
#include "sales/ProcessingOrderWindow.h"

#include "db/DistinctValues.h"
#include "reference/ChainedLists.h"
#include "reference/DataSetSource.h"
#include "reference/EntryPanel.h"
#include "reference/FormName.h"
#include "report/PrintPreview.h"
#include "sales/ProcessingList.h"

#include <QComboBox>

namespace sales {

using reference::Area;
using reference::ChainedLists;
using reference::EntryField;
using reference::FieldKind;
using reference::SearchTest;

namespace {

// The quantity control is named once because the declaration, the handlers that clear it and
// fetchOrderedQuantity all refer to it.
const QString Quantity = QStringLiteral("Edit4");
// These are indent's columns in the order the chain links them to ComboBox6, ComboBox3, ComboBox2
// and ComboBox4. fetchOrderedQuantity matches each choice against the column at the same position,
// so this order and the chain's order must agree.
const QStringList ChainColumns{QStringLiteral("c_id"), QStringLiteral("num"), QStringLiteral("pname"),
                               QStringLiteral("c_order")};

reference::ModuleDeclaration windowDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = ProcessingOrderWindow::FormName;
    d.caption = QStringLiteral("现场加工单");
    d.table = QStringLiteral("p_detail");
    d.entryCaption = QStringLiteral("现场加工信息录入：");
    d.fields = {
        {QStringLiteral("客户名称："), QStringLiteral("ComboBox6"), QStringLiteral("c_name"), FieldKind::Choice},
        {QStringLiteral("加工日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("p_date"), FieldKind::Date},
        {QStringLiteral("生产指令："), QStringLiteral("ComboBox3"), QStringLiteral("c_order"), FieldKind::Choice},
        {QStringLiteral("加工明细："), QStringLiteral("ComboBox2"), QStringLiteral("detail"), FieldKind::Choice},
        {QStringLiteral("代料名称："), QStringLiteral("ComboBox4"), QStringLiteral("r_name"), FieldKind::Choice},
        {QStringLiteral("数        量："), Quantity, QStringLiteral("mount")},
        {QStringLiteral("实完成量："), QStringLiteral("Edit1"), QStringLiteral("r_mount")},
        {QStringLiteral("备        注："), QStringLiteral("Edit7"), QStringLiteral("memo")},
    };
    d.grid = {
        {QStringLiteral("c_name"), 10}, {QStringLiteral("p_date"), 10}, {QStringLiteral("c_order"), 15},
        {QStringLiteral("detail"), 35}, {QStringLiteral("mount"), 8},   {QStringLiteral("r_name"), 15},
        {QStringLiteral("r_mount"), 8}, {QStringLiteral("memo"), 20},
    };
    d.commands.add = QStringLiteral("SpeedButton4");
    d.commands.modify = QStringLiteral("SpeedButton5");
    d.commands.remove = QStringLiteral("SpeedButton6");
    d.commands.exit = QStringLiteral("SpeedButton7");
    d.commands.search = QStringLiteral("SpeedButton1");
    d.commands.refresh = QStringLiteral("SpeedButton2");
    d.searchChooser = QStringLiteral("ComboBox8");
    d.searchValues = QStringLiteral("ComboBox1");
    d.search = {
        {QStringLiteral("客户名称"), QStringLiteral("c_name")},
        {QStringLiteral("生产指令"), QStringLiteral("c_order")},
        {QStringLiteral("加工日期"), QStringLiteral("p_date"), SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("p_date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4"),
                   reference::HiddenUntilChosen::RangeAndValues};
    // The grid stays empty until 刷新, 查询 or Add; Modify and Delete before
    // that have no table to work on and end in the general error handler.
    d.opening = reference::TableOpening::OnFirstCommand;
    d.closedTableDelete = reference::ClosedTableDelete::Fails;
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    // SpeedButton3 is the print button added in the constructor; it is listed here so it gets the
    // hover behaviour even though it is not a declared command.
    d.hoverButtons = {d.commands.add,    d.commands.modify,  d.commands.remove,       d.commands.exit,
                      d.commands.search, d.commands.refresh, QStringLiteral("SpeedButton3")};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

} // namespace

ProcessingOrderWindow::ProcessingOrderWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(), parent)
{
    // The print button is added after ModuleWindow has built the declared areas, because it is not
    // one of the declared commands.
    addButton(Area::Search, QStringLiteral("SpeedButton3"), QStringLiteral("打印"), [this] { printList(); });
    // The chain looks up the entry panel's combo boxes, so it can only be built once the base
    // class has created the declared fields.
    chainLists();
    // Room for all eight grid columns.
    resize(size().expandedTo(QSize(1060, 600)));
}

// Customer → order → item → material, each list holding what the customer
// orders give for the choices before it; the material fetches the ordered
// quantity. A choice empties what lies further down the chain, quantity
// included, so that nothing of another order is left standing.
void ProcessingOrderWindow::chainLists()
{
    auto combo = [this](const QString &control) { return qobject_cast<QComboBox *>(entryPanel()->field(control)); };
    m_chain = new ChainedLists(this);
    m_chain->linkDistinct(connection(), QStringLiteral("indent"),
                          {{combo(QStringLiteral("ComboBox6")), ChainColumns[0]},
                           {combo(QStringLiteral("ComboBox3")), ChainColumns[1]},
                           {combo(QStringLiteral("ComboBox2")), ChainColumns[2]},
                           {combo(QStringLiteral("ComboBox4")), ChainColumns[3]}},
                          ChainedLists::Shown::Nothing, ChainedLists::Shown::FirstEntry);
    // Only the first three lists clear the quantity when chosen. The material list fills the
    // quantity instead, so a changed customer, order or item never leaves another combination's
    // quantity behind.
    for (const QString &control : {QStringLiteral("ComboBox6"), QStringLiteral("ComboBox3"), QStringLiteral("ComboBox2")})
        m_chain->whenChosen(combo(control), [this](const QStringList &) { entryPanel()->setText(Quantity, QString()); });
    m_chain->whenChosen(combo(QStringLiteral("ComboBox4")),
                        [this](const QStringList &choices) { fetchOrderedQuantity(choices); });
}

// The customers are read when the window is first shown: one whose first
// order came later appears the next time the window is opened.
void ProcessingOrderWindow::prepare()
{
    m_chain->fillFirst();
}

void ProcessingOrderWindow::fetchOrderedQuantity(const QStringList &choices)
{
    // The default filter starts the conjunction, and each column is ANDed with the choice at the
    // same position. If fewer than four choices are passed, QStringList::value supplies empty
    // texts for the missing positions.
    db::RowFilter combination;
    for (int i = 0; i < ChainColumns.size(); ++i)
        combination = combination && db::RowFilter::equals(ChainColumns[i], choices.value(i));
    // If indent holds differing quantities for the combination, only the first one returned is
    // shown. If it holds none, value(0) yields an empty text and the field is cleared.
    const QStringList quantities =
        db::distinctValues(connection(), QStringLiteral("indent"), QStringLiteral("i_count"), combination);
    entryPanel()->setText(Quantity, quantities.value(0));
}

void ProcessingOrderWindow::printList()
{
    showPrintout([this] {
        // The preview reads the window's table as it stands, so the printed lines are the ones the
        // grid currently shows, filter included. The preview is given this window as its parent.
        auto *preview = new report::PrintPreview(ProcessingList::definition(), reference::DataSetSource(table()), this);
        preview->setObjectName(reference::instanceName(ProcessingList::FormName));
        return preview;
    });
}

} // namespace sales
