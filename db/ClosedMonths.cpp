/*
 * Refuses writes to stock-moving documents dated in or before the latest closed month, comparing
 * months as yyyy-MM texts.
 */
#include "db/ClosedMonths.h"

#include "db/AppError.h"
#include "db/ColumnValue.h"

namespace db {

QString ClosedMonths::monthOf(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM"));
}

QString ClosedMonths::latest(Connection &connection)
{
    // Over an empty yuejie, max yields one null value whose text is empty, so latest() reports no
    // closed month.
    return connection.runKept(QStringLiteral("select max(yuefen) from yuejie")).first().first().toString();
}

void ClosedMonths::refuseClosed(Connection &connection, const Table &movements, const QVector<QVariant> &dates)
{
    connection.lockForWriting(movements.movement.stockTable);
    const QString closed = latest(connection);
    if (closed.isEmpty())
        return;
    const Column &dateColumn = movements.column(movements.movement.dateColumn);
    for (const QVariant &value : dates) {
        const QDate date = ColumnValue::fromStored(dateColumn, value).toDateTime().date();
        // Zero-padded yyyy-MM texts sort like the calendar, so "2026-09" <= "2026-10" holds; a
        // date in the closed month itself is refused too.
        if (date.isValid() && monthOf(date) <= closed)
            throw AppError(QStringLiteral("%1 已结帐，不能新增、修改或删除该月的单据").arg(monthOf(date)));
    }
}

} // namespace db
