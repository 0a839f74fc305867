/*
 * Defines the two settlement registers and the row filters, state update and open-amount query
 * built on them. The filters compose: openOf narrows allOf by the open state, and allOf narrows
 * datedIn by partner. markSettled turns the allOf filter into SQL with its parameters and updates
 * the state column under a write lock in one transaction.
 */
#include "accounts/SettlementBook.h"

#include "db/ChangeLog.h"
#include "db/Connection.h"
#include "db/OperatorRights.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"


namespace accounts {

namespace {

const QString DateColumn = QStringLiteral("date");
const QString StateColumn = QStringLiteral("state");

} // namespace

const SettlementBook &SettlementBook::receivables()
{
    // Kept in a function static because the windows hold the book by reference for their whole
    // life.
    static const SettlementBook book{QStringLiteral("yingshou"), QStringLiteral("cname"), QStringLiteral("未收款"),
                                     QStringLiteral("已收款")};
    return book;
}

const SettlementBook &SettlementBook::payables()
{
    static const SettlementBook book{QStringLiteral("yingfu"), QStringLiteral("fname"), QStringLiteral("未付款"),
                                     QStringLiteral("已付款")};
    return book;
}

db::RowFilter SettlementBook::openOf(const QString &partnerName, const QDate &from, const QDate &to) const
{
    return allOf(partnerName, from, to) && db::RowFilter::equals(StateColumn, open);
}

db::RowFilter SettlementBook::datedIn(const QDate &from, const QDate &to) const
{
    return db::RowFilter::dateBetween(DateColumn, from, to);
}

db::RowFilter SettlementBook::allOf(const QString &partnerName, const QDate &from, const QDate &to) const
{
    return db::RowFilter::equals(partner, partnerName) && datedIn(from, to);
}

// The period holds whole days: a settlement dated on its last day is marked
// whatever time of day its date carries, on either engine.
int SettlementBook::markSettled(db::Connection &connection, const QString &partnerName, const QDate &from,
                                const QDate &to) const
{
    const db::Table &t = db::Schema::table(table);
    QVariantList params;
    const QString where = allOf(partnerName, from, to).sql(t, params);
    int marked = 0;
    connection.transaction([&] {
        // The right is checked inside the transaction, before the table is locked and updated.
        db::OperatorRights(connection).require(db::Need::Change);
        connection.lockForWriting(table);
        marked = db::ChangeLog(connection).update(
            t, db::SqlDialect::quoted(StateColumn) + QStringLiteral(" = ?"), {settled}, where, params);
    });
    return marked;
}

QVector<OpenAmount> SettlementBook::largestOpen(db::Connection &connection, int count) const
{
    const QString amount = QStringLiteral("sum(coalesce(yingshou, 0) - coalesce(shishou, 0))");
    // Groups by partner and orders by the sum descending, breaking ties by partner name; for
    // example, rows due 100 paid 30 and due 50 paid null give 120.
    QSqlQuery query = connection.run(
        QStringLiteral("select %1, %2 from %3 where %4 = ? group by %1 having %2 > 0 order by 2 desc, 1 limit ?")
            .arg(db::SqlDialect::quoted(partner), amount, db::SqlDialect::quoted(table),
                 db::SqlDialect::quoted(StateColumn)),
        {open, count});
    QVector<OpenAmount> amounts;
    while (query.next())
        amounts.append({query.value(0).toString(), query.value(1).toDouble()});
    return amounts;
}

} // namespace accounts
