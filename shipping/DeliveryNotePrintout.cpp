/*
 * Lays out the delivery-note report and hands it to PrintPreview with the shipping-note lines as
 * data. definition puts together a page header with the firm title, customer and date, a ruled
 * table of the lines, the three-line remark as the summary and a footer of signature captions.
 * Every x position is measured within PrintableWidth, the paper width less both side margins.
 */
#include "shipping/DeliveryNotePrintout.h"

#include "reference/DataSetSource.h"
#include "reference/FormName.h"
#include "reference/Letterhead.h"
#include "report/RuledTable.h"

namespace shipping {

namespace {

using report::Align;
using report::Band;
using report::Element;

const report::Paper NotePaper{215.9, 130};
const QMarginsF NoteMargins{10, 5, 10, 10};
// 215.9 less the left and right margins of 10 each gives 195.9, which the seven table columns fill
// exactly (30 + 46 + 22 + 16 + 22 + 33.9 + 26).
constexpr qreal PrintableWidth = 215.9 - 20;

report::RuledTable noteTable()
{
    // Each column gives its header, the data-set column it prints and its width; 单价 has no data
    // column, so its cells stay blank.
    return report::RuledTable({
        {QStringLiteral("鞋型编号"), QStringLiteral("ordno"), 30, Align::Center},
        {QStringLiteral("品名及规格"), QStringLiteral("pname"), 46},
        {QStringLiteral("码   数"), QStringLiteral("number"), 22, Align::Right},
        {QStringLiteral("支数"), QStringLiteral("scale"), 16, Align::Center},
        {QStringLiteral("重   量"), QStringLiteral("weight"), 22, Align::Right},
        {QStringLiteral("代 料 名 称"), QStringLiteral("dnane"), 33.9, Align::Center},
        {QStringLiteral("单  价"), QString(), 26, Align::Right},
    });
}

Band pageHeader()
{
    // The date label starts at 195.9 − 52 = 143.9 and the date at 155.9, so the 40-wide date ends
    // flush with the printable width.
    return Band{30,
                {
                    Element::label({0, 0, PrintableWidth, 8}, reference::FirmTitle).sized(14).bold().aligned(Align::Center),
                    Element::label({0, 9, PrintableWidth, 10}, QStringLiteral("送 货 单"))
                        .sized(18).bold().underlined().aligned(Align::Center),
                    Element::label({0, 22, 22, 6}, QStringLiteral("客户名称：")),
                    Element::field({22, 22, 90, 6}, QStringLiteral("cname")).shrunkToFit(),
                    Element::label({PrintableWidth - 52, 22, 12, 6}, QStringLiteral("日期：")),
                    Element::printDate({PrintableWidth - 40, 22, 40, 6}),
                }};
}

// The conditions of delivery, in three lines beside "备" over "注".
Band remark()
{
    const QStringList lines{
        QStringLiteral("贵司收到货品时，请贵司应即验收。若品质、码数、重量有异时，烦请在三日内将货退回，"),
        QStringLiteral("或书面通知我司派员会检;若逾期通知 或经贵司染整、裁剪或其它加工行为，即认为贵司同意其品"),
        QStringLiteral("质、码数、重量等，日后不得异议。"),
    };
    Band band{18,
              {
                  Element::frame({0, 0, PrintableWidth, 16}),
                  Element::verticalRule(10, 0, 16),
                  Element::label({0, 2, 10, 6}, QStringLiteral("备")).aligned(Align::Center),
                  Element::label({0, 8, 10, 6}, QStringLiteral("注")).aligned(Align::Center),
              }};
    // Lines start at y = 1, 6 and 11, each 5 high, so the third ends at 16 with the frame; x = 12
    // clears the rule at 10, and the width 181.9 stops 2 short of the frame's right edge.
    for (int i = 0; i < lines.size(); ++i)
        band.elements << Element::label({12, 1 + 5.0 * i, PrintableWidth - 14, 5}, lines[i]).sized(8.5).shrunkToFit();
    return band;
}

Band pageFooter()
{
    const QStringList captions{QStringLiteral("经理："), QStringLiteral("理货："), QStringLiteral("警卫："),
                               QStringLiteral("承运人："), QStringLiteral("收货人：")};
    Band band{10, {Element::horizontalRule(0, 1, PrintableWidth)}};
    // Five captions share the width evenly: 195.9 / 5 = 39.18 each.
    const qreal step = PrintableWidth / captions.size();
    for (int i = 0; i < captions.size(); ++i)
        band.elements << Element::label({step * i, 3, step, 6}, captions[i]);
    return band;
}

} // namespace

DeliveryNotePrintout::DeliveryNotePrintout(const db::TableDataSet &lines, QWidget *parent)
    : report::PrintPreview(definition(), reference::DataSetSource(lines), parent)
{
    setObjectName(reference::instanceName(FormName));
}

report::ReportDefinition DeliveryNotePrintout::definition()
{
    const report::RuledTable table = noteTable();
    report::ReportDefinition d;
    d.name = QStringLiteral("送货单");
    d.paper = NotePaper;
    d.margins = NoteMargins;
    d.baseFont = {QStringLiteral("宋体"), 10};
    d.pageHeader = pageHeader();
    // A column header 12 high that also carries the grouped caption 数量; detail rows are 7 high.
    d.columnHeader = table.columnHeader(12, {{QStringLiteral("数        量"), 2, 3}});
    d.detail = table.detail(7);
    d.summary = remark();
    d.pageFooter = pageFooter();
    return d;
}

} // namespace shipping
