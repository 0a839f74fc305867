/*
 * Records greige fabric receipts and issues against the peicun stock rows. Both receive and issue
 * parse the typed quantity first, then run one connection transaction that calls addToRow.
 * addToRow checks operator rights and closed months, then has the database add the amount to one
 * matching stock row. When no row matched, receive inserts a new stock row. When no row matched,
 * issue throws AppError before writing its issue record.
 */
#include "stock/GreigeStock.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/ClosedMonths.h"
#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/OperatorRights.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"
#include "stock/StockLedger.h"


namespace stock {

namespace {

// Table names used as they stand. Receipts only names the table a receipt's date is checked
// against for closed months.
const QString Receipts = QStringLiteral("peijin");
const QString Stock = QStringLiteral("peicun");
const QString Issues = QStringLiteral("peichu");

// Turns the date into short-date text, then into the stored form of the table's date column.
QVariant storedDate(const db::Table &table, const QDate &date)
{
    return db::ColumnValue::toStored(table.column(QStringLiteral("date")), db::shortDate(date));
}

} // namespace

bool GreigeStock::addToRow(const db::Table &movements, const GreigeMovement &movement, double amount)
{
    const db::Table &table = db::Schema::table(Stock);
    const QString rowid = db::SqlDialect::rowIdColumn();
    // Rights are checked before the closed-month test and before any write.
    db::OperatorRights(m_connection).require(db::Need::Use);
    // The month is tested against the movement table passed in, so a receipt is tested against
    // peijin and an issue against peichu.
    db::ClosedMonths::refuseClosed(m_connection, movements, {movement.date});
    // coalesce counts a null number as zero. The subselect picks the smallest rowid among rows
    // with this pname and scale, so only one row changes even when several match. An update count
    // above zero means a row existed.
    return db::ChangeLog(m_connection)
               .update(table, QStringLiteral("number = coalesce(number, 0) + ?"), {amount},
                       QStringLiteral("%1 = (select min(%1) from peicun where pname = ? and scale = ?)").arg(rowid),
                       {storedKeyText(table, QStringLiteral("pname"), movement.item),
                        storedKeyText(table, QStringLiteral("scale"), movement.specification)})
        > 0;
}

GreigeStock::Outcome GreigeStock::receive(const GreigeMovement &receipt)
{
    // Parsed before the transaction opens, so a bad quantity fails with nothing started.
    const double quantity = movedQuantity(QStringLiteral("进料数量"), receipt.quantity);
    const db::Table &table = db::Schema::table(Stock);
    // Stays AddedToRow unless addToRow finds no row.
    Outcome outcome = Outcome::AddedToRow;
    m_connection.transaction([&] {
        if (addToRow(db::Schema::table(Receipts), receipt, quantity))
            return;
        outcome = Outcome::NewRow;
        // The new row starts at the received quantity and carries the receipt's date.
        db::ChangeLog(m_connection)
            .insert(table, {QStringLiteral("pname"), QStringLiteral("scale"), QStringLiteral("number"), QStringLiteral("date")},
                    {storedKeyText(table, QStringLiteral("pname"), receipt.item),
                     storedKeyText(table, QStringLiteral("scale"), receipt.specification), quantity,
                     storedDate(table, receipt.date)});
    });
    return outcome;
}

void GreigeStock::issue(const GreigeMovement &issue)
{
    const double quantity = movedQuantity(QStringLiteral("发料数量"), issue.quantity);
    const db::Table &table = db::Schema::table(Issues);
    // The issue record is built from trimmed texts before the transaction, so a conversion failure
    // stops it before any write.
    const QVariantList row{
        db::ColumnValue::toStored(table.column(QStringLiteral("pname")), issue.item.trimmed()),
        db::ColumnValue::toStored(table.column(QStringLiteral("scale")), issue.specification.trimmed()),
        db::ColumnValue::toStored(table.column(QStringLiteral("facname")), issue.supplier.trimmed()),
        quantity, storedDate(table, issue.date)};
    m_connection.transaction([&] {
        // Negative amount. Nothing checks the row's balance, so stock may go below zero.
        if (!addToRow(table, issue, -quantity))
            throw AppError(QStringLiteral("胚布库存中没有品名“%1”、规格“%2”的胚布，此次发料没有记录。")
                               .arg(issue.item.trimmed(), issue.specification.trimmed()));
        // Inserted only after the stock row took the quantity.
        db::ChangeLog(m_connection)
            .insert(table,
                    {QStringLiteral("pname"), QStringLiteral("scale"), QStringLiteral("facname"), QStringLiteral("number"),
                     QStringLiteral("date")},
                    row);
    });
}

} // namespace stock
