// The change log's cost and its search. First 10,000 colour-fabric intakes
// into 1,000 stock rows through the stock ledger, which logs every stock row
// it adds to, beside the same intakes without the log: the same tests of the
// operator's rights and the closed month, then the statements alone, once
// prepared anew for each intake as the ledger ran them before the log, once
// kept prepared as the log's statements are. The difference to the second is
// the log's own share of an intake. The three ways take turns intake by
// intake, so that the disk's and the machine's moods fall on all three
// alike; their times add up in blocks of 100 intakes, and the middle block
// of each way counts. Then a log of 5,000,000 rows
// over two years, 20 operators and 30 windows, searched for one month of one
// operator as the change-log window does: the statement with the first block
// of rows the grid shows, and every row of the result read.
//
// Usage: bench_changelog [DATABASE-URL]   (default: a temporary SQLite file)
// On PostgreSQL the catalog's tables are dropped and created again.

#include "db/ClosedMonths.h"
#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/OperatorRights.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SqlDialect.h"
#include "shell/ChangeLogSearch.h"
#include "stock/StockLedger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Intakes = 10000;
constexpr int Blocks = 100;
constexpr int Items = 1000;
constexpr int LogRows = 5000000;
constexpr int Operators = 20;
constexpr int Windows = 30;
constexpr int Days = 730;
const QDate FirstDay(2024, 1, 1);

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

void recreateTables(db::Connection &connection)
{
    for (const db::Table &t : db::Schema::tables())
        connection.run(QStringLiteral("drop table if exists %1").arg(db::SqlDialect::quoted(t.name)));
    db::SchemaBuilder(connection).createMissing();
}

stock::Receipt receipt(int i)
{
    const int item = i * 7919 % Items;
    return {QStringLiteral("厂商%1").arg(item % 37), QStringLiteral("材料%1").arg(item), QStringLiteral("黑"),
            QStringLiteral("0.3MM"), QStringLiteral("54"), QStringLiteral("Y"), QStringLiteral("3"),
            QStringLiteral("120.5")};
}

enum class Statements { PreparedEachTime, Kept };

// An intake without the change log: its tests, then its statements alone.
void intakeWithoutLog(db::Connection &connection, const stock::Receipt &r, Statements statements)
{
    const db::Table &table = db::Schema::table(QStringLiteral("yousekucun"));
    auto stored = [&](const char *column, const QString &text) {
        return db::ColumnValue::toStored(table.column(QLatin1String(column)), text);
    };
    const QVariantList key{stored("pname", r.item), stored("color", r.colour), stored("scale", r.specification),
                           stored("b1", r.width)};
    const QString add = QStringLiteral(
        "update yousekucun set jian = coalesce(jian, 0) + ?, number = coalesce(number, 0) + ? "
        "where rowid = (select min(rowid) from yousekucun where pname = ? and color = ? and scale = ? and b1 = ?)");
    const QString insert = QStringLiteral("insert into yousekucun (f_name, pname, color, scale, jian, number, b1, b2) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariantList added = QVariantList{3.0, 120.5} + key;
    const QVariantList inserted{stored("f_name", r.supplier), key[0], key[1], key[2], 3.0, 120.5, key[3],
                                stored("b2", r.unit)};
    connection.transaction([&] {
        db::OperatorRights(connection).require(db::Need::Use);
        db::ClosedMonths::refuseClosed(connection, db::Schema::table(QStringLiteral("youseyan")), {r.date});
        if (statements == Statements::Kept) {
            if (connection.runKept(add + QStringLiteral(" returning rowid"), added).isEmpty())
                connection.runKept(insert, inserted);
            return;
        }
        if (connection.run(add, added).numRowsAffected() == 0)
            connection.run(insert, inserted);
    });
}

double median(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void intakes(db::Connection &connection)
{
    stock::StockLedger ledger(connection);
    connection.run(QStringLiteral("delete from yousekucun"));
    for (int i = 0; i < Items; ++i)
        ledger.intake(stock::Family::ColourFabric, receipt(i));
    const QVector<std::function<void(const stock::Receipt &)>> ways{
        [&](const stock::Receipt &r) { intakeWithoutLog(connection, r, Statements::PreparedEachTime); },
        [&](const stock::Receipt &r) { intakeWithoutLog(connection, r, Statements::Kept); },
        [&](const stock::Receipt &r) { ledger.intake(stock::Family::ColourFabric, r); },
    };
    constexpr int PerBlock = Intakes / Blocks;
    QVector<QVector<double>> times(ways.size(), QVector<double>(Blocks));
    for (int i = 0; i < Intakes; ++i)
        for (int way = 0; way < ways.size(); ++way)
            times[way][i / PerBlock] += seconds([&] { ways[way](receipt(i)); });
    const auto each = [&](int way) { return median(times[way]) * 1000 / PerBlock; };
    const double former = each(0);
    const double kept = each(1);
    const double logged = each(2);
    std::printf("%d intakes each way, in turns; one intake in the middle block of %d:\n", Intakes, PerBlock);
    std::printf("  without the log, statements prepared for each intake: %.3f ms\n", former);
    std::printf("  without the log, statements kept prepared:            %.3f ms\n", kept);
    std::printf("  with the log:                                         %.3f ms\n", logged);
    std::printf("the log adds %.1f %% to an intake with kept statements, %.1f %% to one prepared anew\n",
                (logged - kept) / kept * 100, (logged - former) / former * 100);
}

void fillLog(db::Connection &connection)
{
    connection.run(QStringLiteral("delete from oplog"));
    const bool pg = connection.engine() == db::Engine::PostgreSQL;
    const QString rows = pg ? QStringLiteral("select i from generate_series(0, %1) as n(i)").arg(LogRows - 1)
                            : QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                                             "select i from n")
                                  .arg(LogRows - 1);
    // Rows in time order, about 6,850 a day, each second of a day once.
    const QString moment = pg ? QStringLiteral("timestamp '2024-01-01' + (i / %1) * interval '1 day' + (i % %1) * interval '1 second'")
                              : QStringLiteral("datetime('2024-01-01', '+' || (i / %1) || ' days', '+' || (i % %1) || ' seconds')");
    const int perDay = LogRows / Days + 1;
    connection.transaction([&] {
        connection.run(QStringLiteral("insert into oplog (logtime, account, host, caption, act, tablename, record, content) "
                                      "select %1, '操作员' || (i % %2), 'WS-' || (i % 7), '窗口' || (i % %3), '修改', "
                                      "'yousekucun', cast(i as varchar(20)), '库存数量：' || i || ' → ' || (i + 5) from (%4) as r")
                           .arg(moment.arg(perDay))
                           .arg(Operators)
                           .arg(Windows)
                           .arg(rows));
    });
    if (pg)
        connection.run(QStringLiteral("vacuum analyze oplog"));
}

void search(db::Connection &connection)
{
    const shell::ChangeLogFilter filter{QDate(2025, 3, 1), QDate(2025, 3, 31), QStringLiteral("操作员7"), {}, {}};
    db::QueryModel grid(connection);
    db::Query query(connection);
    shell::writeChangeLogQuery(query, filter);
    const double shown = seconds([&] { grid.open(query); });
    int rows = 0;
    const double all = seconds([&] {
        query.open();
        while (query.next())
            ++rows;
        query.close();
    });
    std::printf("search of one month and one operator: %.3f s to the grid's first %d rows, %.3f s to read all %d rows\n",
                shown, grid.rowCount(), all, rows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Each figure shows as soon as it is measured, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir folder;
    const QString url = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("bench.sqlite"));
    db::Connection connection(db::DatabaseUrl::parse(url));
    connection.open();
    recreateTables(connection);
    connection.session() = {QStringLiteral("操作员1"), QStringLiteral("WS-1"), QStringLiteral("TStuffCheckF"),
                            QStringLiteral("材料验收")};
    intakes(connection);
    std::printf("filled a log of %d rows in %.1f s\n", LogRows, seconds([&] { fillLog(connection); }));
    search(connection);
    return 0;
}
