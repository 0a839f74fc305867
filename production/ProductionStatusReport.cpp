/*
 * Assembles the A4 production status report in two variants that share paper, fonts, the ruled
 * table and the summary, and differ only in whether the customer is a page-header field or a
 * leading table column. Both go through statusReport, which puts the bold grand total of shinumber
 * at an x position each variant takes from its own table.
 */
#include "production/ProductionStatusReport.h"

#include "db/TextForms.h"
#include "report/RuledTable.h"

namespace production {

using report::Align;
using report::Band;
using report::Column;
using report::Element;

namespace {

// A4 width of 210 mm less the two 10 mm margins.
constexpr qreal PrintableWidth = 190;

// The columns after the customer's; 加工明细 takes what the customer column leaves.
QList<Column> lineColumns(qreal detailWidth)
{
    return {
        {QStringLiteral("生产指令"), QStringLiteral("ordno"), 26},
        {QStringLiteral("加  工  明  细"), QStringLiteral("detail"), detailWidth},
        {QStringLiteral("加工数量"), QStringLiteral("number"), 20, Align::Right, QStringLiteral("#,#")},
        {QStringLiteral("代料名称"), QStringLiteral("dname"), 26},
        {QStringLiteral("实际完成量(明细)"), QStringLiteral("shinumber"), 30, Align::Right},
        {QStringLiteral("备  注"), QStringLiteral("memo"), 28},
    };
}

Band pageHeader(const QDate &from, const QDate &to, bool namesCustomer)
{
    // The extra 6 mm of height holds the customer row at y 18, ending at 24; without it the band
    // stops at 20, just below the date row at 11 to 17.
    Band band{namesCustomer ? 26.0 : 20.0,
              {
                  Element::label({0, 0, PrintableWidth, 8}, QStringLiteral("盈丰达贴合鞋材有限公司产生情况报表"))
                      .sized(15)
                      .bold()
                      .aligned(Align::Center),
                  Element::label({0, 11, 10, 6}, QStringLiteral("从：")),
                  Element::label({10, 11, 30, 6}, db::shortDate(from)).bold(),
                  Element::label({44, 11, 10, 6}, QStringLiteral("到：")),
                  Element::label({54, 11, 30, 6}, db::shortDate(to)).bold(),
                  Element::label({PrintableWidth - 34, 11, 14, 6}, QStringLiteral("页码：")),
                  Element::pageNumber({PrintableWidth - 20, 11, 20, 6}),
              }};
    if (namesCustomer) {
        band.elements.append(Element::label({0, 18, 18, 6}, QStringLiteral("客  户：")));
        band.elements.append(Element::field({18, 18, 90, 6}, QStringLiteral("cname")).underlined());
    }
    return band;
}

report::ReportDefinition statusReport(const QString &name, const report::RuledTable &table, const Band &header,
                                      qreal sumLeft)
{
    report::ReportDefinition d;
    d.name = name;
    d.paper = report::Paper::a4Portrait();
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("宋体"), 9};
    d.pageHeader = header;
    d.columnHeader = table.columnHeader(8);
    d.detail = table.detail(6);
    // The 合计 label sits in the 16 mm just left of sumLeft, and the sum is 30 mm wide, the same as
    // the shinumber column it is placed over.
    d.summary = Band{8,
                     {
                         Element::label({sumLeft - 16, 1, 16, 6}, QStringLiteral("合计：")).bold(),
                         Element::sum({sumLeft, 1, 30, 6}, QStringLiteral("shinumber"), Element::SumScope::Report)
                             .aligned(Align::Right)
                             .bold(),
                     }};
    return d;
}

} // namespace

report::ReportDefinition ProductionStatusReport::ofCustomer(const QDate &from, const QDate &to)
{
    const QList<Column> columns = lineColumns(60);
    const report::RuledTable table(columns);
    // In this column order index 4 is shinumber, so the total lines up under 实际完成量.
    return statusReport(QStringLiteral("产生情况报表"), table, pageHeader(from, to, true), table.left(4));
}

report::ReportDefinition ProductionStatusReport::ofAllCustomers(const QDate &from, const QDate &to)
{
    QList<Column> columns = lineColumns(36);
    columns.prepend({QStringLiteral("客   户"), QStringLiteral("cname"), 24});
    const report::RuledTable table(columns);
    // Prepending the customer column moves shinumber from index 4 to index 5.
    return statusReport(QStringLiteral("产生情况报表（全部客户）"), table, pageHeader(from, to, false), table.left(5));
}

} // namespace production
