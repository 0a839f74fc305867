/*
 * Closes and reopens months of the stock books in the database. close first refuses a month that
 * has not ended. Then, in one transaction, it locks every stock table that documents move and
 * checks through nextMonth that the month is still the next to close. It then stores each family's
 * item balances in yuejiecun through keepBalances, and records the closing in yuejie and the
 * change log. nextMonth follows the latest closed month, or else the month of the earliest
 * movement date across the stock-moving tables. reopen, under the same locks, deletes the latest
 * month's balances and its yuejie row, then runs the caller's record step in that transaction.
 */
#include "stock/StockMonthClosing.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/ClosedMonths.h"
#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/TextForms.h"
#include "stock/MaterialFamily.h"
#include "stock/MonthlyStockFigures.h"

#include <QSet>
#include <QSqlQuery>

namespace stock {

namespace {

// Rows written by one statement, kept prepared: few round trips to the
// server for the tens of thousands of items a month keeps, while SQLite's
// driver, which looks up every value's place by name, stays fast.
constexpr int RowsPerInsert = 25;

// Asks each stock-moving table for the minimum of its movement date column and keeps the smallest
// valid date among them. A table whose minimum does not convert to a valid date, such as an empty
// one, does not count. The result is an invalid date when no table gives a valid date.
QDate earliestMovement(db::Connection &connection)
{
    QDate earliest;
    for (const db::Table &table : db::Schema::tables()) {
        if (!table.movesStock())
            continue;
        QSqlQuery query = connection.run(QStringLiteral("select min(%1) from %2")
                                             .arg(table.movement.dateColumn, table.name));
        if (!query.next())
            continue;
        const QDate date = db::ColumnValue::fromStored(table.column(table.movement.dateColumn), query.value(0))
                               .toDateTime()
                               .date();
        if (date.isValid() && (!earliest.isValid() || date < earliest))
            earliest = date;
    }
    return earliest;
}

// Writes the rows in batches of at most RowsPerInsert, each batch one multi-row insert with seven
// placeholders per row. For example, 60 rows give statements of 25, 25 and 10 rows. Each row must
// hold exactly seven values, in the column order of the insert.
void insertBalances(db::Connection &connection, const QVector<QVariantList> &rows)
{
    for (int first = 0; first < rows.size(); first += RowsPerInsert) {
        const int count = std::min<int>(RowsPerInsert, rows.size() - first);
        QStringList marks;
        QVariantList values;
        for (int r = first; r < first + count; ++r) {
            marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
            // Appends the row's seven values flat, so they line up with the placeholders of its
            // mark.
            values << rows[r];
        }
        connection.runKept(QStringLiteral("insert into yuejiecun (yuefen, leibie, pname, width, scale, color, jieyu) values ")
                               + marks.join(QStringLiteral(", ")),
                           values);
    }
}

} // namespace

QVector<ClosedMonth> StockMonthClosing::closedMonths() const
{
    db::Query query(m_connection);
    query.add(QStringLiteral("select yuefen, jiezhangren, jiezhangshijian from yuejie order by yuefen"));
    query.open();
    const db::Column &at = db::Schema::table(QStringLiteral("yuejie")).column(QStringLiteral("jiezhangshijian"));
    QVector<ClosedMonth> months;
    while (query.next())
        months.append({query.value(0).toString(), query.value(1).toString(),
                       db::ColumnValue::fromStored(at, query.value(2)).toDateTime()});
    return months;
}

QString StockMonthClosing::nextMonth() const
{
    const QString latest = db::ClosedMonths::latest(m_connection);
    // The next month is the first day of the latest closed month plus one month, written back as a
    // month text.
    if (!latest.isEmpty())
        return db::ClosedMonths::monthOf(MonthlyStockFigures::firstDayOf(latest).addMonths(1));
    // With nothing closed yet, closing starts at the month of the earliest movement.
    const QDate earliest = earliestMovement(m_connection);
    return earliest.isValid() ? db::ClosedMonths::monthOf(earliest) : QString();
}

void StockMonthClosing::lockEveryStock()
{
    QStringList stocks;
    for (const db::Table &table : db::Schema::tables())
        if (table.movesStock() && !stocks.contains(table.movement.stockTable))
            stocks << table.movement.stockTable;
    // Always in the same order, so that two closings wait for each other
    // instead of locking each other out.
    stocks.sort();
    for (const QString &stock : stocks)
        m_connection.lockForWriting(stock);
}

// The month runs from its first day to the day before the next month's first day, so a month
// starting on 1 February ends on 28 or 29 February. Each kept row holds the month, the family's
// name, the item's four key texts and its closing figure.
int StockMonthClosing::keepBalances(const QString &month)
{
    const QDate first = MonthlyStockFigures::firstDayOf(month);
    const QDate last = first.addMonths(1).addDays(-1);
    QVector<QVariantList> rows;
    for (Family family : Families) {
        const FamilyTables &tables = tablesOf(family);
        for (const MonthlyStockRow &item : MonthlyStockFigures::itemFigures(m_connection, tables, first, last))
            rows.append({month, tables.name, item.pname, item.width, item.scale, item.color, item.closing});
    }
    insertBalances(m_connection, rows);
    return int(rows.size());
}

void StockMonthClosing::close(const QString &month, const QString &closedBy, const QDate &today)
{
    // A month may be closed only once its last day has passed. For a month starting on 1 March,
    // the first day plus one month is 1 April, so closing is refused while today is before 1
    // April.
    if (MonthlyStockFigures::firstDayOf(month).addMonths(1) > today)
        throw AppError(QStringLiteral("%1 还没有过完，不能结帐").arg(month));
    m_connection.transaction([&] {
        // Locking comes before the nextMonth check, so a workstation that closed the same month a
        // moment earlier is seen. The balances are then computed with no movement able to commit
        // in between.
        lockEveryStock();
        if (nextMonth() != month)
            throw AppError(QStringLiteral("%1 已由其他工作站结帐，或者不是下一个要结帐的月份，没有结帐").arg(month));
        const int kept = keepBalances(month);
        // The closing time is taken from the clock, not from the today argument.
        m_connection.run(QStringLiteral("insert into yuejie (yuefen, jiezhangren, jiezhangshijian) values (?, ?, ?)"),
                         {month, closedBy, db::ColumnValue::dateParameter(QDateTime::currentDateTime())});
        db::ChangeLog(m_connection)
            .note(QStringLiteral("yuejie"), month, db::ChangeAction::Added,
                  QStringLiteral("结帐：%1 的结存已保存，共 %2 项").arg(month).arg(kept));
    });
}

void StockMonthClosing::reopen(const QString &month, const std::function<void()> &record)
{
    m_connection.transaction([&] {
        lockEveryStock();
        // Only the latest closed month can be reopened, which keeps the closed months contiguous.
        if (db::ClosedMonths::latest(m_connection) != month)
            throw AppError(QStringLiteral("%1 不是最后一个已结帐的月份，没有反结帐").arg(month));
        m_connection.run(QStringLiteral("delete from yuejiecun where yuefen = ?"), {month});
        m_connection.run(QStringLiteral("delete from yuejie where yuefen = ?"), {month});
        // record runs after both deletes and inside the transaction, so its entry commits or rolls
        // back with them.
        if (record)
            record();
    });
}

} // namespace stock
