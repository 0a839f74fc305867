/*
 * Declares the material master window over table zaziliao. It has five choice fields, each
 * offering one reference table column, a five-column grid and a search over four columns. The
 * hover buttons take the default command names. rowAdded keeps the fields and only moves focus to
 * the item.
 */
#include "stock/MaterialMasterWindow.h"

#include "reference/EntryPanel.h"

namespace stock {

using reference::Area;
using reference::EntryField;
using reference::FieldKind;

namespace {

// A field offering a reference table's values. The fields are set by hand:
// Enter does not walk through them and a picked row does not fill them.
EntryField listed(const QString &label, const QString &control, const QString &column, const QString &table,
                  const QString &listColumn)
{
    // listing offers the reference table's column as choices. leftByRowPick and outsideEnterChain
    // keep picking a row and pressing Enter from touching the field.
    return EntryField{label, control, column, FieldKind::Choice}
        .listing(table, listColumn)
        .leftByRowPick()
        .outsideEnterChain();
}

reference::ModuleDeclaration masterListDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = MaterialMasterWindow::FormName;
    d.caption = QStringLiteral("材料整体资料录入窗");
    d.table = QStringLiteral("zaziliao");
    d.entryCaption = QStringLiteral("信息录入：");
    d.fields = {
        listed(QStringLiteral("厂商名称：     "), QStringLiteral("ComboBox1"), QStringLiteral("facname"),
               QStringLiteral("factory"), QStringLiteral("name")),
        listed(QStringLiteral("品        名："), QStringLiteral("ComboBox2"), QStringLiteral("pname"),
               QStringLiteral("ptype"), QStringLiteral("ptype_name")),
        listed(QStringLiteral("规        格："), QStringLiteral("ComboBox3"), QStringLiteral("scale"),
               QStringLiteral("standard"), QStringLiteral("standard")),
        listed(QStringLiteral("颜           色：   "), QStringLiteral("ComboBox4"), QStringLiteral("color"),
               QStringLiteral("color"), QStringLiteral("color_name")),
        listed(QStringLiteral("幅            宽：   "), QStringLiteral("ComboBox5"), QStringLiteral("width"),
               QStringLiteral("width"), QStringLiteral("width_standard")),
    };
    // The grid shows the same five columns as the fields, supplier widest.
    d.grid = {{QStringLiteral("facname"), 16}, {QStringLiteral("pname"), 14}, {QStringLiteral("scale"), 12},
              {QStringLiteral("color"), 10},   {QStringLiteral("width"), 8}};
    d.searchChooser = QStringLiteral("ComboBox7");
    d.searchValues = QStringLiteral("ComboBox6");
    d.search = {
        {QStringLiteral("厂商名称"), QStringLiteral("facname")},
        {QStringLiteral("品名"), QStringLiteral("pname")},
        {QStringLiteral("规格"), QStringLiteral("scale")},
        {QStringLiteral("颜色"), QStringLiteral("color")},
    };
    // d.commands is not set here, so the hover buttons use its default names.
    const reference::CommandNames &b = d.commands;
    d.hoverButtons = {b.add, b.modify, b.remove, b.exit, b.refresh, b.search};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

} // namespace

MaterialMasterWindow::MaterialMasterWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, masterListDeclaration(), parent)
{
}

// ModuleWindow::rowAdded is not called; the only action is moving focus to the item combo, leaving
// every field as typed.
void MaterialMasterWindow::rowAdded(int)
{
    entryPanel()->field(QStringLiteral("ComboBox2"))->setFocus();
}

} // namespace stock
