/*
 * Declares the supplier quotation module over table fpriceform and builds its window from that
 * declaration. The declaration covers the entry fields, the grid columns and widths, a search by
 * supplier name or by a quotation-date range, and the command buttons. On top of it, the window
 * presets unit KG and currency HKD. It fills the supplier's telephone and fax when the user
 * changes the supplier name. It adds a 打印资料 button that previews the grid's rows as a
 * SupplierQuotationSheet. prepare() then blanks the supplier name and puts focus on the item name.
 */
#include "purchasing/SupplierQuotationWindow.h"

#include "purchasing/SupplierQuotationSheet.h"
#include "reference/CommandGuard.h"
#include "reference/EntryPanel.h"
#include "sales/PartnerContact.h"

#include <QComboBox>

namespace purchasing {

using reference::Area;
using reference::EntryField;
using reference::FieldKind;

namespace {

// Named because the constructor and prepare() look these two fields up.
const QString SupplierName = QStringLiteral("ComboBox5");
const QString ItemName = QStringLiteral("ComboBox1");

reference::ModuleDeclaration windowDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = SupplierQuotationWindow::FormName;
    d.caption = QStringLiteral("厂商报价单管理");
    d.table = QStringLiteral("fpriceform");
    d.entryCaption = QStringLiteral("报价信息：");
    // The three supplier fields are given positions (5, 0) to (5, 2), next to the 对应厂商 heading the
    // constructor adds at (4, 0).
    d.fields = {
        EntryField{QStringLiteral("品        名："), ItemName, QStringLiteral("pname"), FieldKind::Choice}
            .listing(QStringLiteral("ptype"), QStringLiteral("ptype_name")),
        EntryField{QStringLiteral("单        位："), QStringLiteral("ComboBox2"), QStringLiteral("p_module"), FieldKind::Choice}
            .offering(reference::Units),
        EntryField{QStringLiteral("规        格："), QStringLiteral("ComboBox3"), QStringLiteral("standard"), FieldKind::Choice}
            .listing(QStringLiteral("standard"), QStringLiteral("standard")),
        {QStringLiteral("报价日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("f_date"), FieldKind::Date},
        {QStringLiteral("起始日期："), QStringLiteral("DateTimePicker2"), QStringLiteral("startdate"), FieldKind::Date},
        EntryField{QStringLiteral("报价币别："), QStringLiteral("ComboBox4"), QStringLiteral("piece"), FieldKind::Choice}
            .offering(reference::Currencies),
        {QStringLiteral("36''单 价："), QStringLiteral("Edit2"), QStringLiteral("price_36")},
        {QStringLiteral("44''单 价："), QStringLiteral("Edit3"), QStringLiteral("price_44")},
        {QStringLiteral("54''单 价："), QStringLiteral("Edit4"), QStringLiteral("price_54")},
        {QStringLiteral("60''单 价："), QStringLiteral("Edit5"), QStringLiteral("price_60")},
        {QStringLiteral("备        注："), QStringLiteral("Edit1"), QStringLiteral("memo")},
        EntryField{QStringLiteral("厂商名称："), SupplierName, QStringLiteral("f_name"), FieldKind::Choice}
            .listing(QStringLiteral("factory"), QStringLiteral("name")).placedAt(5, 0),
        EntryField{QStringLiteral("厂商电话："), QStringLiteral("Edit6"), QStringLiteral("f_tel")}.placedAt(5, 1),
        EntryField{QStringLiteral("厂商传真："), QStringLiteral("Edit7"), QStringLiteral("f_fax")}.placedAt(5, 2),
    };
    // Grid columns with their widths. The supplier columns come first here, although they are last
    // among the entry fields.
    d.grid = {
        {QStringLiteral("f_name"), 15},   {QStringLiteral("f_tel"), 15},    {QStringLiteral("f_fax"), 15},
        {QStringLiteral("pname"), 15},    {QStringLiteral("p_module"), 10}, {QStringLiteral("standard"), 10},
        {QStringLiteral("f_date"), 10},   {QStringLiteral("startdate"), 10}, {QStringLiteral("piece"), 8},
        {QStringLiteral("price_36"), 8},  {QStringLiteral("price_44"), 8},  {QStringLiteral("price_54"), 8},
        {QStringLiteral("price_60"), 8},  {QStringLiteral("memo"), 20},
    };
    d.searchChooser = QStringLiteral("ComboBox8");
    d.searchValues = QStringLiteral("ComboBox6");
    // The supplier name can be searched by value. The quotation date can only be searched as a
    // range, bounded by DateTimePicker3 and DateTimePicker4.
    d.search = {
        {QStringLiteral("厂商名称"), QStringLiteral("f_name")},
        {QStringLiteral("报价日期"), QStringLiteral("f_date"), reference::SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("f_date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4"),
                   reference::HiddenUntilChosen::RangeAndValues};
    reference::CommandNames &c = d.commands;
    c.add = QStringLiteral("SpeedButton4");
    c.modify = QStringLiteral("SpeedButton5");
    c.remove = QStringLiteral("SpeedButton6");
    c.refresh = QStringLiteral("SpeedButton8");
    c.exit = QStringLiteral("SpeedButton7");
    d.refreshButton = reference::RefreshButton::AmongCommands;
    // Enter on the last entry field adds the entry as a new row.
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    // SpeedButton3 is the print button the constructor adds, so it is listed here by name.
    d.hoverButtons = {c.add, c.modify, c.remove, c.exit, c.refresh, c.search, QStringLiteral("SpeedButton3")};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

} // namespace

SupplierQuotationWindow::SupplierQuotationWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(), parent)
{
    entryPanel()->addHeading(4, 0, QStringLiteral("对应厂商："));
    // These presets are what a fresh entry shows: unit KG, currency HKD.
    entryPanel()->setText(QStringLiteral("ComboBox2"), QStringLiteral("KG"));
    entryPanel()->setText(QStringLiteral("ComboBox4"), QStringLiteral("HKD"));
    // Only a change made by the user runs the lookup, and it runs through runCommand.
    entryPanel()->whenChangedByUser(SupplierName, [this] { reference::runCommand([this] { lookUpSupplier(); }); });
    addButton(Area::Search, QStringLiteral("SpeedButton3"), QStringLiteral("打印资料"), [this] { printQuotations(); });
    // Grows the window to at least 1000 × 680 and never shrinks it.
    resize(size().expandedTo(QSize(1000, 680)));
}

void SupplierQuotationWindow::prepare()
{
    ModuleWindow::prepare();
    // After the base preparation the supplier list is left with no current item, so no supplier
    // shows until one is chosen.
    static_cast<QComboBox *>(entryPanel()->field(SupplierName))->setCurrentIndex(-1);
    entryPanel()->field(ItemName)->setFocus();
}

void SupplierQuotationWindow::lookUpSupplier()
{
    const sales::PartnerContact contact =
        sales::PartnerContact::lookUp(connection(), QStringLiteral("factory"), entryPanel()->text(SupplierName));
    // Both edits are overwritten with whatever lookUp returns for the name, even for a name it
    // does not know.
    entryPanel()->setText(QStringLiteral("Edit6"), contact.telephone);
    entryPanel()->setText(QStringLiteral("Edit7"), contact.fax);
}

void SupplierQuotationWindow::printQuotations()
{
    // showPrintout receives a factory, so the sheet is built over table() only when showPrintout
    // calls it.
    showPrintout([this] { return new SupplierQuotationSheet(table(), this); });
}

} // namespace purchasing
