// A grid over a million inspection rows, first with a listing's four columns,
// then with every column of the table, written to .xlsx and to CSV through
// the grid's context-menu export: the
// time, the processor time (what the work itself costs on a machine that
// others load), the peak of resident memory during each export and the
// file's size. The grid is read from the database block by block, so the peak
// stays near what the program held before. Targets: each export under 15 s
// and 200 MB.
//
// Usage: bench_gridexport [DATABASE-URL [rows]]   (default: a temporary SQLite file)

#include "bench/support/BenchDatabase.h"
#include "db/DataSetModel.h"
#include "db/TableDataSet.h"
#include "reference/GridExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Items = 100;

void fill(bench::BenchDatabase &database, int rows)
{
    database.connection().run(
        QStringLiteral("insert into youseyan (memo, f_name, pname, color, scale, jianshu, yanshu, chouscale, chouresult, "
                       "date, b1, b2, dingnumber) ")
        + database.numbers(rows)
        + QStringLiteral("select 'PO' || (i * 7919 % %1 / 20), '厂商' || (i % 37), '材料' || (i % %2), "
                         "'颜色' || (i % 13), '0.' || (i % 7) || 'MM', 3, 120.5, 5, '合格', %3, '54''''', 'Y', "
                         "i % 5000 from n")
              .arg(rows)
              .arg(Items)
              .arg(database.dayAfter(QDate(2024, 1, 1), QStringLiteral("i % 1000"))));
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
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch m = peak.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() / 1024 : -1;
}

QVector<reference::ExportColumn> shownColumns(const db::DataSetModel &grid)
{
    QVector<reference::ExportColumn> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns.append({c, grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), 12});
    return columns;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::BenchDatabase database(QCoreApplication::arguments().mid(1));
    const int rows = database.count(0, 1000000);
    std::printf("%s: filled %d rows in %.1f s\n", qPrintable(database.description()), rows,
                database.fill([&] { fill(database, rows); }));

    db::TableDataSet inspections(database.connection(), QStringLiteral("youseyan"));
    inspections.open();
    QTemporaryDir folder;
    const auto exportGrid = [&](const QVector<db::GridColumn> &columns) {
        db::DataSetModel grid(inspections, columns);
        const reference::GridExport exporter(grid, shownColumns(grid));
        for (const auto &[format, name] :
             {std::pair{reference::SheetFormat::Xlsx, "xlsx"}, std::pair{reference::SheetFormat::Csv, "csv"}}) {
            const QString target = folder.filePath(QStringLiteral("export.") + QLatin1String(name));
            resetPeakMemory();
            const double processorBefore = bench::processorSeconds();
            const double seconds = bench::seconds([&] { exporter.write(target, format, [](qint64) { return true; }); });
            std::printf("export %d rows of %2d columns to .%-4s %6.1f s, processor %6.1f s, peak %ld MB, file %lld MB\n",
                        rows, grid.columnCount(), name, seconds, bench::processorSeconds() - processorBefore,
                        peakMegabytesSinceReset(), QFileInfo(target).size() >> 20);
        }
    };
    // A listing's few columns, then every column of the table.
    exportGrid({{QStringLiteral("memo")}, {QStringLiteral("pname")}, {QStringLiteral("date")}, {QStringLiteral("yanshu")}});
    exportGrid({{QStringLiteral("memo")}, {QStringLiteral("f_name")}, {QStringLiteral("pname")}, {QStringLiteral("color")},
                {QStringLiteral("scale")}, {QStringLiteral("jianshu")}, {QStringLiteral("yanshu")},
                {QStringLiteral("chouscale")}, {QStringLiteral("chouresult")}, {QStringLiteral("date")},
                {QStringLiteral("b1")}, {QStringLiteral("b2")}, {QStringLiteral("dingnumber")}});
    return 0;
}
