/*
 * Sets up the supplier delivery note window over table fsendform. deliveryDeclaration lays out the
 * order fields, the delivery fields, the grid, the search and the buttons. The window chains the
 * order number, item, colour, specification and width lists, so each list offers what the chosen
 * order's lines hold for the choices before it. Choosing an order number fills the supplier and
 * choosing a width fills the price. Pressing Enter in the price field computes the amount from
 * quantity and price.
 */
#include "stock/SupplierDeliveryWindow.h"

#include "reference/DialogService.h"
#include "reference/EntryPanel.h"

#include <QComboBox>
#include <QLineEdit>

namespace stock {

using reference::Area;
using reference::EntryField;
using reference::FieldKind;

namespace {

reference::ModuleDeclaration deliveryDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = SupplierDeliveryWindow::FormName;
    d.caption = QStringLiteral("厂商送货单");
    d.table = QStringLiteral("fsendform");
    d.fields = {
        EntryField{QStringLiteral("订购单号："), QStringLiteral("ComboBox1"), QStringLiteral("f_id"), FieldKind::Choice}
            .openingGroup(QStringLiteral("对应订购单：")),
        {QStringLiteral("厂商名称："), QStringLiteral("Edit6"), QStringLiteral("f_name")},
        {QStringLiteral("品        名："), QStringLiteral("ComboBox2"), QStringLiteral("pname"), FieldKind::Choice},
        {QStringLiteral("颜        色："), QStringLiteral("ComboBox3"), QStringLiteral("color"), FieldKind::Choice},
        {QStringLiteral("规        格："), QStringLiteral("ComboBox4"), QStringLiteral("standard"), FieldKind::Choice},
        {QStringLiteral("幅        宽："), QStringLiteral("ComboBox5"), QStringLiteral("ischecked"), FieldKind::Choice},
        EntryField{QStringLiteral("材料件数："), QStringLiteral("Edit2"), QStringLiteral("p_count")}
            .openingGroup(QStringLiteral("送货单信息：")),
        {QStringLiteral("送货数量："), QStringLiteral("Edit3"), QStringLiteral("s_count")},
        {QStringLiteral("本位单 价："), QStringLiteral("Edit4"), QStringLiteral("price")},
        {QStringLiteral("金额合计："), QStringLiteral("Edit5"), QStringLiteral("mountprice")},
        {QStringLiteral("送货日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("s_date"), FieldKind::Date},
    };
    d.grid = {
        {QStringLiteral("f_id"), 10},     {QStringLiteral("f_name"), 12},    {QStringLiteral("pname"), 12},
        {QStringLiteral("color"), 8},     {QStringLiteral("standard"), 10},  {QStringLiteral("ischecked"), 6},
        {QStringLiteral("p_count"), 8},   {QStringLiteral("s_count"), 8},    {QStringLiteral("price"), 8},
        {QStringLiteral("mountprice"), 9}, {QStringLiteral("s_date"), 10},
    };
    d.searchCaption = QStringLiteral("查找设定");
    d.searchChooser = QStringLiteral("ComboBox8");
    d.searchValues = QStringLiteral("ComboBox6");
    d.search = {
        {QStringLiteral("厂商名称"), QStringLiteral("f_name")},
        {QStringLiteral("订购单号"), QStringLiteral("f_id"), reference::SearchTest::ValueOnly},
        {QStringLiteral("送货日期"), QStringLiteral("s_date"), reference::SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("s_date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    // The refresh command is named BitBtn5 here; the hover list below takes it and the other
    // commands by role from d.commands.
    d.commands.refresh = QStringLiteral("BitBtn5");
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    const reference::CommandNames &b = d.commands;
    d.hoverButtons = {b.add, b.modify, b.remove, b.refresh, b.exit, b.search};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

} // namespace

SupplierDeliveryWindow::SupplierDeliveryWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, deliveryDeclaration(), parent),
      m_lookups(connection),
      m_chain(new reference::ChainedLists(this))
{
    // ComboBox1 is used through its line edit, so it must be an editable combo box.
    combo(QStringLiteral("ComboBox1"))->lineEdit()->setPlaceholderText(QStringLiteral("请选择订购单号"));
    // Enter in the price field runs computeAmount, and its result tells the panel whether the
    // amount was set.
    entryPanel()->setEnterHandler(QStringLiteral("Edit4"), [this] { return computeAmount(); });
    chainLookups();
    resize(size().expandedTo(QSize(1000, 600)));
}

QComboBox *SupplierDeliveryWindow::combo(const QString &name) const
{
    // qobject_cast gives null when the named field is not a QComboBox.
    return qobject_cast<QComboBox *>(entryPanel()->field(name));
}

void SupplierDeliveryWindow::prepare()
{
    ModuleWindow::prepare();
    // After the base preparation, only the first list in the chain, the order numbers, is filled;
    // the later lists depend on choices.
    m_chain->fillFirst();
}

// The order number offers its lines' items; each list after it offers what
// that order's lines hold for the choices before it, and the width chosen
// last brings the line's price.
void SupplierDeliveryWindow::chainLookups()
{
    // Each lookup receives the choices of the lists before it, in link order: c[0] the order
    // number, c[1] the item, c[2] the colour, c[3] the specification. The first list ignores them.
    m_chain->link(combo(QStringLiteral("ComboBox1")), [this](const QStringList &) {
        return reference::sortedForList(m_lookups.orderNumbers());
    });
    m_chain->link(combo(QStringLiteral("ComboBox2")), [this](const QStringList &c) {
        return m_lookups.itemsOf(c[0]);
    });
    m_chain->link(combo(QStringLiteral("ComboBox3")), [this](const QStringList &c) {
        return m_lookups.coloursOf(c[0], c[1]);
    });
    m_chain->link(combo(QStringLiteral("ComboBox4")), [this](const QStringList &c) {
        return m_lookups.specificationsOf(c[0], c[1], c[2]);
    });
    m_chain->link(combo(QStringLiteral("ComboBox5")), [this](const QStringList &c) {
        return m_lookups.widthsOf(c[0], c[1], c[2], c[3]);
    });
    // Choosing an order number puts that order's supplier into Edit6.
    m_chain->whenChosen(combo(QStringLiteral("ComboBox1")), [this](const QStringList &c) {
        entryPanel()->setText(QStringLiteral("Edit6"), m_lookups.supplierOf(c[0]));
    });
    m_chain->whenChosen(combo(QStringLiteral("ComboBox5")), [this](const QStringList &c) {
        // The price lookup uses the supplier text shown in Edit6 at this moment, so an edited
        // supplier changes the price found. c[4] is the width just chosen.
        const QString supplier = entryPanel()->text(QStringLiteral("Edit6"));
        entryPanel()->setText(QStringLiteral("Edit4"), m_lookups.priceOf(c[0], supplier, c[1], c[2], c[3], c[4]));
    });
}

bool SupplierDeliveryWindow::computeAmount()
{
    const QString amount = deliveryAmount(entryPanel()->text(QStringLiteral("Edit3")),
                                          entryPanel()->text(QStringLiteral("Edit4")));
    // An empty result from deliveryAmount means the quantity or price did not give an amount. The
    // message is shown, Edit5 keeps its text and the handler reports false.
    if (amount.isEmpty()) {
        reference::DialogService::message(QStringLiteral("请检查送货数量和本位单价是否是整数和实数值!"));
        return false;
    }
    entryPanel()->setText(QStringLiteral("Edit5"), amount);
    return true;
}

} // namespace stock
