#pragma once

#include "stock/MonthlyMovements.h"

class QChart;

namespace stock {

// The stock row's receipts and issues of each month as bars, its balance at
// each month's end as a line.
QChart *itemMovementChart(const StockItemKey &item, const ItemMovements &movements);
// The family's receipts and issues of each month as bars.
QChart *familyMovementChart(Family family, const QVector<MonthMovement> &months);

} // namespace stock
