#pragma once

#include "stock/MaterialFamily.h"

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace stock {

// The table of a family's count sheets: one row per counted item.
QString stocktakingTable(Family family);

// Replaces the family's whole stock table by the count rows dated within the
// range (both days included), in their stored order: each becomes one stock
// row holding the book stock as its quantity and book stock × price as its
// amount (none without a price), with no supplier and no pieces. Emptying and
// refilling are one transaction: a count row whose values do not convert, or
// any other failure, raises an AppError that names the row and leaves the
// previous stock exactly in place. Returns the number of stock rows written.
int replaceStockByCounts(db::Connection &connection, Family family, const QDate &from, const QDate &to);

} // namespace stock
