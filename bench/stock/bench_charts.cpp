// The figures of the charts on SQLite: 20,000 colour-fabric stock rows with
// a million inspections and a million approved requisition lines over the
// last two years, and 100,000 receivables and as many payables of 2,000
// partners each. Times computing each chart's figures: the first run and the
// slowest of five after it; for a stock row the slowest of 200 rows.
//
// Usage: bench_charts [stock rows [movements per table [settlements per register]]]

#include "ColourFabricMovements.h"
#include "accounts/SettlementBook.h"
#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "stock/MonthlyMovements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The defaults for a run without arguments; main replaces each from its arguments before anything
// is filled, and keeps each at least 1.
int StockRows = 20000;
int Movements = 1000000;
int Settlements = 100000;

// Wall time of one call in seconds; unlike the shared header's version it handles no waiting
// events, since this program shows no widgets.
double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Fills one register in a single statement with Settlements rows numbered 0 to Settlements − 1.
// Row i goes to partner i % 2000, dated i % 700 days back, due i % 997 + 100 and paid i % 89.
// Every third row (i % 3 = 0) gets the book's settled state and the rest its open state. For
// example, i = 3 gives 伙伴3, three days ago, 103 due, 3 paid, settled.
void fillSettlements(db::Connection &connection, const accounts::SettlementBook &book)
{
    connection.run(QStringLiteral("insert into %1 (%2, date, bibie, yingshou, shishou, state) "
                                  "with recursive n(i) as (select 0 union all select i + 1 from n where i < %3) "
                                  "select '伙伴' || (i % 2000), date('now', '-' || (i % 700) || ' days'), 'RMB', "
                                  "i % 997 + 100, i % 89, case when i % 3 = 0 then '%4' else '%5' end from n")
                       .arg(book.table, book.partner)
                       .arg(Settlements - 1)
                       .arg(book.settled, book.open));
}

// The first run is reported on its own because it may still read pages from disk; the five after
// it show the warm cost.
void report(const char *name, const std::function<void()> &work)
{
    const double first = seconds(work);
    double slowest = 0;
    for (int run = 0; run < 5; ++run)
        slowest = std::max(slowest, seconds(work));
    std::printf("  %-40s first %.3f s, slowest of the next five %.3f s\n", name, first, slowest);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1)
        StockRows = std::max(1, arguments[1].toInt());
    if (arguments.size() > 2)
        Movements = std::max(1, arguments[2].toInt());
    if (arguments.size() > 3)
        Settlements = std::max(1, arguments[3].toInt());
    // The database lives in a temporary folder that is removed when folder goes out of scope at
    // the end of main.
    QTemporaryDir folder;
    db::DatabaseUrl url;
    url.path = folder.filePath(QStringLiteral("charts.db"));
    db::Connection connection(url);
    connection.open();
    db::SchemaBuilder(connection).createMissing();
    const QDate today = QDate::currentDate();
    std::printf("filled %d stock rows, %d inspections, %d approved lines and 2 x %d settlements in %.1f s\n",
                StockRows, Movements, Movements, Settlements, seconds([&] {
                    // Starting 729 days back with 730 days spreads the movements from that day
                    // through today.
                    bench::fillColourFabric(connection, StockRows, Movements, today.addDays(-729), 730);
                    // Both registers are filled in one transaction, so they are committed
                    // together.
                    connection.transaction([&] {
                        fillSettlements(connection, accounts::SettlementBook::receivables());
                        fillSettlements(connection, accounts::SettlementBook::payables());
                    });
                    // Gathers table statistics so the timed queries are planned as they would be
                    // on a settled database.
                    connection.run(QStringLiteral("analyze"));
                }));

    const stock::FamilyTables &colour = stock::tablesOf(stock::Family::ColourFabric);
    QVector<stock::StockItemKey> items;
    // Keeps the rows whose rowid is a multiple of StockRows / 200, about 200 rows in all. For
    // 20,000 rows that is every 100th row; the max(1, …) keeps the modulus at least 1 when there
    // are fewer than 200 rows.
    QSqlQuery rows = connection.run(QStringLiteral("select pname, b1, scale, color from yousekucun where rowid % %1 = 0")
                                        .arg(std::max(1, StockRows / 200)));
    while (rows.next())
        items.append({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString()});
    double slowestItem = 0;
    double total = 0;
    for (const stock::StockItemKey &item : items) {
        // Each stock row is timed once. The line after it reports the mean over all rows and the
        // slowest row.
        const double s = seconds([&] { stock::MonthlyMovements::ofItem(connection, colour, item, today); });
        slowestItem = std::max(slowestItem, s);
        total += s;
    }
    std::printf("  %-40s mean %.4f s, slowest %.4f s over %lld rows\n", "现有库存查询: one stock row",
                total / items.size(), slowestItem, qint64(items.size()));
    report("库存月报表: the family", [&] { stock::MonthlyMovements::ofFamily(connection, colour, today); });
    report("应收款明细表: twenty largest customers",
           [&] { accounts::SettlementBook::receivables().largestOpen(connection, 20); });
    report("应付款明细表: twenty largest suppliers",
           [&] { accounts::SettlementBook::payables().largestOpen(connection, 20); });
    return 0;
}
