#pragma once

class QTableView;

namespace sales {

// The grid of a quotation detail list or price comparison: its price column
// (单价, the last one), text and title, drawn in red.
void showPricesInRed(QTableView *grid);
// After each query: every column ten characters wide.
void sizeListingColumns(QTableView *grid);

} // namespace sales
