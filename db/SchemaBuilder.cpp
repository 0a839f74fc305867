/*
 * Builds the create statements for each table from the Schema description and runs them for the
 * tables a database lacks. statements() puts together one create table, one create index per
 * search index and, for table inc, the counter rows. createMissing() checks the missing set
 * cheaply, then inside one transaction takes the schema lock and reads the set again before
 * running the statements, so a second workstation finds the first one's tables. createIfNew()
 * decides from that set whether anything is created at all. Table names are compared in lower case
 * throughout, because the database may report them in another case.
 */
#include "db/SchemaBuilder.h"

#include "db/MigrationSteps.h"
#include "db/SchemaVersion.h"
#include "db/SqlDialect.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace db {

namespace {

QString columnDefinition(Engine engine, const Table &table, const Column &column)
{
    // The name goes in lower case and quoted, and the type comes from the dialect, so one Column
    // yields the DDL of either engine.
    QString definition = SqlDialect::quoted(column.sqlName()) + QLatin1Char(' ') + SqlDialect::columnType(engine, column);
    // Only the key column gets the constraint; a keyless table (empty key) gets none on any
    // column.
    if (table.hasKey() && column.name == table.key)
        definition += QStringLiteral(" not null primary key");
    return definition;
}

QString createTable(Engine engine, const Table &table)
{
    QStringList columns;
    for (const Column &c : table.columns)
        columns << columnDefinition(engine, table, c);
    // An empty definition means the engine needs no added column, and nothing is appended.
    const QString rowid = SqlDialect::rowIdDefinition(engine);
    if (!rowid.isEmpty())
        columns << rowid;
    return QStringLiteral("create table %1 (%2)").arg(SqlDialect::quoted(table.name), columns.join(QStringLiteral(", ")));
}

QString createIndex(const Table &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << SqlDialect::quoted(c);
    // For example, a table "Abc" indexed by "X" and "Y" gives the index name "abc_by_x_y".
    const QString name = QStringLiteral("%1_by_%2").arg(table.name, columns.join(QLatin1Char('_'))).toLower();
    return QStringLiteral("create index %1 on %2 (%3)")
        .arg(SqlDialect::quoted(name), SqlDialect::quoted(table.name), quoted.join(QStringLiteral(", ")));
}

// The operator table starts with the two counters: "1" numbers requisition
// slips, "2" purchase-order printouts, both from 1. Their marker stays null,
// so they never show as operator accounts.
QString counterRow(const QString &id)
{
    // The id is spliced into the text, not bound; the callers here pass only the values of
    // counterIds().
    return QStringLiteral("insert into inc (id, linid, sa) values ('%1', '1', null)").arg(id);
}

QStringList counterRows()
{
    QStringList rows;
    for (const QString &id : SchemaBuilder::counterIds())
        rows << counterRow(id);
    return rows;
}

} // namespace

QStringList SchemaBuilder::statements(Engine engine, const Table &table)
{
    QStringList result{createTable(engine, table)};
    for (const QStringList &index : table.indexes)
        result << createIndex(table, index);
    // The name comparison is case-sensitive, and the counter rows come after the table and its
    // indexes exist.
    if (table.name == QLatin1String("inc"))
        result << counterRows();
    return result;
}

QStringList SchemaBuilder::counterIds()
{
    return {QStringLiteral("1"), QStringLiteral("2")};
}

void SchemaBuilder::createMissingCounters(Connection &connection)
{
    for (const QString &id : counterIds()) {
        // One lookup per id: an id already present is skipped, so a second run adds nothing.
        QSqlQuery present = connection.run(QStringLiteral("select 1 from inc where id = ?"), {id});
        if (!present.next())
            connection.run(counterRow(id));
    }
}

QStringList SchemaBuilder::missingTables() const
{
    QSet<QString> existing;
    for (const QString &name : m_connection.tableNames())
        existing.insert(name.toLower());
    QStringList missing;
    for (const Table &t : Schema::tables())
        if (!existing.contains(t.name.toLower()))
            missing << t.name;
    return missing;
}

QStringList SchemaBuilder::createMissing()
{
    // This check outside the transaction avoids taking the schema lock when nothing is missing.
    if (missingTables().isEmpty())
        return {};
    QStringList missing;
    m_connection.transaction([&] {
        // Two workstations creating the schema at once: the second waits
        // here for the first and then finds its tables.
        SchemaVersion::lockSchemaChanges(m_connection);
        // Read again under the lock: a table that was missing before may have been made meanwhile
        // by another workstation, and creating it twice would fail.
        missing = missingTables();
        for (const QString &name : missing)
            for (const QString &statement : statements(m_connection.engine(), Schema::table(name)))
                m_connection.run(statement);
        // Built from the description as it stands now, a new database needs
        // none of the steps that bring older ones to the latest version.
        if (missing.size() == Schema::tables().size())
            SchemaVersion::record(m_connection, latestSchemaVersion());
    });
    return missing;
}

QStringList SchemaBuilder::createIfNew()
{
    const QStringList missing = missingTables();
    const bool isNew = missing.size() == Schema::tables().size();
    // This is true for an empty list too, but createMissing() then returns at once.
    const bool lacksOnlyAddedTables = std::all_of(missing.begin(), missing.end(), [](const QString &name) {
        return Schema::addedTables().contains(name);
    });
    // For example, a database lacking one added table and one original table is left alone, since
    // both flags are false.
    if (!isNew && !lacksOnlyAddedTables)
        return {};
    return createMissing();
}

} // namespace db
