#include "stock/MonthlyMovements.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QHash>
#include <optional>

namespace stock {

namespace {

// The month text "yyyy-MM" that the database groups by.
QString monthText(const QDate &month)
{
    return month.toString(QStringLiteral("yyyy-MM"));
}

// The same text of a record's date as the engine writes it: SQLite keeps a
// date as text that begins with its year and month.
QString monthOfDate(db::Engine engine)
{
    if (engine == db::Engine::PostgreSQL)
        return QStringLiteral("to_char(date, 'YYYY-MM')");
    return QStringLiteral("substr(date, 1, 7)");
}

// The movement records of one table that a chart counts.
struct MovementTable {
    QString table;
    QString quantity;
    QString widthColumn;
};

MovementTable receiptsOf(const FamilyTables &family)
{
    return {family.inspection, QStringLiteral("yanshu"), QStringLiteral("b1")};
}

MovementTable issuesOf(const FamilyTables &family)
{
    return {family.issues, QStringLiteral("shinumber"), QStringLiteral("width")};
}

// The table's quantities by month text from the first month up to the end of
// the last; with an item, only its records, and the sum of those before the
// first month under the empty text.
QHash<QString, double> sumsByMonth(db::Connection &connection, const MovementTable &movements,
                                   const std::optional<StockItemKey> &item, const QVector<QDate> &months)
{
    const QString month = monthOfDate(connection.engine());
    db::Query query(connection);
    if (item) {
        query.add(QStringLiteral("select case when date < :Q5 then '' else %1 end, sum(%2) from %3")
                      .arg(month, movements.quantity, movements.table));
        query.add(QStringLiteral("where pname=:Q1 and %1=:Q2 and scale=:Q3 and color=:Q4 and date < :Q6")
                      .arg(movements.widthColumn));
        query.setParam(QStringLiteral("Q1"), item->pname);
        query.setParam(QStringLiteral("Q2"), item->width);
        query.setParam(QStringLiteral("Q3"), item->scale);
        query.setParam(QStringLiteral("Q4"), item->color);
    } else {
        query.add(QStringLiteral("select %1, sum(%2) from %3").arg(month, movements.quantity, movements.table));
        query.add(QStringLiteral("where date >= :Q5 and date < :Q6"));
    }
    query.add(QStringLiteral("group by 1"));
    query.setParam(QStringLiteral("Q5"), months.first());
    query.setParam(QStringLiteral("Q6"), months.last().addMonths(1));
    query.open();
    QHash<QString, double> sums;
    while (query.next())
        sums.insert(query.valueText(0), query.value(1).toDouble());
    return sums;
}

QVector<MonthMovement> monthsOf(const QVector<QDate> &months, const QHash<QString, double> &receipts,
                                const QHash<QString, double> &issues)
{
    QVector<MonthMovement> result;
    for (const QDate &month : months)
        result.append({month, receipts.value(monthText(month)), issues.value(monthText(month))});
    return result;
}

} // namespace

QVector<double> ItemMovements::closingBalances() const
{
    QVector<double> balances;
    double balance = opening;
    for (const MonthMovement &m : months) {
        balance += m.received - m.issued;
        balances.append(balance);
    }
    return balances;
}

QVector<QDate> MonthlyMovements::lastTwelveMonths(const QDate &day)
{
    const QDate last(day.year(), day.month(), 1);
    QVector<QDate> months;
    for (int back = 11; back >= 0; --back)
        months.append(last.addMonths(-back));
    return months;
}

QVector<MonthMovement> MonthlyMovements::ofFamily(db::Connection &connection, const FamilyTables &family,
                                                  const QDate &day)
{
    const QVector<QDate> months = lastTwelveMonths(day);
    return monthsOf(months, sumsByMonth(connection, receiptsOf(family), std::nullopt, months),
                    sumsByMonth(connection, issuesOf(family), std::nullopt, months));
}

ItemMovements MonthlyMovements::ofItem(db::Connection &connection, const FamilyTables &family,
                                       const StockItemKey &item, const QDate &day)
{
    const QVector<QDate> months = lastTwelveMonths(day);
    const QHash<QString, double> receipts = sumsByMonth(connection, receiptsOf(family), item, months);
    const QHash<QString, double> issues = sumsByMonth(connection, issuesOf(family), item, months);
    return {receipts.value(QString()) - issues.value(QString()), monthsOf(months, receipts, issues)};
}

} // namespace stock
