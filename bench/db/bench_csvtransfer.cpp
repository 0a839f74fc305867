// A whole database of a million receipts (inspections) and a million issues
// (approved requisitions) written out as CSV files and read into a second
// database: the time of each and the process's peak memory after each, which
// stays near the figure after filling when rows are streamed, never all held.
//
// Usage: bench_csvtransfer [DATABASE-URL]   (default: temporary SQLite files)
// On PostgreSQL the catalog's tables are dropped and created again, and the
// import goes into the same catalog once they are created anew (empty).

#include "TransferBenchSupport.h"
#include "db/CsvExport.h"
#include "db/CsvImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each of the two tables gets this many rows.
constexpr int Rows = 1000000;

QString numbers(int last)
{
    // Yields i from 0 through last inclusive, so numbers(Rows - 1) gives exactly Rows rows; i
    // starts as a bigint.
    return QStringLiteral("with recursive n(i) as (select cast(0 as bigint) union all select i + 1 from n where i < %1) ").arg(last);
}

QString day(const db::Connection &connection)
{
    // The two engines need different date arithmetic; both spread rows over 1000 consecutive days
    // from the same first day.
    return connection.engine() == db::Engine::PostgreSQL ? QStringLiteral("date '2024-01-01' + cast(i % 1000 as integer)")
                                                         : QStringLiteral("date('2024-01-01', '+' || (i % 1000) || ' days')");
}

void fill(db::Connection &connection)
{
    // Both bulk inserts run inside one transaction.
    connection.transaction([&] {
        // Twenty consecutive rows share each memo value, and the fifth column here cycles from 1
        // to 5.
        connection.run(QStringLiteral("insert into youseyan (memo, f_name, pname, color, scale, jianshu, yanshu, chouscale, "
                                      "chouresult, date, b1, b2, dingnumber) ")
                       + numbers(Rows - 1)
                       + QStringLiteral("select 'PO' || (i / 20), '东莞布厂' || (i % 37), '贴合布' || (i % 100), '颜色' || (i % 13), "
                                        "'0.' || (i % 7) || 'MM', i % 5 + 1, 120.5 + i % 17 * 0.25, '10%', '合格', %1, "
                                        "'54''''', 'Y', 300 + i % 9 * 0.1 from n")
                             .arg(day(connection)));
        // Four consecutive rows share each id, so the id values repeat in this table.
        connection.run(QStringLiteral("insert into linliaoshen (id, secname, b1, date, cname, corder, pname, width, scale, color, "
                                      "unit, qingnumber, shinumber, cap, memo) ")
                       + numbers(Rows - 1)
                       + QStringLiteral("select 'L' || (i / 4), '贴合车间', '有色材料', %1, '临江鞋业' || (i % 23), "
                                        "'C' || (i / 50), '贴合布' || (i % 100), '54''''', '0.' || (i % 7) || 'MM', "
                                        "'颜色' || (i % 13), 'Y', 50 + i % 11, 49.5 + i % 11, '王' || (i % 5), '' from n")
                             .arg(day(connection)));
    });
}

qint64 folderMegabytes(const QString &folder)
{
    qint64 bytes = 0;
    // Without the Subdirectories flag, only files directly in the folder are counted.
    for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
        it.next();
        bytes += it.fileInfo().size();
    }
    // Integer division rounds the total down to whole megabytes.
    return bytes / (1024 * 1024);
}

qint64 rowCount(db::Connection &connection, const QString &table)
{
    QSqlQuery count = connection.run(QStringLiteral("select count(*) from %1").arg(table));
    // Returns -1 when the count query yields no row.
    return count.next() ? count.value(0).toLongLong() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // With a URL, source and target are the same database. Without one, two SQLite files are
    // created in the temporary folder.
    const bool given = argc > 1;
    const db::DatabaseUrl sourceUrl = db::DatabaseUrl::parse(given ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("source.sqlite")));
    const db::DatabaseUrl targetUrl = given ? sourceUrl : db::DatabaseUrl::parse(folder.filePath(QStringLiteral("target.sqlite")));
    const QString files = folder.filePath(QStringLiteral("csv"));

    db::Connection source(sourceUrl);
    source.open();
    recreateTables(source);
    std::printf("%s: filled %d receipts and %d issues in %.1f s, peak memory %ld MB\n", qPrintable(sourceUrl.display()), Rows,
                Rows, bench::milliseconds([&] { fill(source); }) / 1000, bench::peakMegabytes());

    // A processor-time snapshot; the figure printed is the difference after the export.
    double processor = bench::processorSeconds();
    const double exported = bench::milliseconds([&] { db::CsvExport(source, files).run(); });
    std::printf("export: %.1f s (processor %.1f s), %lld MB of files, peak memory %ld MB\n", exported / 1000,
                bench::processorSeconds() - processor, folderMegabytes(files), bench::peakMegabytes());
    // The source is closed before the target opens, which matters when both are the same database.
    source.close();

    db::Connection target(targetUrl);
    target.open();
    // With a URL, the catalog still holds the exported rows, so its tables are re-created empty
    // before importing in IntoEmpty mode.
    if (given)
        recreateTables(target);
    db::CsvImportReport report;
    processor = bench::processorSeconds();
    const double imported = bench::milliseconds([&] { report = db::CsvImport(target, files).run(db::CsvImport::Mode::IntoEmpty); });
    // stored() decides whether "stored" or "refused" is printed; the row counts are read back from
    // the target either way.
    std::printf("import: %.1f s (processor %.1f s), %s, %lld receipts and %lld issues stored, peak memory %ld MB\n",
                imported / 1000, bench::processorSeconds() - processor, report.stored() ? "stored" : "refused",
                rowCount(target, QStringLiteral("youseyan")),
                rowCount(target, QStringLiteral("linliaoshen")), bench::peakMegabytes());
    // Leaves the given database with freshly re-created, empty tables.
    if (given)
        recreateTables(target);
    return 0;
}
