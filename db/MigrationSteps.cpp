#include "db/MigrationSteps.h"

#include "db/SchemaBuilder.h"

namespace db {

MigrationStep MigrationStep::sql(int version, const QStringList &statements)
{
    return {version, [statements](Connection &connection) {
                for (const QString &statement : statements)
                    connection.run(statement);
            }};
}

namespace {

// Version 2 adds month closing (the closed months and their kept balances),
// the change log and the operator rights: whole new tables, which this
// release's description still builds as they stood at version 2. A later
// release that changes one of them writes this step out as plain SQL first.
// A database that already has a table (made at start-up by a build of this
// release before its version was recorded) keeps it.
std::function<void(Connection &)> createTables(const QStringList &names)
{
    return [names](Connection &connection) {
        const QStringList missing = SchemaBuilder(connection).missingTables();
        for (const QString &name : names)
            if (missing.contains(name))
                for (const QString &statement : SchemaBuilder::statements(connection.engine(), Schema::table(name)))
                    connection.run(statement);
    };
}

} // namespace

// The schema of the first release is version 1. A release that adds to the
// schema describes the addition in Schema.cpp, from which a new database gets
// it (recorded at the latest version at once), and appends here the step with
// the next number that makes the same addition on a database of the version
// before: usually MigrationStep::sql with its "create table", "alter table
// ... add column" and "create index" statements, or a function where the
// engines differ (SqlDialect has their column types; a keyless table carries
// SqlDialect::rowIdDefinition). A step is written as the schema stood at its
// version, never generated from Schema.cpp, which moves on with later steps.
//
// A step only adds: tables, nullable columns, indexes. Workstations still on
// the release before keep working against a shared server that another one
// has migrated, so nothing they read may be renamed, retyped or dropped.
//
// tst_migration upgrades a database made by the first release through every
// step on both engines, and checks that it then has the tables and columns
// of a new database with every row kept.
const std::vector<MigrationStep> &migrationSteps()
{
    static const std::vector<MigrationStep> steps{
        {2, createTables({QStringLiteral("yuejie"), QStringLiteral("yuejiecun"), QStringLiteral("oplog"),
                          QStringLiteral("oprights"), QStringLiteral("opadmin"), QStringLiteral("opsetting")})},
    };
    return steps;
}

int latestSchemaVersion(const std::vector<MigrationStep> &steps)
{
    return steps.empty() ? 1 : steps.back().version;
}

} // namespace db
