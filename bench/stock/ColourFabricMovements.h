#pragma once

// The colour-fabric books of the stock benchmarks on SQLite, written by the
// database itself: stock rows of 400 names, 10 colours and 5 specifications,
// and as many inspections as approved requisition lines spread evenly over
// the days from the first one on.

#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace bench {

// The item key of number k.
inline QString itemColumns(const QString &k)
{
    return QStringLiteral("'材料' || (%1 / 50), '颜色' || (%1 % 10), '0.' || ((%1 / 10) % 5) || 'MM', '54cm'").arg(k);
}

inline void fillColourFabric(db::Connection &connection, int stockRows, int movements, const QDate &firstDay, int days)
{
    const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ");
    connection.transaction([&] {
        connection.run(QStringLiteral("insert into yousekucun (pname, color, scale, b1, f_name, number) ")
                       + numbers.arg(stockRows - 1)
                       + QStringLiteral("select %1, '厂商', 0 from n").arg(itemColumns(QStringLiteral("i"))));
        const QString moment = QStringLiteral("date('%1', '+' || (i % %2) || ' days')")
                                   .arg(firstDay.toString(Qt::ISODate)).arg(days);
        connection.run(QStringLiteral("insert into youseyan (pname, color, scale, b1, yanshu, date) ")
                       + numbers.arg(movements - 1)
                       + QStringLiteral("select %1, i % 50 + 1, %2 from n")
                             .arg(itemColumns(QStringLiteral("(i * 7919 % %1)").arg(stockRows)), moment));
        connection.run(QStringLiteral("insert into linliaoshen (pname, color, scale, width, shinumber, date) ")
                       + numbers.arg(movements - 1)
                       + QStringLiteral("select %1, i % 20 + 1, %2 from n")
                             .arg(itemColumns(QStringLiteral("(i * 104729 % %1)").arg(stockRows)), moment));
    });
}

} // namespace bench
