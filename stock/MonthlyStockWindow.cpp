/*
 * Declares the monthly stock report to the generic query window: a family choice and two dates as
 * conditions, a text grid filled from MonthlyStockFigures::compute, and search, print, chart and
 * exit commands. A search turns each computed row into eight texts, leaving the price and amount
 * columns for the user to type. Printing reads back every cell the grid shows, passes the rows
 * through the scratch table kucuntemp and opens a print preview of what comes back. The chart
 * command is attached in the constructor, because its action needs the window itself.
 */
#include "stock/MonthlyStockWindow.h"

#include "db/TextForms.h"
#include "report/PrintPreview.h"
#include "report/TableSource.h"
#include "reference/ChartWindow.h"
#include "reference/DialogService.h"
#include "reference/FormName.h"
#include "stock/FamilyChoice.h"
#include "stock/MonthlyStockFigures.h"
#include "stock/MonthlyStockReport.h"
#include "stock/MovementCharts.h"

namespace stock {

using reference::CommandRole;
using reference::Condition;
using reference::SearchValues;

namespace {

const QString From = QStringLiteral("DateTimePicker1");
const QString To = QStringLiteral("DateTimePicker2");
const QString ChartButton = QStringLiteral("chartButton");
const QString NoFamily = QStringLiteral("请先点选查找类别!");

// The grid's columns are the scratch table's, under the report's headers.
QVector<db::GridColumn> gridColumns()
{
    const QStringList &fields = MonthlyStockFigures::printedFields();
    QVector<db::GridColumn> columns;
    for (int c = 0; c < fields.size(); ++c)
        columns.append({fields[c], c == 0 ? 24 : 12});
    return columns;
}

// The figures as the grid shows them; 单价 and 金额 are left to the user.
QVector<QStringList> figureTexts(db::Connection &connection, const SearchValues &values)
{
    QVector<QStringList> texts;
    // Each row gives eight texts, matching the first eight of printedFields by position; the ninth
    // and tenth columns get no text here.
    for (const MonthlyStockRow &row :
         MonthlyStockFigures::compute(connection, tablesOf(*chosenFamily(values)), values.date(From), values.date(To)))
        texts.append({row.pname, row.width, row.scale, row.color, db::plainNumber(row.opening),
                      db::plainNumber(row.received), db::plainNumber(row.issued), db::plainNumber(row.closing)});
    return texts;
}

QDialog *monthlyReport(db::Connection &connection, const SearchValues &values, const report::TableSource &shown,
                       QWidget *parent)
{
    const QVector<db::GridColumn> columns = gridColumns();
    QVector<QStringList> rows;
    // Cells are read from what the grid shows, so prices and amounts typed by hand reach the
    // printout, each cell looked up by its column name.
    for (int r = 0; r < shown.rowCount(); ++r) {
        QStringList cells;
        for (const db::GridColumn &c : columns)
            cells << shown.value(r, c.column).toString();
        rows << cells;
    }
    // A non-number in a number column throws here, before any preview is made.
    const report::TableSource printed(MonthlyStockFigures::printedFields(),
                                      MonthlyStockFigures::throughScratchTable(connection, rows));
    auto *preview = new report::PrintPreview(MonthlyStockReport::definition(values.date(From), values.date(To)), printed, parent);
    preview->setObjectName(reference::instanceName(MonthlyStockReport::FormName));
    return preview;
}

reference::QueryDeclaration monthlyReportWindow()
{
    reference::QueryDeclaration d;
    d.windowClass = MonthlyStockWindow::FormName;
    d.caption = QStringLiteral("库存月报表");
    d.conditions = {
        familyChoice(QStringLiteral("原料倉庫月報表表單類別："), NoFamily),
        Condition::date(From, QStringLiteral("从：")),
        Condition::date(To, QStringLiteral("到：")),
    };
    // Both the grid and the printout use gridColumns, so the grid's columns and printedFields line
    // up by position, which monthlyReport relies on when it reads rows back.
    d.grid = reference::QueryGrid::ofTexts(gridColumns(), MonthlyStockFigures::headers(), figureTexts).named(QStringLiteral("StringGrid1"));
    d.commands = {
        {CommandRole::Search, QStringLiteral("BitBtn1"), QStringLiteral("查询")},
        {CommandRole::Print, QStringLiteral("BitBtn2"), QStringLiteral("打印")},
        {CommandRole::Own, ChartButton, QStringLiteral("进出图表")},
        {CommandRole::Exit, QStringLiteral("BitBtn3"), QStringLiteral("退出")},
    };
    d.placement = reference::CommandPlacement::BesideConditions;
    d.printout = monthlyReport;
    d.printing = reference::PrintAvailability::OncePerSearch;
    d.size = {960, 560};
    return d;
}

} // namespace

MonthlyStockWindow::MonthlyStockWindow(db::Connection &connection, QWidget *parent)
    : QueryWindow(connection, monthlyReportWindow(), parent)
{
    setCommand(ChartButton, [this] { showMovementChart(); });
}

void MonthlyStockWindow::showMovementChart()
{
    // The family comes from the conditions as they stand now, not from the last search; with none
    // chosen the user is told to choose one.
    const std::optional<Family> family = chosenFamily(searchValues());
    if (!family) {
        reference::DialogService::message(NoFamily);
        return;
    }
    const QVector<MonthMovement> months =
        MonthlyMovements::ofFamily(connection(), tablesOf(*family), QDate::currentDate());
    (new reference::ChartWindow(familyMovementChart(*family, months), QStringLiteral("库存月进出图"), this))->show();
}

} // namespace stock
