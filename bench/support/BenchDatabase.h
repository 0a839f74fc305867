#pragma once

#include "db/Connection.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace bench {

// The database a benchmark runs on, from its command line
// "[DATABASE-URL] [count ...]": the URL when the first argument is not a
// number, else a temporary SQLite file; the numbers change the benchmark's
// row counts. On PostgreSQL every table is dropped and created empty before
// the run, and dropped again after it.
//
// The fill statements are written once for both engines: "insert into t (...)"
// + numbers(n) + "select ... from n", with the few expressions that the
// engines spell differently taken from here.
class BenchDatabase {
public:
    explicit BenchDatabase(const QStringList &arguments);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    db::Connection &connection() { return *m_connection; }
    bool isPostgreSQL() const { return m_url.engine == db::Engine::PostgreSQL; }
    // The engine and the database, for the first line of a run.
    QString description() const;
    // The count given at that place (0 for the first), or the fallback.
    int count(int place, int fallback) const;

    // A common table n(i) of the 64-bit numbers 0 to count - 1, to begin a
    // statement with.
    QString numbers(qint64 count) const;
    // The day that lies the integer expression's days after the day.
    QString dayAfter(const QDate &day, const QString &days) const;
    // A text expression of the form yyyy-MM-dd, read as a date.
    QString dateOf(const QString &text) const;
    // Runs the fill in one transaction, then builds the tables' indexes, and
    // returns its seconds; every benchmark fills once. PostgreSQL then
    // gathers the tables' statistics and marks their pages all-visible, as its
    // autovacuum does soon after a load on a working server.
    double fill(const std::function<void()> &work);

    // The statements' total time as the engine's own shell (sqlite3, psql)
    // reports it, or -1 when the shell did not run them all.
    double floorMilliseconds(const QStringList &statements);
    // Prints the figure beside the time the shell takes for the statements.
    void report(const QString &figure, double ms, const QStringList &floorStatements);
    // The rows the statement gives in the engine's shell, one line each,
    // fields separated by "|"; empty when the shell failed.
    QStringList shellRows(const QString &statement);

private:
    QByteArray runShell(const QByteArray &script);
    void dropTables();
    void createBareTables();

    QTemporaryDir m_folder;
    QString m_urlText;
    db::DatabaseUrl m_url;
    QList<int> m_counts;
    QStringList m_indexes;
    std::unique_ptr<db::Connection> m_connection;
};

double milliseconds(const std::function<void()> &work);
double seconds(const std::function<void()> &work);
// The processor time the process has used, user and system: on a machine
// that others load it tells what the work itself costs.
double processorSeconds();
// The most resident memory the process has held.
long peakMegabytes();
// The work's milliseconds, with the events it left for the windows handled.
double shownMilliseconds(const std::function<void()> &work);

// What a grid of the table shows first, hand-written: the count of the rows
// that pass the condition (empty: every row) and the first block of them in
// the order.
QStringList gridStatements(const QString &table, const QString &where = {},
                           const QString &orderBy = QStringLiteral("rowid"));

// One figure on a line of its own, beside the engine's floor and how many
// times the floor it took; a floor below zero did not run.
void printBesideFloor(const QString &figure, double ms, double floorMs);

} // namespace bench
