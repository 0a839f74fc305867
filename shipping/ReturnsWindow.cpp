/*
 * Declares the defective-returns window over the backform table and leaves ModuleWindow to build
 * everything from that declaration: the entry fields, the grid columns with their widths, a
 * customer search and a date-range search, and the standard command buttons.
 */
#include "shipping/ReturnsWindow.h"

namespace shipping {

using reference::Area;
using reference::FieldKind;

namespace {

// Every field is typed: the lists offer nothing.
reference::ModuleDeclaration windowDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = ReturnsWindow::FormName;
    d.caption = QStringLiteral("不良品退料窗");
    d.table = QStringLiteral("backform");
    d.entryCaption = QStringLiteral("退料信息录入：");
    d.searchCaption = QStringLiteral("查找设定");
    d.fields = {
        {QStringLiteral("客户名称："), QStringLiteral("ComboBox6"), QStringLiteral("c_name"), FieldKind::Choice},
        {QStringLiteral("退料日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"), FieldKind::Date},
        {QStringLiteral("材料名称："), QStringLiteral("ComboBox1"), QStringLiteral("pname"), FieldKind::Choice},
        {QStringLiteral("规        格："), QStringLiteral("ComboBox2"), QStringLiteral("scale"), FieldKind::Choice},
        {QStringLiteral("数        量："), QStringLiteral("Edit2"), QStringLiteral("number")},
        {QStringLiteral("退料原因："), QStringLiteral("Edit1"), QStringLiteral("result")},
    };
    d.grid = {
        {QStringLiteral("c_name"), 14}, {QStringLiteral("date"), 10},   {QStringLiteral("pname"), 16},
        {QStringLiteral("scale"), 12},  {QStringLiteral("number"), 8}, {QStringLiteral("result"), 24},
    };
    // The chooser picks which search entry applies; the values box holds what to look for.
    d.searchChooser = QStringLiteral("ComboBox9");
    d.searchValues = QStringLiteral("ComboBox3");
    d.search = {
        {QStringLiteral("客户名称"), QStringLiteral("c_name")},
        {QStringLiteral("退料日期"), QStringLiteral("date"), reference::SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.commands = reference::CommandNames::speedButtons();
    // Hover highlighting goes to these six buttons only; SpeedButton3 is left out.
    for (int b : {1, 2, 4, 5, 6, 7})
        d.hoverButtons << QStringLiteral("SpeedButton%1").arg(b);
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    // Enter in the last entry field adds the row.
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    return d;
}

} // namespace

ReturnsWindow::ReturnsWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(), parent)
{
}

} // namespace shipping
