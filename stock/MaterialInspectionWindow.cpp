/*
 * Builds the 材料验收 window: a tabbed window holding one InspectionPage per family. Each page is a
 * ModuleWindow over its family's inspection table, declared by pageDeclaration with the shared
 * receiptFields. The window chains the entry combos from order number down to colour. After a row
 * is added, the page keeps that receipt and enables 写入仓库. That button sends the receipt once to
 * StockLedger::intake and then disables itself again. 打印 opens the family's acceptance slip.
 */
#include "stock/MaterialInspectionWindow.h"

#include "reference/EntryPanel.h"
#include "reference/ModuleWindow.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "stock/FamilyPageNames.h"
#include "stock/ColourFabricAcceptanceSlip.h"
#include "stock/AuxiliaryAcceptanceSlip.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QTabWidget>

namespace stock {

using reference::Area;
using reference::EntryField;
using reference::FieldKind;
using reference::DialogService;

namespace {

// Each field gives a label, control name, stored column and kind. Width and unit are marked
// leftByRowPick, so a picked grid row does not fill them, and the unit also offers
// reference::Units.
QVector<EntryField> receiptFields()
{
    return {
        {QStringLiteral("订购单号："), QStringLiteral("ComboBox1"), QStringLiteral("memo"), FieldKind::Choice},
        {QStringLiteral("厂商名称："), QStringLiteral("Edit18"), QStringLiteral("f_name")},
        {QStringLiteral("品        名："), QStringLiteral("ComboBox2"), QStringLiteral("pname"), FieldKind::Choice},
        EntryField{QStringLiteral("幅宽："), QStringLiteral("ComboBox9"), QStringLiteral("b1"), FieldKind::Choice}
            .leftByRowPick(),
        {QStringLiteral("规        格："), QStringLiteral("ComboBox4"), QStringLiteral("scale"), FieldKind::Choice},
        {QStringLiteral("颜        色："), QStringLiteral("ComboBox3"), QStringLiteral("color"), FieldKind::Choice},
        EntryField{QStringLiteral("单位："), QStringLiteral("ComboBox10"), QStringLiteral("b2"), FieldKind::Choice}
            .offering(reference::Units)
            .leftByRowPick(),
        {QStringLiteral("材料件数："), QStringLiteral("Edit22"), QStringLiteral("jianshu")},
        {QStringLiteral("验收数量："), QStringLiteral("Edit23"), QStringLiteral("yanshu")},
        {QStringLiteral("抽验比例："), QStringLiteral("Edit26"), QStringLiteral("chouscale")},
        {QStringLiteral("检验结果："), QStringLiteral("Edit27"), QStringLiteral("chouresult")},
        {QStringLiteral("送货日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"), FieldKind::Date},
    };
}

// Per-family caption, stock question, search chooser and value combos, date-range pickers and the
// number of the first command button (1 or 9).
const FamilyPageNames &namesOf(Family family)
{
    static const FamilyPageNames colour{QStringLiteral("有色材料"), QStringLiteral("确定加入到有色材料仓库中吗？"),
                                        QStringLiteral("ComboBox7"), QStringLiteral("ComboBox5"),
                                        QStringLiteral("DateTimePicker2"), QStringLiteral("DateTimePicker5"), 1};
    static const FamilyPageNames auxiliary{QStringLiteral("副料"), QStringLiteral("确定加入到副料仓库中吗？"),
                                           QStringLiteral("ComboBox8"), QStringLiteral("ComboBox6"),
                                           QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4"), 9};
    return family == Family::ColourFabric ? colour : auxiliary;
}

reference::ModuleDeclaration pageDeclaration(Family family)
{
    const FamilyPageNames &names = namesOf(family);
    // Buttons are numbered from b: add b, stock b+1, modify b+2, remove b+3, exit b+4, refresh
    // b+5, search b+6, print b+7. For auxiliary material b is 9, so add is buttonName(9) and print
    // is buttonName(16).
    const int b = names.firstButton;
    reference::ModuleDeclaration d;
    d.windowClass = MaterialInspectionWindow::FormName;
    d.caption = names.caption;
    d.table = tablesOf(family).inspection;
    d.fields = receiptFields();
    // Thirteen columns; dingnumber has no entry field and is typed into the grid.
    d.grid = {
        {QStringLiteral("memo"), 10},
        {QStringLiteral("f_name"), 12},
        {QStringLiteral("pname"), 14},
        {QStringLiteral("color"), 8},
        {QStringLiteral("scale"), 10},
        {QStringLiteral("jianshu"), 8},
        {QStringLiteral("yanshu"), 8},
        {QStringLiteral("chouscale"), 8},
        {QStringLiteral("chouresult"), 10},
        {QStringLiteral("date"), 10},
        {QStringLiteral("b1"), 6},
        {QStringLiteral("b2"), 5},
        {QStringLiteral("dingnumber"), 8},
    };
    d.commands.add = buttonName(b);
    d.commands.modify = buttonName(b + 2);
    d.commands.remove = buttonName(b + 3);
    d.commands.exit = buttonName(b + 4);
    d.commands.refresh = buttonName(b + 5);
    d.commands.search = buttonName(b + 6);
    d.hoverButtons = {buttonName(b), buttonName(b + 1), buttonName(b + 2), buttonName(b + 3),
                      buttonName(b + 4), buttonName(b + 5), buttonName(b + 6), buttonName(b + 7)};
    d.searchChooser = names.chooser;
    d.searchValues = names.values;
    // The delivery date is searched only as a range, through the family's two date pickers.
    d.search = {
        {QStringLiteral("厂商名称"), QStringLiteral("f_name")},
        {QStringLiteral("品名"), QStringLiteral("pname")},
        {QStringLiteral("颜色"), QStringLiteral("color")},
        {QStringLiteral("规格"), QStringLiteral("scale")},
        {QStringLiteral("送货日期"), QStringLiteral("date"), reference::SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("date"), names.from, names.to};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    return d;
}

} // namespace

// The page uses the window's connection and has the window as its parent.
InspectionPage::InspectionPage(MaterialInspectionWindow &window, Family family)
    : ModuleWindow(window.connection(), pageDeclaration(family), window),
      m_family(family)
{
    const int b = namesOf(family).firstButton;
    button(declaration().commands.add)->setText(QStringLiteral("写入验收表"));
    // The stock button takes buttonName(b + 1), the number left free between add and modify.
    m_stockButton = addButton(Area::Commands, buttonName(b + 1), QStringLiteral("写入仓库"), [this] { writeToStock(); });
    // Disabled until a receipt has been added, so there is nothing to write before then.
    m_stockButton->setEnabled(false);
    // 写入仓库 stands beside 写入验收表.
    auto *row = qobject_cast<QBoxLayout *>(m_stockButton->parentWidget()->layout());
    // Removing the button and reinserting it at index 1 puts it right after the first widget of
    // the command row.
    row->removeWidget(m_stockButton);
    row->insertWidget(1, m_stockButton);
    // The print button sits in the search area under the last number, buttonName(b + 7).
    addButton(Area::Search, buttonName(b + 7), QStringLiteral("打印"), [this] { print(); });
}

void InspectionPage::rowAdded(int row)
{
    // The base class handles the new row first; the receipt is then read from the row as the table
    // holds it.
    ModuleWindow::rowAdded(row);
    m_inspected = inspectedReceipt(table().table(), table().row(row));
    m_stockButton->setEnabled(true);
}

// Declining the question leaves the button enabled.
void InspectionPage::writeToStock()
{
    if (!DialogService::question(namesOf(m_family).question))
        return;
    // If intake throws, the lines below are skipped and the button stays enabled for another try.
    const StockLedger::Outcome outcome = StockLedger(connection()).intake(m_family, m_inspected);
    DialogService::message(outcome == StockLedger::Outcome::NewRow ? QStringLiteral("添加资料成功!")
                                                                   : QStringLiteral("修改原有库存量成功!"));
    // Disabled after success, so one added receipt enters stock only once.
    m_stockButton->setEnabled(false);
}

void InspectionPage::print()
{
    // The slip is created only when showPrintout calls this factory, parented to the page, and it
    // reads the page's table.
    showPrintout([this]() -> QDialog * {
        if (m_family == Family::ColourFabric)
            return new ColourFabricAcceptanceSlip(table(), this);
        return new AuxiliaryAcceptanceSlip(table(), this);
    });
}

// The tabbed base gets the shared fields and, for its own table, the colour fabric inspection
// table. The chain is parented to the window.
MaterialInspectionWindow::MaterialInspectionWindow(db::Connection &connection, QWidget *parent)
    : TabbedModuleWindow(connection, FormName, QStringLiteral("材料验收"), receiptFields(),
                         tablesOf(Family::ColourFabric).inspection, parent),
      m_lookups(connection),
      m_chain(new reference::ChainedLists(this))
{
    setEntryCaption(QStringLiteral("验收单填写："));
    // Page order matters: colour fabric is page 0 and auxiliary material page 1, which
    // colourFabric and auxiliaryMaterial rely on.
    addPage(new InspectionPage(*this, Family::ColourFabric), namesOf(Family::ColourFabric).caption);
    addPage(new InspectionPage(*this, Family::AuxiliaryMaterial), namesOf(Family::AuxiliaryMaterial).caption);
    // Linked after the pages exist, over the window's entry panel combos.
    chainLookups();
    // Room for all thirteen grid columns, 订购数量 typed into the last one.
    resize(size().expandedTo(QSize(1040, 640)));
}

InspectionPage *MaterialInspectionWindow::colourFabric() const
{
    // The static_cast holds only while addPage order stays as in the constructor.
    return static_cast<InspectionPage *>(page(0));
}

InspectionPage *MaterialInspectionWindow::auxiliaryMaterial() const
{
    return static_cast<InspectionPage *>(page(1));
}

// The order numbers are offered, none chosen: what was received is picked
// from the order the user names.
void MaterialInspectionWindow::prepare()
{
    TabbedModuleWindow::prepare();
    // Only the first list, the order numbers, is filled; the later lists wait for a choice.
    m_chain->fillFirst();
}

QComboBox *MaterialInspectionWindow::combo(const QString &name) const
{
    // Null when the named field is not a combo box.
    return qobject_cast<QComboBox *>(entryPanel()->field(name));
}

// The order number offers its items; from there on the lists offer what any
// order holds for the item. Each refilled list shows nothing chosen.
void MaterialInspectionWindow::chainLookups()
{
    using reference::sortedForList;
    // Each lambda gets the current texts of the earlier linked combos in link order: c[0] order,
    // c[1] item, c[2] width, c[3] specification, c[4] colour.
    m_chain->link(combo(QStringLiteral("ComboBox1")), [this](const QStringList &) {
        return sortedForList(m_lookups.orderNumbers());
    });
    m_chain->link(combo(QStringLiteral("ComboBox2")), [this](const QStringList &c) {
        return sortedForList(m_lookups.itemsOf(c[0]));
    });
    m_chain->link(combo(QStringLiteral("ComboBox9")), [this](const QStringList &c) {
        // Widths keep the lookup's order; every other list is passed through sortedForList.
        return m_lookups.widthsOf(c[1]);
    });
    m_chain->link(combo(QStringLiteral("ComboBox4")), [this](const QStringList &c) {
        return sortedForList(m_lookups.specificationsOf(c[1], c[2]));
    });
    m_chain->link(combo(QStringLiteral("ComboBox3")), [this](const QStringList &c) {
        return sortedForList(m_lookups.coloursOf(c[1], c[2], c[3]));
    });
    // Choosing an order fills the supplier field Edit18 from that order.
    m_chain->whenChosen(combo(QStringLiteral("ComboBox1")), [this](const QStringList &c) {
        entryPanel()->setText(QStringLiteral("Edit18"), m_lookups.supplierOf(c[0]));
    });
    // The unit stays as it stands until a colour is chosen.
    m_chain->whenChosen(combo(QStringLiteral("ComboBox3")), [this](const QStringList &c) {
        // The unit is looked up from item, width, specification and colour together.
        entryPanel()->setText(QStringLiteral("ComboBox10"), m_lookups.unitOf(c[1], c[2], c[3], c[4]));
    });
}

} // namespace stock
