/*
 * Reads and writes the schema_version table and takes the PostgreSQL lock on schema changes. of()
 * prefers the recorded maximum and otherwise gives 1 when any business table exists and 0 when
 * none does; record() creates the table on first use and inserts a version only when it is not yet
 * there.
 */
#include "db/SchemaVersion.h"

#include "db/Schema.h"

#include <QDateTime>
#include <QSet>

namespace db {

namespace {

// The server-wide advisory lock that serialises schema changes ("yfd" and 1).
constexpr qint64 SchemaLockKey = 0x79666401;

QSet<QString> presentTables(Connection &connection)
{
    QSet<QString> present;
    for (const QString &name : connection.tableNames())
        present.insert(name.toLower());
    return present;
}

} // namespace

const QString SchemaVersion::Table = QStringLiteral("schema_version");

int SchemaVersion::of(Connection &connection)
{
    const QSet<QString> present = presentTables(connection);
    // Table is spelled in lower case, so it can be matched against the lowered names.
    if (present.contains(Table)) {
        QSqlQuery highest = connection.run(QStringLiteral("select max(version) from %1").arg(Table));
        // On an empty table max() yields one null row; that falls through to the business-table
        // check, which gives 1 when any of them exists.
        if (highest.next() && !highest.value(0).isNull())
            return highest.value(0).toInt();
    }
    for (const db::Table &t : Schema::tables())
        if (present.contains(t.name.toLower()))
            return 1;
    return 0;
}

void SchemaVersion::record(Connection &connection, int version)
{
    // Created lazily, so a database made by the first release gets the table when its first step
    // is recorded.
    connection.run(QStringLiteral("create table if not exists %1 (version integer not null primary key, applied varchar(19))")
                       .arg(Table));
    // The workstation's clock, as 19 characters, which fits applied.
    const QString applied = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The not exists guard makes a repeat harmless instead of a primary-key violation that would
    // abort the transaction.
    connection.run(QStringLiteral("insert into %1 (version, applied) select %2, %3 where not exists "
                                  "(select 1 from %1 where version = %2)")
                       .arg(Table)
                       .arg(version)
                       .arg(connection.literal(applied)));
}

void SchemaVersion::lockSchemaChanges(Connection &connection)
{
    // On SQLite nothing is run, because its writer transaction already serialises schema changes;
    // the PostgreSQL lock is released when the transaction ends.
    if (connection.engine() == Engine::PostgreSQL)
        connection.run(QStringLiteral("select pg_advisory_xact_lock(%1)").arg(SchemaLockKey));
}

} // namespace db
