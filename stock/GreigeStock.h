#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
struct Table;
}

namespace stock {

// One movement of greige fabric, as typed: what, how much and when; the
// supplier it went to for an issue.
struct GreigeMovement {
    QString item;
    QString specification;
    QString quantity;
    QDate date;
    QString supplier;
};

// The greige-fabric stock (table peicun), one row per item name and
// specification. Each change is made by the database in place, inside one
// transaction that keeps other workstations from writing the stock meanwhile,
// so that two workstations moving the same item at the same moment both count.
class GreigeStock {
public:
    enum class Outcome { AddedToRow, NewRow };

    explicit GreigeStock(db::Connection &connection) : m_connection(connection) {}

    // Adds a receipt's quantity to its stock row, or creates the row with the
    // receipt's date. Raises an AppError, writing nothing, when the quantity
    // is not a number or the receipt is dated in a closed month. Where
    // several rows hold the item, the first in stored order takes the receipt.
    Outcome receive(const GreigeMovement &receipt);
    // Appends the issue row and takes its quantity out of stock, both or
    // neither. An item and specification without a stock row, a quantity
    // that is not a number or a date in a closed month raises an AppError and
    // stores nothing. The stock may go below zero.
    void issue(const GreigeMovement &issue);

private:
    // Adds the amount to the item's first stock row; false when it has none.
    // A movement dated in a closed month is refused (see db::ClosedMonths).
    bool addToRow(const db::Table &movements, const GreigeMovement &movement, double amount);

    db::Connection &m_connection;
};

} // namespace stock
