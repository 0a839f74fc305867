/*
 * Sets up the benchmark database and measures against it. The constructor picks the URL or a
 * temporary SQLite file, opens the connection, drops the schema's tables and recreates them
 * without indexes. It holds back the index statements until fill() has loaded the rows. numbers(),
 * dayAfter() and dateOf() let one insert text serve both engines. Floors come from piping
 * statements into psql or sqlite3 with timing on and adding up the times they print; report()
 * prints a figure beside its floor.
 */
#include "bench/support/BenchDatabase.h"

#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SqlDialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <sys/resource.h>
#include <utility>

namespace bench {

namespace {

// True when the argument reads as an integer, so "bench 5000" is taken as a count and not as a
// URL.
bool isCount(const QString &argument)
{
    bool number = false;
    argument.toInt(&number);
    return number;
}

} // namespace

BenchDatabase::BenchDatabase(const QStringList &arguments)
{
    QStringList rest = arguments;
    // m_folder is declared first, so the temporary folder already exists when its path is taken
    // here.
    m_urlText = !rest.isEmpty() && !isCount(rest.first()) ? rest.takeFirst()
                                                          : m_folder.filePath(QStringLiteral("bench.sqlite"));
    // Arguments that are not numbers become 0, which count() treats as not given.
    for (const QString &count : rest)
        m_counts << count.toInt();
    m_url = db::DatabaseUrl::parse(m_urlText);
    m_connection = std::make_unique<db::Connection>(m_url);
    m_connection->open();
    // Dropping before creating makes a database left from an earlier run start empty.
    dropTables();
    createBareTables();
}

BenchDatabase::~BenchDatabase()
{
    // A server's catalog is left empty; a temporary SQLite file goes with its folder.
    if (isPostgreSQL())
        dropTables();
}

void BenchDatabase::dropTables()
{
    // Drops only the tables the schema knows; other tables in the database stay.
    for (const QString &table : m_connection->tableNames())
        if (db::Schema::find(table))
            m_connection->run(QStringLiteral("drop table %1").arg(db::SqlDialect::quoted(table)));
}

void BenchDatabase::createBareTables()
{
    // Building an index once over the filled table is far faster than keeping
    // it in order row by row while a million rows arrive.
    m_connection->transaction([&] {
        for (const db::Table &table : db::Schema::tables()) {
            for (const QString &statement : db::SchemaBuilder::statements(m_connection->engine(), table)) {
                // Index statements are kept for fill(); every other statement runs now.
                if (statement.startsWith(QLatin1String("create index")))
                    m_indexes << statement;
                else
                    m_connection->run(statement);
            }
        }
    });
}

QString BenchDatabase::description() const
{
    return QStringLiteral("%1 (%2)").arg(isPostgreSQL() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"),
                                         m_url.display());
}

int BenchDatabase::count(int place, int fallback) const
{
    // For the arguments "x.sqlite 500", count(0, 1000) gives 500 and count(1, 1000) gives 1000.
    return place < m_counts.size() && m_counts[place] > 0 ? m_counts[place] : fallback;
}

QString BenchDatabase::numbers(qint64 count) const
{
    // PostgreSQL uses generate_series, cast to bigint; SQLite uses a recursive table counting up.
    // For count 3, both give 0, 1 and 2.
    if (isPostgreSQL())
        return QStringLiteral("with n(i) as (select generate_series(cast(0 as bigint), %1)) ").arg(count - 1);
    return QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ")
        .arg(count - 1);
}

QString BenchDatabase::dayAfter(const QDate &day, const QString &days) const
{
    const QString start = day.toString(Qt::ISODate);
    // For 2022-01-01 and i = 400 both forms give 2023-02-05: 365 days to 2023-01-01, then 35 more.
    if (isPostgreSQL())
        return QStringLiteral("(date '%1' + cast(%2 as integer))").arg(start, days);
    return QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(start, days);
}

QString BenchDatabase::dateOf(const QString &text) const
{
    // SQLite keeps dates as such texts.
    return isPostgreSQL() ? QStringLiteral("cast(%1 as date)").arg(text) : text;
}

double BenchDatabase::fill(const std::function<void()> &work)
{
    return seconds([&] {
        m_connection->transaction([&] {
            work();
            // The indexes are built in the same transaction as the rows; std::exchange empties the
            // list, so a second fill builds none again.
            for (const QString &index : std::exchange(m_indexes, {}))
                m_connection->run(index);
        });
        // Runs outside the transaction, because PostgreSQL does not run vacuum inside a
        // transaction block.
        if (isPostgreSQL())
            m_connection->run(QStringLiteral("vacuum analyze"));
    });
}

QByteArray BenchDatabase::runShell(const QByteArray &script)
{
    // -q and -X keep psql quiet and skip the user's startup file, so the output holds little but
    // the timing lines.
    QProcess shell;
    if (isPostgreSQL())
        shell.start(QStringLiteral("psql"), {QStringLiteral("-q"), QStringLiteral("-X"), m_urlText});
    else
        shell.start(QStringLiteral("sqlite3"), {m_url.path});
    shell.write(script);
    // Closing standard input ends the script, so the shell exits after the last statement.
    shell.closeWriteChannel();
    // Waits up to ten minutes. A shell that cannot start, times out or fails gives empty output,
    // which callers read as no rows or no floor.
    if (!shell.waitForFinished(600000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return {};
    // Both streams are returned, so timing lines are found whichever stream the shell writes them
    // to.
    return shell.readAllStandardOutput() + shell.readAllStandardError();
}

double BenchDatabase::floorMilliseconds(const QStringList &statements)
{
    // Query results go to /dev/null, leaving only the timing lines in the output.
    const QString prelude = isPostgreSQL() ? QStringLiteral("\\o /dev/null\n\\timing on\n")
                                           : QStringLiteral(".output /dev/null\n.timer on\n");
    const QString out = QString::fromUtf8(
        runShell((prelude + statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n")).toUtf8()));
    // psql gives milliseconds, sqlite3 seconds.
    const QRegularExpression time(isPostgreSQL() ? QStringLiteral("Time: ([0-9.]+) ms")
                                                 : QStringLiteral("Run Time: real ([0-9.]+)"));
    const double unit = isPostgreSQL() ? 1 : 1000;
    double total = 0;
    int found = 0;
    // psql's "Time: 12.5 ms" adds 12.5; sqlite3's "Run Time: real 0.012" adds 12.
    for (auto it = time.globalMatch(out); it.hasNext(); ++found)
        total += it.next().captured(1).toDouble() * unit;
    // Expects one timing per statement; any other number means some statements did not run, and -1
    // reports that.
    return found == statements.size() ? total : -1;
}

void BenchDatabase::report(const QString &figure, double ms, const QStringList &floorStatements)
{
    printBesideFloor(figure, ms, floorMilliseconds(floorStatements));
}

QStringList BenchDatabase::shellRows(const QString &statement)
{
    // In psql: unaligned output separated by "|", without headers or the row-count footer. In
    // sqlite3: list mode.
    const QString prelude = isPostgreSQL()
        ? QStringLiteral("\\pset format unaligned\n\\pset fieldsep '|'\n\\pset tuples_only on\n")
        : QStringLiteral(".mode list\n.separator |\n");
    const QString out = QString::fromUtf8(runShell((prelude + statement + QStringLiteral(";\n")).toUtf8()));
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList gridStatements(const QString &table, const QString &where, const QString &orderBy)
{
    // The block a table data set reads at a time.
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" where ") + where;
    // For ("peicun", "pname = 'x'") this gives the count with " where pname = 'x'", then the first
    // 200 such rows in the given order.
    return {QStringLiteral("select count(*) from %1%2").arg(table, condition),
            QStringLiteral("select rowid, * from %1%2 order by %3 limit 200").arg(table, condition, orderBy)};
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Measured in nanoseconds, so sub-millisecond work still gets a fraction.
    return timer.nsecsElapsed() / 1e6;
}

double seconds(const std::function<void()> &work)
{
    return milliseconds(work) / 1000;
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Adds user and system time, each kept as seconds plus microseconds.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, as Linux reports it.
    return usage.ru_maxrss / 1024;
}

double shownMilliseconds(const std::function<void()> &work)
{
    return milliseconds([&] {
        work();
        // Events the work posted, such as repaints, run inside the timing.
        QCoreApplication::processEvents();
    });
}

void printBesideFloor(const QString &figure, double ms, double floorMs)
{
    if (floorMs < 0) {
        // A negative floor prints "(no shell)" in place of a ratio.
        std::printf("%-52s %9.1f ms   floor    (no shell)\n", qPrintable(figure), ms);
        return;
    }
    // The figure is padded to 52 columns; the ratio is printed as 0 when the floor is 0, so
    // nothing is divided by zero.
    std::printf("%-52s %9.1f ms   floor %9.1f ms  (x%.2f)\n", qPrintable(figure), ms, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
}

} // namespace bench
