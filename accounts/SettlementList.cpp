/*
 * Lays out the settlement list as a report definition. It has a page header with letterhead, print
 * date and page number, a ruled column header and one detail line per settlement. Each partner
 * forms a group with a subtotal of paid amounts, and a closing total sits with the signature
 * labels. The constructor hands that definition and the data source to the print preview, so the
 * titles alone decide which register's captions and partner field appear.
 */
#include "accounts/SettlementList.h"

#include "reference/FormName.h"
#include "reference/Letterhead.h"

namespace accounts {

namespace {

using report::Align;
using report::Band;
using report::Element;

constexpr qreal Width = reference::LetterWidth;
constexpr qreal LineHeight = 6;
const QString SpacedFirm = QStringLiteral("临 江 区 盈 丰 达 贴 合 鞋 材 有 限 公 司");
const QString PaidAmount = QStringLiteral("shishou");
const QString TwoDecimals = QStringLiteral("#.00");
const QString Thousands = QStringLiteral("#,#.00");

// The columns' left edges and widths in millimetres: partner, date, currency,
// rate, amount due, amount paid, remark.
constexpr qreal Left[] = {0, 32, 56, 70, 88, 118, 150};
// With these widths, the remark column ends at 190.
constexpr qreal ColumnWidth[] = {32, 24, 14, 18, 28, 30, 40};

// Cells are one line high; for example, cell(4, 1) is the due column at x 88, 28 wide, 1 below the
// band's top.
QRectF cell(int column, qreal top = 0)
{
    return {Left[column], top, ColumnWidth[column], LineHeight};
}

Band pageHeader(const SettlementListTitles &titles)
{
    reference::Letterhead head{titles.title};
    head.firm = SpacedFirm;
    head.firmBold = true;
    head.firmSize = 12;
    // These elements are placed from the right edge, so the page number cell ends exactly at
    // Width.
    return reference::letterheadBand(head, 28,
                {
                    Element::label({Width - 100, 20, 24, LineHeight}, QStringLiteral("印表日期：")),
                    Element::printDate({Width - 76, 20, 30, LineHeight}),
                    Element::label({Width - 36, 20, 14, LineHeight}, QStringLiteral("页次：")),
                    Element::pageNumber({Width - 22, 20, 22, LineHeight}),
                });
}

Band columnHeader(const SettlementListTitles &titles)
{
    const QStringList captions{titles.partnerTitle, QStringLiteral("结帐日期"), QStringLiteral("币别"),
                               QStringLiteral("汇率"), titles.dueTitle, titles.paidTitle, QStringLiteral("备注")};
    Band band{9, {Element::horizontalRule(0, 0.5, Width), Element::horizontalRule(0, 8, Width)}};
    for (int c = 0; c < captions.size(); ++c) {
        // Columns 4 and 5 hold the amounts and align right like their values.
        const Align align = c == 4 || c == 5 ? Align::Right : Align::Left;
        band.elements.append(Element::label(cell(c, 1.5), captions[c]).bold().aligned(align));
    }
    return band;
}

Band detail()
{
    return Band{LineHeight,
                {
                    Element::field(cell(1), QStringLiteral("date")),
                    Element::field(cell(2), QStringLiteral("bibie")),
                    Element::field(cell(3), QStringLiteral("exchange")),
                    Element::field(cell(4), QStringLiteral("yingshou")).masked(TwoDecimals).aligned(Align::Right),
                    Element::field(cell(5), PaidAmount).masked(Thousands).aligned(Align::Right),
                    Element::field(cell(6), QStringLiteral("memo")).clipped(),
                }};
}

Band groupFooter()
{
    return Band{LineHeight + 2,
                {
                    Element::horizontalRule(Left[5], 0.5, ColumnWidth[5]),
                    Element::label(cell(4, 1), QStringLiteral("小计：")).aligned(Align::Right),
                    Element::sum(cell(5, 1), PaidAmount, Element::SumScope::Group).masked(Thousands).aligned(Align::Right),
                }};
}

Band summary()
{
    return Band{16,
                {
                    Element::horizontalRule(0, 1, Width),
                    Element::label({0, 4, 50, LineHeight}, QStringLiteral("经理：")),
                    Element::label({50, 4, 36, LineHeight}, QStringLiteral("业务：")),
                    Element::label(cell(4, 4), QStringLiteral("合计：")).bold().aligned(Align::Right),
                    Element::sum(cell(5, 4), PaidAmount, Element::SumScope::Report).masked(Thousands).bold()
                        .aligned(Align::Right),
                }};
}

} // namespace

SettlementList::SettlementList(const SettlementListTitles &titles, const report::DataSource &settlements,
                               QWidget *parent, const QDate &printDate)
    : report::PrintPreview(definition(titles), settlements, parent, printDate)
{
    setObjectName(reference::instanceName(titles.formName));
}

report::ReportDefinition SettlementList::definition(const SettlementListTitles &titles)
{
    report::ReportDefinition d;
    d.name = titles.title;
    // Spaces are dropped from the title, so "应 收 款 明 细 表" becomes "应收款明细表".
    d.name.remove(QLatin1Char(' '));
    d.paper = report::Paper::a4Portrait();
    d.margins = reference::LetterMargins;
    d.baseFont = {QStringLiteral("宋体"), 10};
    d.pageHeader = pageHeader(titles);
    d.columnHeader = columnHeader(titles);
    // Grouping on titles.partner (cname or fname) needs the rows sorted by partner to give one
    // group per partner.
    d.groups = {report::Group{titles.partner,
                              Band{LineHeight, {Element::field(cell(0), titles.partner).bold()}},
                              groupFooter()}};
    d.detail = detail();
    d.summary = summary();
    return d;
}

} // namespace accounts
