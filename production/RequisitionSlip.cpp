/*
 * Defines the printed requisition slip: a letterhead band carrying the department, the slip number
 * passed in and the print date, a thirteen-column ruled table of the requisition lines, and a
 * footer rule with four signature captions. The number is written into a header label when the
 * definition is built, so each slip number needs its own definition, while the department comes
 * from the secname field of the data.
 */
#include "production/RequisitionSlip.h"

#include "reference/Letterhead.h"
#include "report/RuledTable.h"

namespace production {

using report::Align;
using report::Band;
using report::Element;

namespace {

// The 217.8 mm paper less the two 10 mm side margins; the thirteen column widths in slipTable add
// up to exactly 197.8.
constexpr qreal PrintableWidth = 197.8;

report::RuledTable slipTable()
{
    // Columns with an empty field name print only their rules, so 实加工数量 and 实退数量 stay blank on
    // every line.
    return report::RuledTable({
        {QStringLiteral("客  户"), QStringLiteral("cname"), 20},
        {QStringLiteral("加工单号"), QStringLiteral("corder"), 17},
        {QStringLiteral("品  名"), QStringLiteral("pname"), 20},
        {QStringLiteral("规  格"), QStringLiteral("scale"), 16},
        {QStringLiteral("颜\u3000色"), QStringLiteral("color"), 14, Align::Center},
        {QStringLiteral("幅\u3000宽"), QStringLiteral("width"), 12, Align::Center},
        {QStringLiteral("单位"), QStringLiteral("unit"), 10, Align::Center},
        {QStringLiteral("请领数量"), QStringLiteral("qingnumber"), 15, Align::Right},
        {QStringLiteral("实发数量"), QStringLiteral("shinumber"), 15, Align::Right},
        {QStringLiteral("实加工\n数  量"), QString(), 14},
        {QStringLiteral("实退数量"), QString(), 15},
        {QStringLiteral("机  长"), QStringLiteral("manager"), 12, Align::Center},
        {QStringLiteral("备  注"), QStringLiteral("memo"), 17.8},
    });
}

Band pageHeader(const QString &number)
{
    reference::Letterhead head{QStringLiteral("领   料   单")};
    head.firmBold = true;
    head.firmSize = 13;
    head.titleSize = 17;
    head.width = PrintableWidth;
    Band band = reference::letterheadBand(head, 29,
                {
                    Element::label({0, 15, 18, 6}, QStringLiteral("领料部门")).underlined(),
                    Element::field({18, 15, 50, 6}, QStringLiteral("secname")).underlined(),
                    Element::label({PrintableWidth - 50, 15, 50, 6}, QStringLiteral("NO.") + number)
                        .sized(12)
                        .bold()
                        .aligned(Align::Right),
                    Element::label({70, 21, 14, 6}, QStringLiteral("日期：")),
                    Element::printDate({84, 21, 40, 6}),
                });
    // The slip's title, the letterhead's second element, is underlined as the department is.
    band.elements[1] = band.elements[1].underlined();
    return band;
}

Band pageFooter()
{
    Band band{9, {Element::horizontalRule(0, 1, PrintableWidth)}};
    const QStringList signatures{QStringLiteral("核准"), QStringLiteral("发料"), QStringLiteral("领料"),
                                 QStringLiteral("制表")};
    // Four equal slots of 49.45 mm; each caption starts 4 mm into its slot and is 45.45 mm wide,
    // so it ends exactly where the next slot begins.
    const qreal each = PrintableWidth / signatures.size();
    for (int i = 0; i < signatures.size(); ++i)
        band.elements.append(Element::label({i * each + 4, 2.5, each - 4, 6}, signatures[i]));
    return band;
}

} // namespace

report::ReportDefinition RequisitionSlip::definition(const QString &number)
{
    const report::RuledTable table = slipTable();
    report::ReportDefinition d;
    d.name = QStringLiteral("领料单");
    d.paper = {217.8, 129.9};
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("宋体"), 9};
    d.pageHeader = pageHeader(number);
    d.columnHeader = table.columnHeader(10);
    d.detail = table.detail(6);
    d.pageFooter = pageFooter();
    return d;
}

} // namespace production
