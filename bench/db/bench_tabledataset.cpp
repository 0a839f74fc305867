// A table data set over a million inspection rows: opening it, jumping to its
// last row and into its middle, scrolling one page by key, filtering it to one
// item in a hundred, and sorting it by an indexed and by an unindexed column;
// then a query's grid over every row; the grid sorted by a click on an indexed
// and on an unindexed column's title, and its rows exported to .xlsx and CSV. Each figure stands beside the engine's
// floor: its own shell (sqlite3 or psql) running the equivalent hand-written
// statements.
//
// Usage: bench_tabledataset [DATABASE-URL]   (default: a temporary SQLite file)
// On PostgreSQL the catalog's tables are dropped and created again.

#include "db/Connection.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/RowFilter.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/TableDataSet.h"
#include "reference/GridExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int Rows = 1000000;
constexpr int Items = 100;
constexpr int RowsShown = 40;
constexpr int Middle = Rows / 2;
// The block size of the data set: the page after the middle row's block.
constexpr int NextBlock = Middle + 200;
const QString Columns = QStringLiteral("memo, f_name, pname, color, scale, jianshu, yanshu, chouscale, chouresult, "
                                       "date, b1, b2, dingnumber");

void recreateTables(db::Connection &connection)
{
    for (const db::Table &t : db::Schema::tables())
        connection.run(QStringLiteral("drop table if exists %1").arg(db::SqlDialect::quoted(t.name)));
    db::SchemaBuilder(connection).createMissing();
}

void fill(db::Connection &connection)
{
    const QString day = connection.engine() == db::Engine::PostgreSQL
        ? QStringLiteral("date '2024-01-01' + cast(i % 1000 as integer)")
        : QStringLiteral("date('2024-01-01', '+' || (i % 1000) || ' days')");
    connection.transaction([&] {
        connection.run(QStringLiteral("insert into youseyan (memo, f_name, pname, color, scale, jianshu, yanshu, date, b1, b2) "
                                      "with recursive n(i) as (select cast(0 as bigint) union all select i + 1 from n where i < %1) "
                                      "select 'PO' || (i * 7919 % %1 / 20), '厂商' || (i % 37), '材料' || (i % %2), "
                                      "'颜色' || (i % 13), '0.' || (i % 7) || 'MM', 3, 120.5, %3, '54''''', 'Y' from n")
                           .arg(Rows - 1)
                           .arg(Items)
                           .arg(day));
    });
    if (connection.engine() == db::Engine::PostgreSQL)
        connection.run(QStringLiteral("vacuum analyze youseyan"));
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void showRows(const db::TableDataSet &data, int first)
{
    for (int i = first; i < first + RowsShown && i < data.rowCount(); ++i)
        data.row(i);
}

double openAndShow(db::TableDataSet &data)
{
    return milliseconds([&] {
        data.reopen();
        showRows(data, 0);
    });
}

// The statements' total time as the engine's own shell reports it, or -1 when
// the shell did not run.
double shellMilliseconds(const db::DatabaseUrl &url, const QString &file, const QStringList &statements)
{
    const bool pg = url.engine == db::Engine::PostgreSQL;
    QProcess shell;
    if (pg) {
        QString target = QStringLiteral("postgresql://%1@%2:%3/%4").arg(url.user, url.host).arg(url.port).arg(url.catalog);
        shell.start(QStringLiteral("psql"), {QStringLiteral("-q"), QStringLiteral("-X"), target});
    } else {
        shell.start(QStringLiteral("sqlite3"), {file});
    }
    const QString script = (pg ? QStringLiteral("\\o /dev/null\n\\timing on\n") : QStringLiteral(".output /dev/null\n.timer on\n"))
        + statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitStatus() != QProcess::NormalExit)
        return -1;
    const QString out = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    const QRegularExpression time(pg ? QStringLiteral("Time: ([0-9.]+) ms") : QStringLiteral("Run Time: real ([0-9.]+)"));
    double total = 0;
    int found = 0;
    for (auto it = time.globalMatch(out); it.hasNext(); ++found)
        total += it.next().captured(1).toDouble() * (pg ? 1 : 1000);
    return found == statements.size() ? total : -1;
}

QString firstRows(const QString &where, const QString &order, int offset = 0)
{
    return QStringLiteral("select rowid, %1 from youseyan where %2 order by %3 limit 200 offset %4")
        .arg(Columns, where, order)
        .arg(offset);
}

QString countOf(const QString &where)
{
    return QStringLiteral("select count(*) from youseyan where %1").arg(where);
}

void showGridRows(const db::DataSetModel &grid)
{
    for (int r = 0; r < RowsShown && r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.index(r, c).data();
}

// The peak of resident memory is set back to what is resident now, so that
// each export's peak stands by itself.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

long peakMegabytesSinceReset()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch m = peak.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() / 1024 : -1;
}

// The processor time the program has used, user and system: on a machine
// that others load it tells what the work itself costs.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.sqlite"));
    const db::DatabaseUrl url = db::DatabaseUrl::parse(argc > 1 ? QString::fromLocal8Bit(argv[1]) : file);
    db::Connection connection(url);
    connection.open();
    recreateTables(connection);
    std::printf("%s: filled %d rows in %.1f s\n", qPrintable(url.display()), Rows,
                milliseconds([&] { fill(connection); }) / 1000);

    const auto report = [&](const char *figure, double ms, const QStringList &floor) {
        std::printf("%-44s %8.1f ms   floor %8.1f ms\n", figure, ms, shellMilliseconds(url, file, floor));
    };
    const QString all = QStringLiteral("1=1");
    const QString byRow = QStringLiteral("rowid");
    db::TableDataSet inspections(connection, QStringLiteral("youseyan"));
    openAndShow(inspections);   // reads the table into the cache, as the shell's first statement would
    report("open, first rows shown", openAndShow(inspections), {countOf(all), firstRows(all, byRow)});
    const int last = inspections.rowCount() - 1;
    report("jump to the last row", milliseconds([&] { showRows(inspections, last - RowsShown + 1); }),
           {QStringLiteral("select rowid, %1 from youseyan order by rowid desc limit 200").arg(Columns)});
    report("jump to the middle row", milliseconds([&] { showRows(inspections, Middle); }),
           {firstRows(all, byRow, Middle)});
    report("scroll one page on from the middle", milliseconds([&] { showRows(inspections, NextBlock); }),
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

    db::DataSetModel sortedGrid(inspections, {{QStringLiteral("memo")}, {QStringLiteral("pname")}, {QStringLiteral("date")},
                                        {QStringLiteral("yanshu")}});
    report("grid sorted by date (indexed), first rows shown", milliseconds([&] {
               sortedGrid.sort(2, Qt::AscendingOrder);
               showGridRows(sortedGrid);
           }),
           {countOf(all), firstRows(all, QStringLiteral("date, rowid"))});
    report("grid sorted by yanshu (no index), first rows shown", milliseconds([&] {
               sortedGrid.sort(3, Qt::DescendingOrder);
               showGridRows(sortedGrid);
           }),
           {countOf(all), firstRows(all, QStringLiteral("yanshu desc, rowid"))});

    inspections.setOrder({});
    inspections.reopen();
    QVector<reference::ExportColumn> exported;
    for (int c = 0; c < sortedGrid.columnCount(); ++c)
        exported.append({c, sortedGrid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), 14});
    const reference::GridExport exporter(sortedGrid, exported);
    for (const auto &[format, name] : {std::pair{reference::SheetFormat::Xlsx, "xlsx"},
                                       std::pair{reference::SheetFormat::Csv, "csv"}}) {
        const QString target = folder.filePath(QStringLiteral("export.") + QLatin1String(name));
        resetPeakMemory();
        const double cpuBefore = cpuMilliseconds();
        const double ms = milliseconds([&] { exporter.write(target, format, [](qint64) { return true; }); });
        std::printf("export every row to .%-4s %21s %8.1f ms   cpu %8.1f ms, peak %ld MB, file %lld MB\n", name, "",
                    ms, cpuMilliseconds() - cpuBefore, peakMegabytesSinceReset(), QFileInfo(target).size() >> 20);
    }

    db::Query query(connection);
    query.setText(QStringLiteral("select pname 品名,scale 规格,yanshu 验收数量 from youseyan order by date"));
    db::QueryModel grid(connection);
    report("query grid over every row, first rows shown", milliseconds([&] { grid.open(query); }),
           {QStringLiteral("select pname, scale, yanshu from youseyan order by date limit 256")});
    grid.close();
    std::printf("peak memory: %ld MB\n", peakMegabytes());
    if (url.engine == db::Engine::PostgreSQL)
        recreateTables(connection);
    return 0;
}
