#pragma once

#include "stock/MaterialFamily.h"

#include <QDate>
#include <QString>

#include <QVariant>
#include <QVector>

namespace db {
class Connection;
struct Table;
}

namespace stock {

// What was received and accepted, as texts, and when it was delivered.
struct Receipt {
    QString supplier;
    QString item;
    QString colour;
    QString specification;
    QString width;
    QString unit;
    QString pieces;
    QString quantity;
    QDate date;
};

// The receipt an inspection row (a row of a family's inspection table) records.
Receipt inspectedReceipt(const db::Table &inspection, const QVector<QVariant> &row);

// A typed quantity that moves stock, or an AppError naming the caption when
// it is not a number or lies beyond the sensible magnitude of ColumnValue.
double movedQuantity(const QString &caption, const QString &text);
// A key text as the stock row would hold it, so that a long text still finds
// the row it created. An entry field left empty is an empty text, not a
// missing value: a missing one would match no row.
QVariant storedKeyText(const db::Table &table, const QString &column, const QString &text);

// Stock intake: adds an accepted receipt to its family's stock row, or
// creates that row. The sum is made by the database inside one transaction
// that keeps other workstations from writing the stock table meanwhile, so two
// intakes of the same item at the same moment both count and leave one row.
class StockLedger {
public:
    enum class Outcome { AddedToRow, NewRow };

    explicit StockLedger(db::Connection &connection) : m_connection(connection) {}

    // Raises an AppError, writing nothing, when the pieces or the quantity is
    // not a number or lies beyond the sensible magnitude of ColumnValue, or
    // when the receipt is dated in a closed month (see db::ClosedMonths). An
    // empty pieces or quantity column of the stock row counts as 0. When several rows hold the item, the first in stored order takes
    // the receipt, so that the family's total grows by exactly what came in.
    Outcome intake(Family family, const Receipt &receipt);

private:
    db::Connection &m_connection;
};

} // namespace stock
