/*
 * Builds the layout of the printed daily processing sheet: a bold centred title band, a ruled
 * eight-column table whose header and detail rows both come from one RuledTable, and a footer of
 * three signature captions, each followed by a line. Only the layout is defined here; rows are
 * bound through the field names in the column list.
 */
#include "production/ProcessingDailySheet.h"

#include "report/RuledTable.h"

namespace production {

using report::Align;
using report::Band;
using report::Element;

namespace {

// The 210 mm paper less the two 10 mm side margins; the column widths in sheetTable add up to it
// exactly (18+24+22+38+16+22+28+22 = 190).
constexpr qreal PrintableWidth = 190;

report::RuledTable sheetTable()
{
    return report::RuledTable({
        {QStringLiteral("加工单号"), QString(), 18},
        {QStringLiteral("客  户"), QStringLiteral("cname"), 24},
        {QStringLiteral("生产指令"), QStringLiteral("ordno"), 22},
        {QStringLiteral("加  工  明  细"), QStringLiteral("detail"), 38},
        {QStringLiteral("加工数量"), QStringLiteral("number"), 16, Align::Right},
        {QStringLiteral("代料名称"), QStringLiteral("dname"), 22},
        {QStringLiteral("实际完成量(明细)"), QStringLiteral("shinumber"), 28, Align::Right},
        {QStringLiteral("备  注"), QStringLiteral("memo"), 22},
    });
}

Band pageFooter()
{
    Band band{10, {}};
    const QStringList captions{QStringLiteral("日期"), QStringLiteral("课长"), QStringLiteral("组长")};
    // Three equal slots of about 63.3 mm: in each, the caption starts 6 mm in and its 36 mm rule
    // runs from 18 to 54 mm, so for i = 1 the rule spans about 81.3 to 117.3 mm and stays inside
    // its slot.
    const qreal each = PrintableWidth / captions.size();
    for (int i = 0; i < captions.size(); ++i) {
        band.elements.append(Element::label({i * each + 6, 2, 12, 6}, captions[i]));
        band.elements.append(Element::horizontalRule(i * each + 18, 7.5, 36));
    }
    return band;
}

} // namespace

report::ReportDefinition ProcessingDailySheet::definition()
{
    const report::RuledTable table = sheetTable();
    report::ReportDefinition d;
    d.name = QStringLiteral("现场加工情况日报表");
    d.paper = {210, 120};
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("宋体"), 9};
    d.pageHeader = Band{12,
                        {Element::label({0, 1, PrintableWidth, 8},
                                        QStringLiteral("盈丰达贴合鞋材有限公司现场加工情况日报表"))
                             .sized(14)
                             .bold()
                             .aligned(Align::Center)}};
    d.columnHeader = table.columnHeader(8);
    d.detail = table.detail(6);
    d.pageFooter = pageFooter();
    return d;
}

} // namespace production
