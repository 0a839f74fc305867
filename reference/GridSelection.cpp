/*
 * Turns a grid's selected cells into text to paste and into a count and sum of the numbers among
 * them. selectedCellsText lays the selection out as a tab-separated block over only the rows and
 * shown columns that hold a selected cell. numberSums reads each cell's number from its value
 * role, or parses the display text when that role is empty. numberSumsText formats the result for
 * the status bar.
 */
#include "reference/GridSelection.h"

#include "db/GridSource.h"
#include "db/TextForms.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace reference {

namespace {

// A tab or a line break inside a cell would split it into further cells.
QString fieldText(const QModelIndex &cell)
{
    QString text = cell.data(Qt::DisplayRole).toString();
    // Each tab, line feed or carriage return becomes a space, so a cell holding "a", a tab and "b"
    // copies as "a b" in one field.
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

// A grid over the database tells its numbers by their value; a grid of
// computed texts by the text.
std::optional<double> numberIn(const QModelIndex &cell)
{
    const QVariant value = cell.data(db::ValueRole);
    // An invalid value role marks a computed-text grid, whose display text is parsed; a valid
    // value that is not a number (a date, a text) counts as no number at all.
    if (!value.isValid())
        return db::parseNumber(cell.data(Qt::DisplayRole).toString());
    if (db::isNumber(value))
        return value.toDouble();
    return std::nullopt;
}

} // namespace

QString selectedCellsText(const QAbstractItemModel &model, const QModelIndexList &cells, const QVector<int> &sections)
{
    // Sets drop duplicate indexes, so a cell listed twice in the selection is still one field.
    QSet<int> rowSet;
    QSet<int> columnSet;
    QSet<QPair<int, int>> selected;
    for (const QModelIndex &cell : cells) {
        rowSet.insert(cell.row());
        columnSet.insert(cell.column());
        selected.insert({cell.row(), cell.column()});
    }
    QVector<int> rows(rowSet.begin(), rowSet.end());
    // Rows come out top down whatever order the cells were selected in.
    std::sort(rows.begin(), rows.end());
    QVector<int> columns;
    // Columns follow the on-screen order in sections; a selected column missing from sections (a
    // hidden one) is left out. Example: sections {2, 0, 1} with columns 0 and 2 selected gives
    // column 2, then 0.
    for (int section : sections)
        if (columnSet.contains(section))
            columns << section;
    QStringList lines;
    for (int row : rows) {
        QStringList fields;
        for (int column : columns)
            fields << (selected.contains({row, column}) ? fieldText(model.index(row, column)) : QString());
        lines << fields.join(QLatin1Char('\t'));
    }
    // Every line, the last one too, ends in a line break; a selection with no cells gives an empty
    // text rather than a lone break.
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

NumberSums numberSums(const QModelIndexList &cells)
{
    NumberSums sums;
    for (const QModelIndex &cell : cells) {
        if (const std::optional<double> number = numberIn(cell)) {
            ++sums.count;
            sums.sum += *number;
        }
    }
    return sums;
}

QString numberSumsText(const NumberSums &sums)
{
    if (sums.count == 0)
        return {};
    return QStringLiteral("计数：%1    求和：%2").arg(sums.count).arg(db::plainNumber(sums.sum));
}

} // namespace reference
