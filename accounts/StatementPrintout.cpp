/*
 * Builds the report definition for the payment-request statement and opens it in a print preview.
 * One ruled table of eight columns fixes the x positions that every band uses. The page header,
 * column titles, a group header per ordno, the detail band and two sums bands are all placed
 * against that table. The constructor first computes the sums from the lines, then hands the
 * definition and a table source over the same lines to the preview. definition() is static, so a
 * layout can be built without opening a window.
 */
#include "accounts/StatementPrintout.h"

#include "reference/FormName.h"
#include "reference/Letterhead.h"
#include "report/DisplayMask.h"
#include "report/RuledTable.h"
#include "report/TableSource.h"

namespace accounts {

namespace {

using report::Align;
using report::Band;
using report::Element;

// Shared by the 金额 column, the detail band's memo field, money() and the page-footer sum, so every
// amount on the page formats alike.
const QString MoneyMask = QStringLiteral("#,#.00");
constexpr qreal Width = reference::LetterWidth;

// Each entry gives a title, a field, a width and, optionally, an alignment and a mask; the widths
// add up to 190. Other code takes left(c + 1) - left(c) as column c's span, so left(8) is used as
// the right edge of the last column.
report::RuledTable statementTable()
{
    return report::RuledTable({
        {QStringLiteral("出货日期"), QStringLiteral("date"), 20},
        {QStringLiteral("凭证号码"), QStringLiteral("accessid"), 22},
        {QStringLiteral("客户订单/指令"), QStringLiteral("ordno"), 24},
        {QStringLiteral("材   料   名   称   及   规    格 "), QStringLiteral("pname"), 52},
        {QStringLiteral("出货数量"), QStringLiteral("number"), 18, Align::Right, QStringLiteral("#.00")},
        {QStringLiteral("单价"), QStringLiteral("price"), 16, Align::Right, QStringLiteral("#.00")},
        {QStringLiteral("金额"), QStringLiteral("memo"), 22, Align::Right, MoneyMask},
        {QStringLiteral("备注"), QStringLiteral("dname"), 16, Align::Center},
    });
}

QString money(double value)
{
    // Formats a value that is known before layout, such as the precomputed sums, into label text
    // with the money mask; fields are masked during layout instead.
    return report::DisplayMask(MoneyMask).format(value);
}

Band pageHeader(const QString &currency, const QString &heading)
{
    // The statement title is fixed, while the firm line takes the heading the user picked and is
    // printed bold.
    reference::Letterhead head{QStringLiteral("请 款 明 细 表")};
    head.firm = heading;
    head.firmBold = true;
    head.titleSize = 18;
    // The header is 28 high, and the customer, currency, page and print-date row sits at y 21
    // beneath the letterhead.
    return reference::letterheadBand(head, 28,
                {
                    Element::label({0, 21, 20, 6}, QStringLiteral("客户名称：")),
                    Element::field({20, 21, 60, 6}, QStringLiteral("cname")).shrunkToFit(),
                    Element::label({82, 21, 20, 6}, QStringLiteral("计价币别：")),
                    Element::label({102, 21, 20, 6}, currency),
                    Element::label({124, 21, 12, 6}, QStringLiteral("页次：")),
                    Element::pageNumber({136, 21, 10, 6}),
                    Element::label({148, 21, 20, 6}, QStringLiteral("印表日期：")),
                    Element::printDate({168, 21, 22, 6}),
                });
}

// The columns' titles between two rules.
Band columnHeader(const report::RuledTable &table)
{
    // Index c of this list is paired with table.left(c), so these titles must stay in the same
    // order as the entries in statementTable().
    const QStringList titles{QStringLiteral("出货日期"), QStringLiteral("凭证号码"), QStringLiteral("客户订单/指令"),
                             QStringLiteral("材   料   名   称   及   规    格 "), QStringLiteral("出货数量"),
                             QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("备注")};
    // The band is 8 high, with rules at 0.5 and 7.5 framing titles drawn at y 1 with height 6.
    Band band{8, {Element::horizontalRule(0, 0.5, Width), Element::horizontalRule(0, 7.5, Width)}};
    for (int c = 0; c < titles.size(); ++c)
        band.elements << Element::label({table.left(c), 1, table.left(c + 1) - table.left(c), 6}, titles[c])
                             .aligned(Align::Center)
                             .shrunkToFit();
    return band;
}

// Keeps the element's y and height but replaces its x and width with column's span less one, which
// leaves a gap before the next column. For example, if two columns start 20 apart, the element is
// 19 wide; the zero-width rects passed in are only placeholders.
Element in(const report::RuledTable &table, int column, const Element &element)
{
    Element e = element;
    e.rect = {table.left(column), e.rect.y(), table.left(column + 1) - table.left(column) - 1, e.rect.height()};
    return e;
}

// Date, note number and order are printed once per ordno group, so the detail band fills only
// columns 3 to 7.
Band orderHeader(const report::RuledTable &table)
{
    return Band{6,
                {
                    in(table, 0, Element::field({0, 0, 0, 6}, QStringLiteral("date"))),
                    in(table, 1, Element::field({0, 0, 0, 6}, QStringLiteral("accessid")).shrunkToFit()),
                    in(table, 2, Element::field({0, 0, 0, 6}, QStringLiteral("ordno")).shrunkToFit()),
                }};
}

Band detail(const report::RuledTable &table)
{
    // memo is the field shown under 金额; the masks and alignments repeat those declared in
    // statementTable().
    return Band{6,
                {
                    in(table, 3, Element::field({0, 0, 0, 6}, QStringLiteral("pname")).shrunkToFit()),
                    in(table, 4, Element::field({0, 0, 0, 6}, QStringLiteral("number")).masked(QStringLiteral("#.00")).aligned(Align::Right)),
                    in(table, 5, Element::field({0, 0, 0, 6}, QStringLiteral("price")).masked(QStringLiteral("#.00")).aligned(Align::Right)),
                    in(table, 6, Element::field({0, 0, 0, 6}, QStringLiteral("memo")).masked(MoneyMask).aligned(Align::Right)),
                    in(table, 7, Element::field({0, 0, 0, 6}, QStringLiteral("dname")).aligned(Align::Center)),
                }};
}

// 经理, 业务, the caption of the sums, the 代料 and 代工 sums, and under 金额
// the band's own amount.
Band sumsBand(const report::RuledTable &table, const QString &caption, const PaymentRequestStatement::Sums &sums,
              const Element &amount)
{
    // Height 12: a rule on top, then the 经理 and 业务 labels, the caption and the 代料 figure inside
    // column 3. The 代工 figure runs from left(4) + 12 up to left(6), and the band's own amount sits
    // in column 6.
    return Band{12,
                {
                    Element::horizontalRule(0, 0.5, Width),
                    Element::label({0, 3, 30, 6}, QStringLiteral("经理：")),
                    Element::label({30, 3, 30, 6}, QStringLiteral("业务：")),
                    Element::label({table.left(3), 3, 14, 6}, caption),
                    Element::label({table.left(3) + 14, 3, 12, 6}, QStringLiteral("代料：")),
                    Element::label({table.left(3) + 26, 3, 24, 6}, money(sums.customerMaterial)).aligned(Align::Right),
                    Element::label({table.left(4), 3, 12, 6}, QStringLiteral("代工：")),
                    Element::label({table.left(4) + 12, 3, table.left(6) - table.left(4) - 12, 6}, money(sums.processing))
                        .aligned(Align::Right),
                    in(table, 6, amount).aligned(Align::Right),
                }};
}

QStringList fieldNames()
{
    return PaymentRequestStatement::fields();
}

} // namespace

// The sums are computed from the lines before the base class is built, because the definition
// needs them; the table source then reads those same lines in the order of fieldNames().
StatementPrintout::StatementPrintout(const QList<QVariantList> &lines, const QString &currency,
                                     const QString &heading, QWidget *parent)
    : report::PrintPreview(definition(currency, heading, PaymentRequestStatement::sums(lines)),
                           report::TableSource(fieldNames(), lines), parent)
{
    setObjectName(reference::instanceName(FormName));
}

report::ReportDefinition StatementPrintout::definition(const QString &currency, const QString &heading,
                                                       const PaymentRequestStatement::Sums &sums)
{
    const report::RuledTable table = statementTable();
    report::ReportDefinition d;
    d.name = QStringLiteral("请款明细表");
    d.paper = report::Paper::a4Portrait();
    d.margins = reference::LetterMargins;
    d.baseFont = {QStringLiteral("宋体"), 9};
    d.pageHeader = pageHeader(currency, heading);
    d.columnHeader = columnHeader(table);
    // Groups on ordno with a header band and no footer band.
    d.groups = {report::Group{QStringLiteral("ordno"), orderHeader(table), std::nullopt}};
    d.detail = detail(table);
    // The 总计 label prints sums.total() fixed at build time. The footer's 小计 is an Element::sum
    // over memo with Report scope, worked out during layout. The 代料 and 代工 figures in both bands
    // are the same all-line totals.
    d.summary = sumsBand(table, QStringLiteral("总计："), sums,
                         Element::label({0, 3, 0, 6}, money(sums.total())));
    d.pageFooter = sumsBand(table, QStringLiteral("小计："), sums,
                            Element::sum({0, 3, 0, 6}, QStringLiteral("memo"), Element::SumScope::Report).masked(MoneyMask));
    return d;
}

} // namespace accounts
