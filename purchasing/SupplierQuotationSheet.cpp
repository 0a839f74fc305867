/*
 * Defines the supplier quotation sheet and its preview over a data set's rows. It borrows the
 * quotation table and detail band from sales, with the four width prices price_36 to price_60, and
 * sets them under its own page header. That header has the supplier name and 报价单 side by side, a
 * double rule, then the currency field piece, the page number and the print date. The detail's
 * fields are printed at size 8.
 */
#include "purchasing/SupplierQuotationSheet.h"

#include "reference/DataSetSource.h"
#include "reference/FormName.h"
#include "reference/Letterhead.h"
#include "sales/QuotationSheet.h"

namespace purchasing {

using report::Align;
using report::Band;
using report::Element;

namespace {

constexpr qreal Width = reference::LetterWidth;

Band pageHeader()
{
    return Band{30,
                {
                    Element::field({0, 0, Width / 2 + 10, 12}, QStringLiteral("f_name")).sized(24).aligned(Align::Right).shrunkToFit(),
                    Element::label({Width / 2 + 12, 0, Width / 2 - 12, 12}, QStringLiteral("报价单")).sized(24),
                    Element::horizontalRule(0, 13.5, Width).thick(0.4),
                    Element::horizontalRule(0, 14.6, Width),
                    Element::field({0, 19, 40, 7}, QStringLiteral("piece")).sized(12).bold().italic(),
                    Element::horizontalRule(0, 26, 40),
                    Element::label({42, 20, 20, 6}, QStringLiteral("币   别")),
                    Element::label({80, 20, 12, 6}, QStringLiteral("页：")),
                    Element::pageNumber({92, 20, 16, 6}),
                    Element::label({Width - 52, 20, 20, 6}, QStringLiteral("制表日：")).aligned(Align::Right),
                    Element::printDate({Width - 32, 20, 32, 6}),
                }};
}

Band detail(const report::RuledTable &table)
{
    // Takes the shared detail band and resizes only its field elements to 8, leaving labels and
    // rules as quotationDetail made them.
    Band band = sales::quotationDetail(table, 6);
    for (Element &e : band.elements)
        if (e.kind == Element::Kind::Field)
            e = e.sized(8);
    return band;
}

} // namespace

SupplierQuotationSheet::SupplierQuotationSheet(const db::TableDataSet &quotations, QWidget *parent)
    : report::PrintPreview(definition(), reference::DataSetSource(quotations), parent)
{
    setObjectName(reference::instanceName(FormName));
}

report::ReportDefinition SupplierQuotationSheet::definition()
{
    // The item and unit columns come first, then the prices in the order 36, 44, 54, 60, then the
    // memo.
    const report::RuledTable table = sales::quotationTable(
        QStringLiteral("pname"), QStringLiteral("p_module"),
        {QStringLiteral("price_36"), QStringLiteral("price_44"), QStringLiteral("price_54"), QStringLiteral("price_60")},
        QStringLiteral("memo"));
    report::ReportDefinition d;
    d.name = QStringLiteral("厂商报价单打印");
    // A4 portrait, unlike the purchase order's 210 × 150 page.
    d.paper = report::Paper::a4Portrait();
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("Arial"), 10};
    d.pageHeader = pageHeader();
    d.columnHeader = table.columnHeaderSized(8, sales::QuotationTitleSize);
    d.detail = detail(table);
    return d;
}

} // namespace purchasing
