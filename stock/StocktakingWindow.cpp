/*
 * Builds the stocktaking window: a tabbed window with one StocktakingPage per material family,
 * each a module page over its family's count table. pageDeclaration turns a family's names from
 * namesOf into the page's fields, grid, search and buttons, so both tabs share one field layout
 * and differ in widget names, caption, table and opening. Each page adds 导入, which stays disabled
 * until a date search shows a row with a supplier, and 打印, which previews the count sheet. A
 * refresh on either page reloads both tabs through the window.
 */
#include "stock/StocktakingWindow.h"

#include "db/TextForms.h"
#include "reference/DialogService.h"
#include "stock/FamilyPageNames.h"
#include "stock/StocktakingImport.h"
#include "stock/StocktakingSheet.h"

#include <QAbstractButton>
#include <QDateEdit>

namespace stock {

using reference::Area;
using reference::DialogService;
using reference::EntryField;
using reference::FieldKind;

namespace {

// The search mode that tests the count date alone.
constexpr int DateMode = 3;

// The window's entry panel and both page declarations are built from this same list of fields.
QVector<EntryField> countFields()
{
    return {
        {QStringLiteral("厂商名称："), QStringLiteral("ComboBox1"), QStringLiteral("facname"), FieldKind::Choice},
        {QStringLiteral("品        名："), QStringLiteral("ComboBox2"), QStringLiteral("pname"), FieldKind::Choice},
        {QStringLiteral("规        格："), QStringLiteral("ComboBox3"), QStringLiteral("scale"), FieldKind::Choice},
        {QStringLiteral("颜        色："), QStringLiteral("ComboBox4"), QStringLiteral("color"), FieldKind::Choice},
        EntryField{QStringLiteral("幅        宽："), QStringLiteral("ComboBox5"), QStringLiteral("width"),
                   FieldKind::Choice}
            .offering({QStringLiteral("36''"), QStringLiteral("44''"), QStringLiteral("54''"), QStringLiteral("60''")}),
        {QStringLiteral("帐面库存："), QStringLiteral("Edit2"), QStringLiteral("kucun")},
        {QStringLiteral("盘点存量："), QStringLiteral("Edit5"), QStringLiteral("pancun")},
        {QStringLiteral("盘点盈亏："), QStringLiteral("Edit1"), QStringLiteral("yingkui")},
        {QStringLiteral("材料单价："), QStringLiteral("Edit4"), QStringLiteral("price")},
        {QStringLiteral("盘点日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"), FieldKind::Date},
        {QStringLiteral("备       注："), QStringLiteral("Edit3"), QStringLiteral("memo")},
        EntryField{QStringLiteral("单       位："), QStringLiteral("Edit6"), QStringLiteral("b1")}
            .leftByRowPick()
            .outsideEnterChain(),
    };
}

// Each family's names are built once and returned by reference. firstButton is the first of seven
// consecutive button numbers a page uses, at offsets 0 to 6.
const FamilyPageNames &namesOf(Family family)
{
    static const FamilyPageNames colour{QStringLiteral("有色材料"),
                                        QStringLiteral("确定加入到下面有色材料表格中吗？"),
                                        QStringLiteral("ComboBox9"), QStringLiteral("ComboBox6"),
                                        QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4"), 1};
    static const FamilyPageNames auxiliary{QStringLiteral("幅料"), QStringLiteral("确定加入到下面副料表格中吗？"),
                                           QStringLiteral("ComboBox8"), QStringLiteral("ComboBox7"),
                                           QStringLiteral("DateTimePicker2"), QStringLiteral("DateTimePicker5"), 8};
    return family == Family::ColourFabric ? colour : auxiliary;
}

reference::ModuleDeclaration pageDeclaration(Family family)
{
    const FamilyPageNames &names = namesOf(family);
    const int b = names.firstButton;
    reference::ModuleDeclaration d;
    d.windowClass = StocktakingWindow::FormName;
    d.caption = names.caption;
    d.table = stocktakingTable(family);
    d.fields = countFields();
    d.grid = {
        {QStringLiteral("facname"), 12}, {QStringLiteral("pname"), 12}, {QStringLiteral("scale"), 10},
        {QStringLiteral("color"), 8},    {QStringLiteral("width"), 6},  {QStringLiteral("b1"), 5},
        {QStringLiteral("kucun"), 8},    {QStringLiteral("pancun"), 8}, {QStringLiteral("yingkui"), 8},
        {QStringLiteral("price"), 8},    {QStringLiteral("date"), 10},  {QStringLiteral("memo"), 12},
    };
    d.messages.addQuestion = names.question;
    // The colour-fabric table opens with the window, while the auxiliary table waits for its
    // page's first command.
    d.opening = family == Family::ColourFabric ? reference::TableOpening::AtStart
                                               : reference::TableOpening::OnFirstCommand;
    d.searchCaption = QStringLiteral("查找设定");
    d.searchChooser = names.chooser;
    d.searchValues = names.values;
    d.search = {
        {QStringLiteral("厂商名称"), QStringLiteral("facname")},
        {QStringLiteral("品名"), QStringLiteral("pname")},
        {QStringLiteral("规格"), QStringLiteral("scale")},
        {QStringLiteral("盘点日期"), QStringLiteral("date"), reference::SearchTest::RangeOnly},
    };
    // The range comes from the family's own two date pickers; importCounts later reads the same
    // pickers.
    d.dateRange = {QStringLiteral("date"), names.from, names.to};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    // Offsets 0 to 4 name the declared commands, with 4 placed before 3 in the order of the
    // command names. Offsets 5 and 6 are left for 导入 and 打印, which the page constructor adds.
    d.commands = {buttonName(b), buttonName(b + 1), buttonName(b + 2), buttonName(b + 4), buttonName(b + 3),
                  QStringLiteral("SpeedButton%1").arg(family == Family::ColourFabric ? 1 : 3)};
    d.hoverButtons = {buttonName(b),     buttonName(b + 1), buttonName(b + 2), buttonName(b + 3),
                      buttonName(b + 4), buttonName(b + 5), buttonName(b + 6), d.commands.search};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

} // namespace

StocktakingPage::StocktakingPage(StocktakingWindow &window, Family family)
    : ModuleWindow(window.connection(), pageDeclaration(family), window),
      m_window(window),
      m_family(family)
{
    m_importButton = addButton(Area::Search, buttonName(namesOf(family).firstButton + 5), QStringLiteral("导入"),
                               [this] { importCounts(); });
    // Only search enables the button, and nothing disables it again.
    m_importButton->setEnabled(false);
    addButton(Area::Search, buttonName(namesOf(family).firstButton + 6), QStringLiteral("打印"), [this] { print(); });
}

void StocktakingPage::refresh()
{
    // Overrides the page's refresh so that either tab reloads both.
    m_window.refreshBoth();
}

void StocktakingPage::reopenWithoutFilter()
{
    // Calls the base refresh directly. Calling refresh here would go back through refreshBoth and
    // never end.
    ModuleWindow::refresh();
}

// A date search that shows a counted row (one with its supplier) opens 导入
// for the rest of the window's life.
void StocktakingPage::search()
{
    ModuleWindow::search();
    // A negative current row means the search shows no row, and then the button is left as it was.
    const int row = currentRow();
    if (searchChoice() == DateMode && row >= 0
        && !db::displayText(table().value(row, QStringLiteral("facname"))).isEmpty())
        m_importButton->setEnabled(true);
}

void StocktakingPage::importCounts()
{
    if (!DialogService::question(QStringLiteral("确认将你所选择的时间范围内的盘点数据导入到现有库存查询表中吗？\n"
                                                "这样做会把现有库存查询表中原先的数全部清空掉!")))
        return;
    // The range is read from the pickers at this moment, not the range of the search that enabled
    // the button. A failure raises an AppError and leaves the stock unchanged.
    replaceStockByCounts(connection(), m_family, rangeFrom()->date(), rangeTo()->date());
}

void StocktakingPage::print()
{
    // The sheet is built over the page's current table data, so it prints the rows and the order
    // the grid shows.
    showPrintout([this] { return new StocktakingSheet(table(), this); });
}

StocktakingWindow::StocktakingWindow(db::Connection &connection, QWidget *parent)
    : TabbedModuleWindow(connection, FormName, QStringLiteral("盘点资料表"), countFields(),
                         stocktakingTable(Family::ColourFabric), parent)
{
    setEntryCaption(QStringLiteral("盘点信息录入："));
    addPage(new StocktakingPage(*this, Family::ColourFabric), namesOf(Family::ColourFabric).caption);
    addPage(new StocktakingPage(*this, Family::AuxiliaryMaterial), namesOf(Family::AuxiliaryMaterial).caption);
    // Grows the window to at least 1040 by 660 and keeps it if it is already larger.
    resize(size().expandedTo(QSize(1040, 660)));
}

StocktakingPage *StocktakingWindow::colourFabric() const
{
    // The cast holds because both pages are added as StocktakingPage objects in the constructor.
    return static_cast<StocktakingPage *>(page(0));
}

StocktakingPage *StocktakingWindow::auxiliaryMaterial() const
{
    return static_cast<StocktakingPage *>(page(1));
}

void StocktakingWindow::refreshBoth()
{
    colourFabric()->reopenWithoutFilter();
    auxiliaryMaterial()->reopenWithoutFilter();
}

} // namespace stock
