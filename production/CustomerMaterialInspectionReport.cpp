/*
 * Builds the print layout of the customer material inspection report and opens it as a print
 * preview over the inspections it is given. One ruled table of twelve titled columns supplies both
 * the column header and the detail line, so a title and the figure under it always share a width
 * and an alignment. The page header, the remark box printed as the summary and the signature
 * footer are separate bands laid out on the same width. The constructor builds a new definition()
 * for each preview and only then sets the window's object name.
 */
#include "production/CustomerMaterialInspectionReport.h"

#include "reference/FormName.h"
#include "reference/Letterhead.h"
#include "report/RuledTable.h"

namespace production {

namespace {

using report::Align;
using report::Band;
using report::Element;

// The sum of the table's column widths (36+35+24+22+20+14+20+22+22+20+20+22 = 277), so the header,
// the remark box and the footer line up with the ruled table's edges.
constexpr qreal Width = 277;

// The delivery date prints in its own titled column, so that every figure
// stands under its own title.
report::RuledTable reportTable()
{
    return report::RuledTable({
        {QStringLiteral("客户名称"), QStringLiteral("cname"), 36, Align::Center},
        {QStringLiteral("布 类 名 称"), QStringLiteral("bname"), 35, Align::Center},
        {QStringLiteral("规        格"), QStringLiteral("scale"), 24, Align::Center},
        {QStringLiteral("进   料\n日   期"), QStringLiteral("jindate"), 22, Align::Center},
        {QStringLiteral("进   料\n码   数"), QStringLiteral("manumber"), 20, Align::Right},
        {QStringLiteral("件数"), QStringLiteral("jiannumber"), 14, Align::Right},
        {QStringLiteral("检  验\n码  数"), QStringLiteral("yannumber"), 20, Align::Right},
        {QStringLiteral("来料不足"), QStringLiteral("buzhu"), 22, Align::Center},
        {QStringLiteral("原料不足"), QStringLiteral("bulian"), 22, Align::Center},
        {QStringLiteral("加工损耗"), QStringLiteral("sunhao"), 20, Align::Right},
        {QStringLiteral("损   耗\n合   计"), QStringLiteral("sunhaosum"), 20, Align::Right},
        {QStringLiteral("实际码数"), QStringLiteral("shimanumber"), 22, Align::Right},
    });
}

Band pageHeader()
{
    // The title runs across the full width at the top; at height 10 the 日期 label, 12 wide, sits
    // just left of the print date, and the date ends at the right edge (Width − 38 + 38).
    return Band{16,
                {
                    Element::label({0, 0, Width, 10}, reference::FirmTitle + QStringLiteral("客户材料检验报告表"))
                        .sized(16)
                        .bold()
                        .aligned(Align::Center),
                    Element::label({Width - 50, 10, 12, 6}, QStringLiteral("日期：")),
                    Element::printDate({Width - 38, 10, 38, 6}),
                }};
}

Band remarkBox()
{
    return Band{20,
                {
                    Element::frame({0, 2, Width, 16}),
                    Element::verticalRule(12, 2, 16),
                    Element::label({0, 4, 12, 12}, QStringLiteral("备\n注")).aligned(Align::Center),
                    Element::field({14, 3, Width - 16, 14}, QStringLiteral("memo")),
                }};
}

Band pageFooter()
{
    const QStringList signatures{QStringLiteral("总经理"), QStringLiteral("经理"), QStringLiteral("制表"),
                                 QStringLiteral("客户签收")};
    Band band{12, {}};
    // Four signatures share the width: each = 277 / 4 = 69.25. A label 20 wide starts each share,
    // and its rule starts 20 further in and runs each − 30 = 39.25, so it ends 10 before the next
    // label.
    const qreal each = Width / signatures.size();
    for (int i = 0; i < signatures.size(); ++i) {
        band.elements.append(Element::label({i * each, 3, 20, 6}, signatures[i]).bold());
        band.elements.append(Element::horizontalRule(i * each + 20, 9, each - 30));
    }
    return band;
}

} // namespace

CustomerMaterialInspectionReport::CustomerMaterialInspectionReport(const report::DataSource &inspections,
                                                                   QWidget *parent, const QDate &printDate)
    : report::PrintPreview(definition(), inspections, parent, printDate)
{
    setObjectName(reference::instanceName(FormName));
}

report::ReportDefinition CustomerMaterialInspectionReport::definition()
{
    const report::RuledTable table = reportTable();
    report::ReportDefinition d;
    d.name = QStringLiteral("客户材料检验报告表");
    d.paper = report::Paper::a4Landscape();
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("宋体"), 10};
    d.pageHeader = pageHeader();
    d.columnHeader = table.columnHeader(12, {{QStringLiteral("损  耗  状  况"), 7, 3}});
    d.detail = table.detail(7);
    d.summary = remarkBox();
    d.pageFooter = pageFooter();
    return d;
}

} // namespace production
