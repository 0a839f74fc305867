/*
 * Builds the report definition of the customer quotation sheet. The page header carries the firm's
 * letterhead, the customer name and the currency, both bound to data fields. The column header and
 * the detail band both come from one ruled table, so titles and cells line up. A framed summary
 * prints the terms with blanks to fill in by hand. QuotationSheet hands this definition and the
 * print-list data source to the print preview.
 */
#include "sales/QuotationSheet.h"

#include "reference/FormName.h"
#include "sales/QuotationListing.h"

namespace sales {

using report::Align;
using report::Band;
using report::Element;

namespace {

// The full printable width that every band lays out against.
constexpr qreal Width = reference::LetterWidth;

Band pageHeader(const reference::FirmTexts &firm)
{
    // The x position where the right-hand block (telephone, fax, Attn, page) starts. The address
    // label ends 2 units short of it, at right - 16 wide from x 14.
    const qreal right = 124;
    return Band{44,
                {
                    Element::label({0, 0, Width, 10}, firm.name + QStringLiteral("报价单")).sized(18).aligned(Align::Center),
                    Element::horizontalRule(0, 11.5, Width).thick(0.4),
                    Element::horizontalRule(0, 12.6, Width),
                    Element::label({0, 15, 14, 6}, QStringLiteral("地址：")),
                    Element::label({14, 15, right - 16, 6}, firm.address).shrunkToFit(),
                    Element::label({right, 15, 14, 6}, QStringLiteral("TEL：")),
                    Element::label({right + 14, 15, Width - right - 14, 6}, firm.telephone),
                    Element::label({right, 21, 14, 6}, QStringLiteral("FAX：")),
                    Element::label({right + 14, 21, Width - right - 14, 6}, firm.fax),
                    Element::field({0, 27, 70, 7}, QStringLiteral("cname")).sized(12).bold().shrunkToFit(),
                    Element::horizontalRule(0, 34, 70),
                    Element::label({72, 28, 16, 6}, QStringLiteral("台照")),
                    Element::field({0, 35, 70, 7}, QStringLiteral("bibie")).sized(12).bold().italic(),
                    Element::horizontalRule(0, 42, 70),
                    Element::label({72, 36, 16, 6}, QStringLiteral("币别")),
                    Element::label({right, 28, 14, 6}, QStringLiteral("Attn")).sized(12).bold().italic(),
                    Element::horizontalRule(right + 14, 34, Width - right - 14),
                    Element::label({right, 36, 14, 6}, QStringLiteral("页：")),
                    Element::pageNumber({right + 14, 36, 20, 6}),
                }};
}

// A frame 32 high inside a 34-high band. It holds three numbered terms with underscored blanks,
// and a handler line aligned to the right edge.
Band summary()
{
    return Band{34,
                {
                    Element::frame({0, 0, Width, 32}),
                    Element::label({3, 2, Width - 6, 6}, QStringLiteral("一、以上报价月结__________，票期__________天。")),
                    Element::label({3, 9, Width - 6, 6}, QStringLiteral("二、买方应提供海关登记手册给卖方向 海关办理核销手续。")),
                    Element::label({3, 16, Width - 6, 6}, QStringLiteral("三、此报价自_______年________月_________日执行。")),
                    Element::label({Width - 70, 24, 67, 6}, QStringLiteral("经手人：______________")).aligned(Align::Right),
                }};
}

} // namespace

// Widths are fixed at 70 for the item, 16 for the unit and 21 per price. The remark takes whatever
// is left of Width, so with four prices it gets Width - 170.
report::RuledTable quotationTable(const QString &item, const QString &unit, const QStringList &prices,
                                  const QString &remark)
{
    QList<report::Column> columns{{QStringLiteral("品名"), item, 70},
                                  {QStringLiteral("单位"), unit, 16, Align::Center}};
    // The w-th price takes the w-th width-class title, so prices may not outnumber widthClasses().
    for (int w = 0; w < prices.size(); ++w)
        columns.append({widthClasses()[w], prices[w], 21, Align::Right});
    columns.append({QStringLiteral("备注"), remark, Width - 70 - 16 - 21 * prices.size()});
    return report::RuledTable(columns);
}

// Takes the table's detail band and drops every field element whose text is empty. A column given
// an empty field name, such as the remark in definition(), therefore prints only its rules.
Band quotationDetail(const report::RuledTable &table, qreal height)
{
    Band band = table.detail(height);
    band.elements.erase(std::remove_if(band.elements.begin(), band.elements.end(),
                                       [](const Element &e) { return e.kind == Element::Kind::Field && e.text.isEmpty(); }),
                        band.elements.end());
    return band;
}

QuotationSheet::QuotationSheet(const report::DataSource &printList, const reference::FirmTexts &firm, QWidget *parent)
    : report::PrintPreview(definition(firm), printList, parent)
{
    // The object name comes from FormName, which ties the preview to the "TRepriceF" form name.
    setObjectName(reference::instanceName(FormName));
}

report::ReportDefinition QuotationSheet::definition(const reference::FirmTexts &firm)
{
    // The strings name the print-list columns the cells read: pname, unit and the four price
    // columns "36" to "60". The empty remark leaves that column without a field.
    const report::RuledTable table =
        quotationTable(QStringLiteral("pname"), QStringLiteral("unit"),
                       {QStringLiteral("36"), QStringLiteral("44"), QStringLiteral("54"), QStringLiteral("60")}, {});
    report::ReportDefinition d;
    d.name = QStringLiteral("客户报价单打印");
    d.paper = report::Paper::a4Portrait();
    d.margins = {10, 10, 10, 10};
    d.baseFont = {QStringLiteral("Arial"), 10};
    d.pageHeader = pageHeader(firm);
    // The titles sit in an 8-high header band at QuotationTitleSize points. Detail rows are 7
    // high.
    d.columnHeader = table.columnHeaderSized(8, QuotationTitleSize);
    d.detail = quotationDetail(table, 7);
    d.summary = summary();
    return d;
}

} // namespace sales
