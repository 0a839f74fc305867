#include "stock/MonthlyMovements.h"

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
// first month under the empty text. The database sums them by day, in the
// order of the index on date and quantity, so that it reads no record
// itself and needs no sort; the days are added up into months here.
QHash<QString, double> sumsByMonth(db::Connection &connection, const MovementTable &movements,
                                   const std::optional<StockItemKey> &item, const QVector<QDate> &months)
{
    db::Query query(connection);
    query.add(QStringLiteral("select date, sum(%1) from %2").arg(movements.quantity, movements.table));
    if (item) {
        query.add(QStringLiteral("where pname=:Q1 and %1=:Q2 and scale=:Q3 and color=:Q4 and date < :Q6")
                      .arg(movements.widthColumn));
        query.setParam(QStringLiteral("Q1"), item->pname);
        query.setParam(QStringLiteral("Q2"), item->width);
        query.setParam(QStringLiteral("Q3"), item->scale);
        query.setParam(QStringLiteral("Q4"), item->color);
    } else {
        query.add(QStringLiteral("where date >= :Q5 and date < :Q6"));
        query.setParam(QStringLiteral("Q5"), months.first());
    }
    query.add(QStringLiteral("group by date"));
    query.setParam(QStringLiteral("Q6"), months.last().addMonths(1));
    query.open();
    const QString first = monthText(months.first());
    QHash<QString, double> sums;
    while (query.next()) {
        // A date reads in the short-date form, year and month first.
        const QString month = query.valueText(0).left(7);
        sums[month < first ? QString() : month] += query.value(1).toDouble();
    }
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
