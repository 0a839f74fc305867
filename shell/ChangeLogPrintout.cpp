/*
 * Defines the A4 landscape printout of the change log and hands it, with the rows, to
 * PrintPreview. It has three bands: a letterhead page header with print date and page number, a
 * column header, and a one-line detail. Columns run left to right by ColumnWidth, one per entry of
 * ChangeLogTitles. Each title both labels its column and names the field that the detail line
 * shows.
 */
#include "shell/ChangeLogPrintout.h"

#include "reference/Letterhead.h"
#include "shell/ChangeLogSearch.h"

namespace shell {

namespace {

using report::Band;
using report::Element;

// A4 landscape within the firm's margins.
constexpr qreal Width = 277;
constexpr qreal LineHeight = 5.5;
// The columns' widths in millimetres, in the order of the grid's titles.
constexpr qreal ColumnWidth[] = {34, 20, 26, 30, 12, 20, 18, 117};

// Sums the widths before the column. Column 2 starts at 34 + 20 = 54 and is 26 - 1 = 25 wide,
// leaving a 1 mm gap to the next column.
QRectF cell(int column, qreal top = 0)
{
    qreal left = 0;
    for (int c = 0; c < column; ++c)
        left += ColumnWidth[c];
    return {left, top, ColumnWidth[column] - 1, LineHeight};
}

Band pageHeader()
{
    reference::Letterhead head{QStringLiteral("操 作 日 志")};
    head.width = Width;
    // A 26 mm header; the date and page items sit on one line at 19 mm, placed back from Width so
    // the page number ends at the right edge.
    return reference::letterheadBand(head, 26,
                                     {
                                         Element::label({Width - 100, 19, 24, LineHeight}, QStringLiteral("印表日期：")),
                                         Element::printDate({Width - 76, 19, 30, LineHeight}),
                                         Element::label({Width - 36, 19, 14, LineHeight}, QStringLiteral("页次：")),
                                         Element::pageNumber({Width - 22, 19, 22, LineHeight}),
                                     });
}

Band columnHeader()
{
    // Rules at 0.5 and 7.5 mm frame the titles, which start at 1.5 mm within the 8 mm band.
    Band band{8, {Element::horizontalRule(0, 0.5, Width), Element::horizontalRule(0, 7.5, Width)}};
    for (int c = 0; c < ChangeLogTitles.size(); ++c)
        band.elements.append(Element::label(cell(c, 1.5), ChangeLogTitles[c]).bold());
    return band;
}

Band detail()
{
    Band band{LineHeight, {}};
    for (int c = 0; c < ChangeLogTitles.size(); ++c)
        band.elements.append(Element::field(cell(c), ChangeLogTitles[c]).clipped());
    return band;
}

} // namespace

ChangeLogPrintout::ChangeLogPrintout(const report::DataSource &rows, QWidget *parent, const QDate &printDate)
    : report::PrintPreview(definition(), rows, parent, printDate)
{
    setObjectName(QStringLiteral("ReRiZhiF"));
}

report::ReportDefinition ChangeLogPrintout::definition()
{
    report::ReportDefinition d;
    d.name = QStringLiteral("操作日志");
    d.paper = report::Paper::a4Landscape();
    d.margins = reference::LetterMargins;
    d.baseFont = {QStringLiteral("宋体"), 9};
    d.pageHeader = pageHeader();
    d.columnHeader = columnHeader();
    d.detail = detail();
    return d;
}

} // namespace shell
