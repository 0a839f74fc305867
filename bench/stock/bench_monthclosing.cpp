// Month closing over ten years of stock history: 10,000 stock rows in each
// material family (20,000 items), 1,200,000 inspections and 1,200,000
// approved requisition lines in each (2,400,000 receipts and 2,400,000
// issues), dated evenly from January ten years back through today. Times the
// monthly report of the current month, each family's on its own as the
// report window computes it, from the whole history; the closing of
// 118 months one after the other, the closing of the 119th, the report of the
// current month again from the kept balances, and the reopening of the 119th
// month; then checks that both reports give every stock row the same figures.
//
// Usage: bench_monthclosing [DATABASE-URL [stock rows per family [movements per table]]]
// (default: a new SQLite file)

#include "db/ClosedMonths.h"
#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "db/TextForms.h"
#include "stock/MonthlyStockFigures.h"
#include "stock/StockMonthClosing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

int StockRows = 10000;
int Movements = 1200000;
const QDate Today = QDate::currentDate();
const QDate FirstDay(Today.year() - 9, 1, 1);

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The item key of number k: 200 names, 10 colours, 5 specifications.
QString itemColumns(const QString &k)
{
    return QStringLiteral("'材料' || (%1 / 50), '颜色' || (%1 % 10), '0.' || ((%1 / 10) % 5) || 'MM', '54cm'").arg(k);
}

void fill(db::Connection &connection)
{
    const bool postgresql = connection.engine() == db::Engine::PostgreSQL;
    const QString numbers = postgresql ? QStringLiteral("select i from generate_series(0::bigint, %1) as n(i) ")
                                       : QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) select i from n ");
    const qint64 days = FirstDay.daysTo(Today) + 1;
    const QString first = db::shortDate(FirstDay);
    const QString moment = postgresql ? QStringLiteral("date '%1' + (i % %2)::int").arg(first).arg(days)
                                      : QStringLiteral("date('%1', '+' || (i % %2) || ' days')").arg(first).arg(days);
    connection.transaction([&] {
        for (const char *table : {"yousekucun", "fuliaokucun", "youseyan", "fuliaoyan", "linliaoshen", "linliaoshenfu",
                                  "yuejie", "yuejiecun", "peijin", "peichu"})
            connection.run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        for (stock::Family f : stock::Families) {
            const stock::FamilyTables &family = stock::tablesOf(f);
            connection.run(QStringLiteral("insert into %1 (pname, color, scale, b1, f_name, number) select %2, '厂商', 0 from (%3) s")
                               .arg(family.stock, itemColumns(QStringLiteral("i")), numbers.arg(StockRows - 1)));
            connection.run(QStringLiteral("insert into %1 (pname, color, scale, b1, yanshu, date) select %2, i % 50 + 1, %3 from (%4) s")
                               .arg(family.inspection, itemColumns(QStringLiteral("(i * 7919 % %1)").arg(StockRows)), moment,
                                    numbers.arg(Movements - 1)));
            connection.run(QStringLiteral("insert into %1 (pname, color, scale, width, shinumber, date) select %2, (i % 20 + 1) * 0.25, %3 from (%4) s")
                               .arg(family.issues, itemColumns(QStringLiteral("(i * 104729 % %1)").arg(StockRows)), moment,
                                    numbers.arg(Movements - 1)));
        }
    });
    if (postgresql)
        connection.run(QStringLiteral("analyze"));
}

// The monthly report of the current month for each family, timed one family
// at a time as the report window computes it, and its rows as texts.
QStringList currentMonthReport(db::Connection &connection, const char *source)
{
    QStringList rows;
    const QDate from(Today.year(), Today.month(), 1);
    for (stock::Family f : stock::Families) {
        const stock::FamilyTables &family = stock::tablesOf(f);
        QVector<stock::MonthlyStockRow> figures;
        const double time = seconds(
            [&] { figures = stock::MonthlyStockFigures::compute(connection, family, from, from.addMonths(1).addDays(-1)); });
        if (source)
            std::printf("report of the current month, %s, from %s: %.3f s\n", qPrintable(family.name), source, time);
        for (const stock::MonthlyStockRow &r : figures)
            rows << QStringList{r.pname, r.width, r.scale, r.color, db::plainNumber(r.opening), db::plainNumber(r.received),
                                db::plainNumber(r.issued), db::plainNumber(r.closing)}
                        .join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Each figure shows as soon as it is measured, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList arguments = QCoreApplication::arguments();
    QTemporaryDir folder;
    const QString url = arguments.size() > 1 ? arguments[1] : folder.filePath(QStringLiteral("bench.sqlite"));
    if (arguments.size() > 2)
        StockRows = std::max(1, arguments[2].toInt());
    if (arguments.size() > 3)
        Movements = std::max(1, arguments[3].toInt());
    db::Connection connection(db::DatabaseUrl::parse(url));
    connection.open();
    connection.setWaitLimit(std::chrono::minutes(10));
    db::SchemaBuilder(connection).createMissing();
    std::printf("%s: filled 2 x %d stock rows, 2 x %d inspections and 2 x %d approved lines in %.1f s\n",
                connection.engine() == db::Engine::PostgreSQL ? "PostgreSQL" : "SQLite", StockRows, Movements, Movements,
                seconds([&] { fill(connection); }));

    currentMonthReport(connection, nullptr);
    const QStringList wholeHistory = currentMonthReport(connection, "the whole history");

    stock::StockMonthClosing closing(connection);
    const QString last = db::ClosedMonths::monthOf(Today.addMonths(-1));
    int closed = 0;
    const double earlier = seconds([&] {
        for (QString month = closing.nextMonth(); month < last; month = closing.nextMonth(), ++closed)
            closing.close(month, QStringLiteral("bench"), Today);
    });
    std::printf("closing %d months one after the other: %.1f s (%.3f s each)\n", closed, earlier, earlier / closed);
    std::printf("closing the %dth month %s: %.3f s\n", closed + 1, qPrintable(last),
                seconds([&] { closing.close(last, QStringLiteral("bench"), Today); }));

    currentMonthReport(connection, nullptr);
    const QStringList fromKept = currentMonthReport(connection, "the kept balances");
    std::printf("reopening %s: %.3f s\n", qPrintable(last), seconds([&] { closing.reopen(last, {}); }));
    const bool same = fromKept == wholeHistory;
    std::printf("both reports give the same figures for all %lld stock rows: %s\n", qint64(wholeHistory.size()),
                same ? "yes" : "NO");
    return same ? 0 : 1;
}
