/*
 * The current-stock inquiry window, declared to the generic query window: the grid shows the stock
 * table of the chosen family, and the name and specification lists fill in a cascade. Delete,
 * modify and chart are attached in the constructor. Two paths lead to priceEntered, which posts
 * the row with an amount worked out from its price: the price editor closing on a submit, and a
 * plain Enter on the grid while no editor is open. Printing asks first, then prints the family's
 * daily report of every row, whatever the search.
 */
#include "stock/StockInquiryWindow.h"

#include "db/TableDataSet.h"
#include "db/TextForms.h"
#include "reference/ChartWindow.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "report/TableSource.h"
#include "stock/DailyStockReport.h"
#include "stock/FamilyChoice.h"
#include "stock/MovementCharts.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace stock {

using reference::CommandRole;
using reference::Condition;
using reference::SearchValues;
using reference::DialogService;
using reference::runCommand;

namespace {

// The index of "price" in the grid's column list: pname 0, color 1, scale 2, b1 3, number 4, b2 5,
// price 6.
constexpr int PriceColumn = 6;

const QString NameList = QStringLiteral("ComboBox2");
const QString SpecificationList = QStringLiteral("ComboBox3");
// The chart button stands beside the printing one, numbered after the window's six.
const QString ChartButton = QStringLiteral("SpeedButton7");

// The confirmation questions asked before deleting and before printing, one set per family.
struct FamilyTexts {
    QString deleteQuestion;
    QString printQuestion;
};

const FamilyTexts &textsOf(Family family)
{
    static const FamilyTexts colour{QStringLiteral("确认删除有色材料库存表中的数据!"),
                                    QStringLiteral("确认打印全部有色材料库存表中的数据!")};
    static const FamilyTexts auxiliary{QStringLiteral("确认删除幅料库存表中的数据!"),
                                       QStringLiteral("确认打印全部副料库存表中的数据!")};
    // Any family other than ColourFabric gets the auxiliary texts.
    return family == Family::ColourFabric ? colour : auxiliary;
}

bool isEnter(QEvent *event)
{
    // Only key presses count, so a key release never sets the amount a second time.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Both the main Return key and the keypad Enter key count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

reference::QueryDeclaration stockInquiryWindow()
{
    reference::QueryDeclaration d;
    d.windowClass = StockInquiryWindow::FormName;
    d.caption = QStringLiteral("现有库存查询");
    d.conditions = {
        familyChoice(QStringLiteral("查询分类"), QStringLiteral("请先点先类别！")),
        // The family fills the names only; a name fills the specifications.
        Condition::list(NameList, QStringLiteral("品        名："))
            .filledBy([](db::Connection &c, const SearchValues &v) { return StockInquiry(c).itemNames(*chosenFamily(v)); },
                      FamilyGroup),
        Condition::list(SpecificationList, QStringLiteral("规        格："))
            .filledBy([](db::Connection &c, const SearchValues &v) {
                // The family goes on as an optional, not dereferenced, so the specifications can
                // be asked for with no family chosen.
                return StockInquiry(c).specifications(chosenFamily(v), v.text(NameList));
            }, NameList),
    };
    d.conditionsCaption = QStringLiteral("请选择查询条件：(条件都为空时将显示全部库存)");
    // The grid shows one of the two stock tables, picked by the family group, and is narrowed by
    // the name and specification filter.
    d.grid = reference::QueryGrid::ofTables(
        {tablesOf(Family::ColourFabric).stock, tablesOf(Family::AuxiliaryMaterial).stock}, FamilyGroup,
        {
            {QStringLiteral("pname"), 16},  {QStringLiteral("color"), 10},
            {QStringLiteral("scale"), 14},  {QStringLiteral("b1"), 8},
            {QStringLiteral("number"), 10}, {QStringLiteral("b2"), 6},
            {QStringLiteral("price"), 10},  {QStringLiteral("money"), 12},
        },
        [](const SearchValues &v) { return StockInquiry::filter(v.text(NameList), v.text(SpecificationList)); });
    d.commands = {
        {CommandRole::Search, QStringLiteral("SpeedButton1"), QStringLiteral("查询")},
        {CommandRole::Refresh, QStringLiteral("SpeedButton2"), QStringLiteral("刷新")},
        {CommandRole::Own, QStringLiteral("SpeedButton3"), QStringLiteral("删除"), true},
        {CommandRole::Own, QStringLiteral("SpeedButton4"), QStringLiteral("修改"), true},
        {CommandRole::Print, QStringLiteral("SpeedButton5"), QStringLiteral("打印全部库存")},
        {CommandRole::Own, ChartButton, QStringLiteral("进出图表")},
        {CommandRole::Exit, QStringLiteral("SpeedButton6"), QStringLiteral("退出")},
    };
    // The daily report ignores the search: it lists every row of the family.
    d.printout = [](db::Connection &c, const SearchValues &v, const report::TableSource &, QWidget *parent) {
        const report::TableSource rows(StockInquiry::dailyReportFields(), StockInquiry(c).dailyReportRows(*chosenFamily(v)));
        return new DailyStockReport(rows, parent);
    };
    return d;
}

} // namespace

StockInquiryWindow::StockInquiryWindow(db::Connection &connection, QWidget *parent)
    : QueryWindow(connection, stockInquiryWindow(), parent)
{
    setCommand(QStringLiteral("SpeedButton3"), [this] { deleteRow(); });
    setCommand(QStringLiteral("SpeedButton4"), [this] { modifyRow(); });
    setCommand(ChartButton, [this] { showMovementChart(); });
    grid()->installEventFilter(this);
    // Enter in the price cell's editor stores the price first, then sets the amount.
    connect(grid()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // Only an editor closed with a submit in the price column sets the amount; an
                // editor closed by cancelling, or in another column, does not.
                if (hint == QAbstractItemDelegate::SubmitModelCache && grid()->currentIndex().column() == PriceColumn)
                    runCommand([this] { priceEntered(); });
            });
}

std::optional<Family> StockInquiryWindow::family() const
{
    // An empty table name means no search has been run yet. The family follows the table the grid
    // shows, not the condition, and any table other than the colour stock counts as the auxiliary
    // family.
    if (shownTable().isEmpty())
        return std::nullopt;
    return shownTable() == tablesOf(Family::ColourFabric).stock ? Family::ColourFabric : Family::AuxiliaryMaterial;
}

void StockInquiryWindow::modifyRow()
{
    if (!family())
        return;
    // Posting the grid's pending edit is the whole of the change.
    postGridRow();
    DialogService::message(QStringLiteral("修改成功!"));
}

void StockInquiryWindow::deleteRow()
{
    if (!family())
        return;
    // The pending edit is posted before the question, so it is kept even when the user declines
    // the deletion.
    postGridRow();
    if (!DialogService::warning(textsOf(*family()).deleteQuestion))
        return;
    const int row = currentRow();
    // A failed removal ends here, without the success message.
    if (!shownModel()->remove(row))
        return;
    // The selection stays at the same index or moves to the new last row: deleting index 4 of five
    // rows leaves four rows and selects index 3; an emptied grid gives -1.
    setCurrentRow(qMin(row, shownModel()->rowCount() - 1));
    DialogService::message(QStringLiteral("成功删除!"));
}

void StockInquiryWindow::print()
{
    if (!family())
        return;
    postGridRow();
    if (!DialogService::warning(textsOf(*family()).printQuestion))
        return;
    QueryWindow::print();
}

std::optional<StockItemKey> StockInquiryWindow::currentItem() const
{
    const int row = currentRow();
    // With no family, or a current row outside the model, there is no item.
    if (!family() || row < 0 || row >= shownModel()->rowCount())
        return std::nullopt;
    const db::Table &stock = table(*family()).table();
    const QVector<QVariant> values = shownModel()->rowValues(row);
    const auto text = [&](const char *column) {
        // Columns are found by name in the table's schema, so the key does not depend on the
        // grid's column order.
        return db::displayText(values.value(stock.columnIndex(QString::fromLatin1(column))));
    };
    return StockItemKey{text("pname"), text("b1"), text("scale"), text("color")};
}

void StockInquiryWindow::showMovementChart()
{
    const std::optional<StockItemKey> item = currentItem();
    if (!item) {
        DialogService::message(QStringLiteral("请先选择类别并在表格中选中一行库存，再看它的进出图表！"));
        return;
    }
    const ItemMovements movements =
        MonthlyMovements::ofItem(connection(), tablesOf(*family()), *item, QDate::currentDate());
    (new reference::ChartWindow(itemMovementChart(*item, movements), QStringLiteral("库存进出图"), this))->show();
}

void StockInquiryWindow::priceEntered()
{
    const int row = currentRow();
    // With no row selected, nothing is posted.
    if (!family() || row < 0)
        return;
    db::DataSetModel *m = shownModel();
    const QVariant price = m->rowValues(row).value(table(*family()).table().columnIndex(QStringLiteral("price")));
    // postWith posts the row together with the amount worked out from the price and returns a row
    // index, which becomes the current row.
    setCurrentRow(m->postWith(row, {StockInquiry::amountAt(price)}));
}

// A cell editor is a child of the grid's viewport while it is open; closing
// it hides it before it is deleted.
bool StockInquiryWindow::isEditingCell() const
{
    const QList<QWidget *> editors = grid()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // A visible direct child of the viewport counts as an open editor; a hidden one is an editor
    // already closing.
    return std::any_of(editors.begin(), editors.end(), [](const QWidget *w) { return !w->isHidden(); });
}

bool StockInquiryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in an open cell editor reaches the grid too, before the editor has
    // handed its text over; the editor's closing sets the amount then.
    if (watched == grid() && isEnter(event) && !isEditingCell() && grid()->currentIndex().column() == PriceColumn) {
        runCommand([this] { priceEntered(); });
        // The key is consumed, so the base window does not handle the same Enter.
        return true;
    }
    return QueryWindow::eventFilter(watched, event);
}

} // namespace stock
