/*
 * Describes the on-site processing list printout as a report definition. It is built from a
 * five-column ruled table whose header row and each detail row are framed, so the lines print as a
 * grid. Around the table are a title band with the firm name, the customer field and the print
 * date, a remarks box as the summary, and a footer with two signature labels.
 */
#include "sales/ProcessingList.h"

#include "report/RuledTable.h"

namespace sales {

using report::Align;
using report::Band;
using report::Element;

namespace {

// This is the A4 width of 210 less the left and right margins of 10 each: 210 − 20 = 190.
constexpr qreal PrintableWidth = 190;

report::RuledTable listTable()
{
    // The column widths 34 + 70 + 22 + 36 + 28 add up to 190, so the table spans exactly the
    // printable width. The two quantity columns are right-aligned.
    return report::RuledTable({
        {QStringLiteral("生产\n指令"), QStringLiteral("c_order"), 34},
        {QStringLiteral("加      工      明      细"), QStringLiteral("detail"), 70},
        {QStringLiteral("数量"), QStringLiteral("mount"), 22, Align::Right},
        {QStringLiteral("代料名称"), QStringLiteral("r_name"), 36},
        {QStringLiteral("实际完\n成数量"), QStringLiteral("r_mount"), 28, Align::Right},
    });
}

// The firm's name as this list has always carried it.
Band title()
{
    // A band height of 34 holds the lowest row, which ends at 26 + 6 = 32. The rules at 9 and 10.2
    // make a double line under the firm name, and the date label at 190 − 50 = 140 leaves the date
    // field 152 to 190.
    return Band{34,
                {
                    Element::label({0, 0, PrintableWidth, 8}, QStringLiteral("临江盈丰达鞋材贴合有限公司"))
                        .sized(15)
                        .aligned(Align::Center),
                    Element::horizontalRule(0, 9, PrintableWidth).thick(0.4),
                    Element::horizontalRule(0, 10.2, PrintableWidth).thick(0.4),
                    Element::label({0, 12, PrintableWidth, 10}, QStringLiteral("现场加工明细表"))
                        .sized(20)
                        .bold()
                        .aligned(Align::Center),
                    Element::label({0, 26, 14, 6}, QStringLiteral("客户：")),
                    Element::field({14, 26, 90, 6}, QStringLiteral("c_name")),
                    Element::label({PrintableWidth - 50, 26, 12, 6}, QStringLiteral("日期:")),
                    Element::printDate({PrintableWidth - 38, 26, 38, 6}),
                }};
}

Band columnHeader(const report::RuledTable &table)
{
    Band band = table.columnHeader(12);
    // The frame is appended before the loop, but the loop restyles only labels, so the frame keeps
    // its default look while every column title becomes 13 and bold.
    band.elements.append(Element::frame({0, 0, table.width(), 12}));
    for (Element &e : band.elements)
        if (e.kind == Element::Kind::Label)
            e = e.sized(13).bold();
    return band;
}

Band remarks()
{
    // A 26-high box from 2 to 28 sits in the 30-high band, with 备 near its top left and 注 near its
    // bottom left.
    return Band{30,
                {
                    Element::frame({0, 2, PrintableWidth, 26}),
                    Element::label({2, 3, 8, 6}, QStringLiteral("备")),
                    Element::label({2, 21, 8, 6}, QStringLiteral("注")),
                }};
}

Band pageFooter()
{
    // The second signature label starts at 190 / 2 + 10 = 105, which mirrors the first label's 10
    // offset in the right half of the page.
    return Band{10,
                {
                    Element::horizontalRule(0, 1, PrintableWidth),
                    Element::label({10, 3, 40, 6}, QStringLiteral("主管：")),
                    Element::label({PrintableWidth / 2 + 10, 3, 40, 6}, QStringLiteral("制表：")),
                }};
}

} // namespace

report::ReportDefinition ProcessingList::definition()
{
    const report::RuledTable table = listTable();
    report::ReportDefinition d;
    d.name = QStringLiteral("现场加工明细表");
    d.paper = report::Paper::a4Portrait();
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("Arial"), 10};
    d.title = title();
    d.columnHeader = columnHeader(table);
    // Each 7-high detail row gets its own frame of the table's width, matching the framed 12-high
    // header.
    Band detail = table.detail(7);
    detail.elements.append(Element::frame({0, 0, table.width(), 7}));
    d.detail = detail;
    d.summary = remarks();
    d.pageFooter = pageFooter();
    return d;
}

} // namespace sales
