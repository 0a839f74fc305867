// A table data set over a million inspection rows: opening it, jumping to its
// last row and into its middle, scrolling one page by key, filtering it to one
// item in a hundred, and sorting it by an indexed and by an unindexed column;
// then a query's grid over every row. Each figure stands beside the engine's
// floor: its own shell (sqlite3 or psql) running the equivalent hand-written
// statements. Targets: open, jump to the last row and search under 100 ms,
// one page of scrolling under 30 ms.
//
// Usage: bench_tabledataset [DATABASE-URL]   (default: a temporary SQLite file)

#include "bench/support/BenchDatabase.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/RowFilter.h"
#include "db/TableDataSet.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int Rows = 1000000;
constexpr int Items = 100;
constexpr int RowsShown = 40;
constexpr int Middle = Rows / 2;
// The block size of the data set: the page after the middle row's block.
constexpr int NextBlock = Middle + 200;
const QString Columns = QStringLiteral("memo, f_name, pname, color, scale, jianshu, yanshu, chouscale, chouresult, "
                                       "date, b1, b2, dingnumber");

void fill(bench::BenchDatabase &database)
{
    database.connection().run(
        QStringLiteral("insert into youseyan (memo, f_name, pname, color, scale, jianshu, yanshu, date, b1, b2) ")
        + database.numbers(Rows)
        + QStringLiteral("select 'PO' || (i * 7919 % %1 / 20), '厂商' || (i % 37), '材料' || (i % %2), "
                         "'颜色' || (i % 13), '0.' || (i % 7) || 'MM', 3, 120.5, %3, '54''''', 'Y' from n")
              .arg(Rows)
              .arg(Items)
              .arg(database.dayAfter(QDate(2024, 1, 1), QStringLiteral("i % 1000"))));
}

void showRows(const db::TableDataSet &data, int first)
{
    for (int i = first; i < first + RowsShown && i < data.rowCount(); ++i)
        data.row(i);
}

double openAndShow(db::TableDataSet &data)
{
    return bench::milliseconds([&] {
        data.reopen();
        showRows(data, 0);
    });
}

QString firstRows(const QString &where, const QString &order, int offset = 0)
{
    return QStringLiteral("select rowid, %1 from youseyan where %2 order by %3 limit 200 offset %4")
        .arg(Columns, where, order)
        .arg(offset);
}

QString countOf(const QString &where)
{
    return where == QLatin1String("1=1") ? QStringLiteral("select count(*) from youseyan")
                                         : QStringLiteral("select count(*) from youseyan where %1").arg(where);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::BenchDatabase database(QCoreApplication::arguments().mid(1));
    db::Connection &connection = database.connection();
    std::printf("%s: filled %d rows in %.1f s\n", qPrintable(database.description()), Rows,
                database.fill([&] { fill(database); }));

    const auto report = [&](const char *figure, double ms, const QStringList &floor) {
        bench::printBesideFloor(QString::fromUtf8(figure), ms, database.floorMilliseconds(floor));
    };
    const QString all = QStringLiteral("1=1");
    const QString byRow = QStringLiteral("rowid");
    db::TableDataSet inspections(connection, QStringLiteral("youseyan"));
    openAndShow(inspections);   // reads the table into the cache, as the shell's first statement would
    report("open, first rows shown", openAndShow(inspections), {countOf(all), firstRows(all, byRow)});
    const int last = inspections.rowCount() - 1;
    report("jump to the last row", bench::milliseconds([&] { showRows(inspections, last - RowsShown + 1); }),
           {QStringLiteral("select rowid, %1 from youseyan order by rowid desc limit 200").arg(Columns)});
    report("jump to the middle row", bench::milliseconds([&] { showRows(inspections, Middle); }),
           {firstRows(all, byRow, Middle)});
    report("scroll one page on from the middle", bench::milliseconds([&] { showRows(inspections, NextBlock); }),
           {firstRows(QStringLiteral("rowid > %1").arg(Middle + 200), byRow)});

    inspections.setFilter(db::RowFilter::equals(QStringLiteral("pname"), QStringLiteral("材料42")));
    inspections.setFiltered(true);
    const QString oneItem = QStringLiteral("pname = '材料42'");
    report("search one item in 100, first rows shown", openAndShow(inspections),
           {countOf(oneItem), firstRows(oneItem, byRow)});
    inspections.setFiltered(false);

    inspections.setOrder({{QStringLiteral("date")}});
    report("sort by date (indexed), first rows shown", openAndShow(inspections),
           {countOf(all), firstRows(all, QStringLiteral("date, rowid"))});
    inspections.setOrder({{QStringLiteral("memo"), true}});
    report("sort by memo (no index), first rows shown", openAndShow(inspections),
           {countOf(all), firstRows(all, QStringLiteral("memo desc, rowid"))});

    db::Query query(connection);
    query.setText(QStringLiteral("select pname 品名,scale 规格,yanshu 验收数量 from youseyan order by date"));
    db::QueryModel grid(connection);
    report("query grid over every row, first rows shown", bench::milliseconds([&] { grid.open(query); }),
           {QStringLiteral("select pname, scale, yanshu from youseyan order by date limit 256")});
    grid.close();
    std::printf("peak memory: %ld MB\n", bench::peakMegabytes());
    return 0;
}
