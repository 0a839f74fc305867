#pragma once

#include "stock/MaterialFamily.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace stock {

// The item key of a stock row as receipts and issues are matched to it: item
// name, width, specification and colour (the supplier does not count).
struct StockItemKey {
    QString pname;
    QString width;
    QString scale;
    QString color;
};

// What entered and left stock in one month.
struct MonthMovement {
    QDate month;            // the month's first day
    double received = 0;    // accepted quantities of the inspections
    double issued = 0;      // issued quantities of the approved requisition lines
};

// The months of one stock row, with the balance it had before the first.
struct ItemMovements {
    double opening = 0;
    QVector<MonthMovement> months;

    // The balance at the end of each month: the opening balance plus every
    // month's receipts less its issues up to and including that month.
    QVector<double> closingBalances() const;
};

// Receipts and issues per month over the twelve months up to a day, summed
// and grouped by month in the database from the movement records (as the
// monthly stock report counts them, never from the stock quantities). A month
// without movement is there with zeros.
class MonthlyMovements {
public:
    // The first days of the twelve months that end with the day's month, oldest first.
    static QVector<QDate> lastTwelveMonths(const QDate &day);

    // Every movement of the family, whatever its item.
    static QVector<MonthMovement> ofFamily(db::Connection &connection, const FamilyTables &family, const QDate &day);
    // The movements of one item, with its balance before the first month.
    static ItemMovements ofItem(db::Connection &connection, const FamilyTables &family, const StockItemKey &item,
                                const QDate &day);
};

} // namespace stock
