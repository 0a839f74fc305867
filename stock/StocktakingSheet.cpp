/*
 * Defines the printed count sheet and opens it in the print preview over a page's count data.
 * definition builds the twelve ruled columns and takes the page width from their total. From that
 * width it places the letterhead, the print-date label, the column header and the detail lines.
 */
#include "stock/StocktakingSheet.h"

#include "reference/DataSetSource.h"
#include "reference/Letterhead.h"
#include "report/RuledTable.h"

namespace stock {

using report::Align;
using report::Element;

StocktakingSheet::StocktakingSheet(const db::TableDataSet &counts, QWidget *parent, const QDate &printDate)
    : report::PrintPreview(definition(), reference::DataSetSource(counts), parent, printDate)
{
    setWindowTitle(QStringLiteral("盘点资料表打印"));
}

// A4 landscape: the firm's letterhead with the print date at its right, then
// a ruled line per count row under a ruled row of column titles.
report::ReportDefinition StocktakingSheet::definition()
{
    const report::RuledTable table({
        {QStringLiteral("厂商名称"), QStringLiteral("facname"), 30},
        {QStringLiteral("品名"), QStringLiteral("pname"), 30},
        {QStringLiteral("规格"), QStringLiteral("scale"), 22},
        {QStringLiteral("颜色"), QStringLiteral("color"), 18},
        {QStringLiteral("幅宽"), QStringLiteral("width"), 14},
        {QStringLiteral("单位"), QStringLiteral("b1"), 12},
        {QStringLiteral("帐面库存"), QStringLiteral("kucun"), 20, Align::Right},
        {QStringLiteral("盘点库存"), QStringLiteral("pancun"), 20, Align::Right},
        {QStringLiteral("盘点盈亏"), QStringLiteral("yingkui"), 20, Align::Right},
        {QStringLiteral("材料单价"), QStringLiteral("price"), 20, Align::Right},
        {QStringLiteral("盘点日期"), QStringLiteral("date"), 22},
        {QStringLiteral("备注"), QStringLiteral("memo"), 49},
    });
    // The letterhead and the date fields are placed from the table's total width, so widening a
    // column moves them with it. The 制表日 label starts 52 units from the right end and the print
    // date fills the last 30.
    const qreal width = table.width();
    reference::Letterhead head;
    head.title = QStringLiteral("盘  点  资  料  表");
    head.width = width;
    report::ReportDefinition definition;
    definition.name = QStringLiteral("盘点资料表");
    definition.paper = report::Paper::a4Landscape();
    definition.margins = {10, 10, 10, 10};
    definition.baseFont = {QStringLiteral("宋体"), 9};
    definition.pageHeader = reference::letterheadBand(
        head, 28,
        {Element::label({width - 52, 21, 22, 6}, QStringLiteral("制表日：")).aligned(Align::Right),
         Element::printDate({width - 30, 21, 30, 6})});
    definition.columnHeader = table.columnHeader(8);
    definition.detail = table.detail(6);
    return definition;
}

} // namespace stock
