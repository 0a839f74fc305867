/*
 * Builds the header and detail bands of a ruled grid. Each x position is the sum of the widths of
 * the columns to its left, worked out anew by left() on every call. ruledBand puts a vertical rule
 * on every column boundary and one along the bottom. columnHeader adds the top rule and the
 * titles, and detail adds a field for each column.
 */
#include "report/RuledTable.h"

namespace report {

RuledTable::RuledTable(const QList<Column> &columns)
    : m_columns(columns)
{
}

qreal RuledTable::width() const
{
    return left(int(m_columns.size()));
}

qreal RuledTable::left(int column) const
{
    qreal x = 0;
    for (int index = 0; index < column; ++index)
        x += m_columns.at(index).width;
    return x;
}

namespace {

// Where spans overlap, the first one listed that covers the column wins.
const SpanningTitle *spanOf(const QList<SpanningTitle> &spans, int column)
{
    for (const SpanningTitle &span : spans) {
        if (column >= span.firstColumn && column < span.firstColumn + span.columnCount)
            return &span;
    }
    return nullptr;
}

// A rule between two columns of one span stands in the lower half only.
bool splitsSpan(const QList<SpanningTitle> &spans, int boundary)
{
    // Example: a span from column 2 over 3 columns covers 2 to 4. Boundaries 3 and 4 start at half
    // height, while 2 and 5, its outer edges, run the full height.
    const SpanningTitle *span = spanOf(spans, boundary);
    return span && boundary > span->firstColumn;
}

Element headerTitle(const QRectF &box, const QString &title)
{
    return Element::label(box, title).aligned(Align::Center).clipped();
}

}

Band RuledTable::columnHeader(qreal height) const
{
    return columnHeader(height, {});
}

Band RuledTable::columnHeader(qreal height, const QList<SpanningTitle> &spans) const
{
    const qreal half = height / 2;
    Band band = ruledBand(height, spans);
    band.elements.append(Element::horizontalRule(0, 0, width()));
    for (const SpanningTitle &span : spans) {
        const qreal spanLeft = left(span.firstColumn);
        const qreal spanWidth = left(span.firstColumn + span.columnCount) - spanLeft;
        band.elements.append(headerTitle(QRectF(spanLeft, 0, spanWidth, half), span.title));
        // This rule divides the spanning title from the column titles below it.
        band.elements.append(Element::horizontalRule(spanLeft, half, spanWidth));
    }
    for (int index = 0; index < m_columns.size(); ++index) {
        const Column &column = m_columns.at(index);
        const QRectF box = spanOf(spans, index) ? QRectF(left(index), half, column.width, half)
                                                : QRectF(left(index), 0, column.width, height);
        band.elements.append(headerTitle(box, column.title));
    }
    return band;
}

Band RuledTable::columnHeaderSized(qreal height, qreal titleSize) const
{
    Band band = columnHeader(height);
    // Only labels change size and rules keep theirs; no spans are used here.
    for (Element &e : band.elements)
        if (e.kind == Element::Kind::Label)
            e = e.sized(titleSize);
    return band;
}

Band RuledTable::detail(qreal height) const
{
    Band band = ruledBand(height);
    for (int index = 0; index < m_columns.size(); ++index) {
        const Column &column = m_columns.at(index);
        // Each cell shows its column's field through the column's mask, shrunk to fit and clipped
        // to the cell.
        band.elements.append(Element::field(QRectF(left(index), 0, column.width, height), column.field)
                                 .masked(column.mask)
                                 .aligned(column.align)
                                 .shrunkToFit()
                                 .clipped());
    }
    return band;
}

Band RuledTable::ruledBand(qreal height, const QList<SpanningTitle> &spans) const
{
    Band band{height, {}};
    // The loop runs up to and including columns.size(), so both outer edges get a rule: n columns,
    // n + 1 rules.
    for (int index = 0; index <= m_columns.size(); ++index) {
        const qreal top = splitsSpan(spans, index) ? height / 2 : 0;
        band.elements.append(Element::verticalRule(left(index), top, height - top));
    }
    // Only the header adds a top rule, so a detail band has the bottom one alone.
    band.elements.append(Element::horizontalRule(0, height, width()));
    return band;
}

}
