#pragma once

#include <QModelIndexList>
#include <QString>
#include <QVector>

class QAbstractItemModel;

namespace reference {

// The selected cells as text a spreadsheet pastes as cells: the rows that
// hold a selected cell, top down, each a line of the columns that hold one,
// in the order the grid shows its columns (sections, left to right), fields
// separated by tabs. A cell between selected ones that is not selected itself
// stays an empty field.
QString selectedCellsText(const QAbstractItemModel &model, const QModelIndexList &cells,
                          const QVector<int> &sections);

// The selected cells that hold numbers, counted and summed.
struct NumberSums {
    int count = 0;
    double sum = 0;
};
NumberSums numberSums(const QModelIndexList &cells);
// The status-bar text of the sums; empty when no number is selected.
QString numberSumsText(const NumberSums &sums);

} // namespace reference
