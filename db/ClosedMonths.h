#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDate>
#include <QVariant>
#include <QVector>

namespace db {

// The closed months of the stock books (table yuejie, 月结). A document that
// moves stock (Table::movesStock) and is dated in a closed month or earlier
// is neither added, changed, deleted nor re-dated: the balances kept at the
// month's end stay what the stored documents give.
class ClosedMonths {
public:
    // A month as the program writes it: "2026-10".
    static QString monthOf(const QDate &date);
    // The latest closed month; empty while none is closed.
    static QString latest(Connection &connection);

    // Inside the transaction of a write to a table that moves stock: holds the
    // write lock of the stock it moves, the lock that month closing holds too,
    // so that a closing either counts this write or commits before the test;
    // then refuses with an AppError naming the month when one of the dates
    // the write touches (a row's stored and new dates) lies in a closed month.
    // A missing date lies in no month.
    static void refuseClosed(Connection &connection, const Table &movements, const QVector<QVariant> &dates);
};

} // namespace db
