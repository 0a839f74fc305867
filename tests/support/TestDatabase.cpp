/*
 * Gives each test a database of the full schema: the constructor drops and recreates every table,
 * and reset empties all tables and reseeds inc's rows. connectAgain opens another connection to
 * the same database, and scalar reads a single value.
 */
#include "TestDatabase.h"

#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SchemaVersion.h"
#include "db/SqlDialect.h"

#include <QSqlQuery>

namespace {

db::DatabaseUrl chosenDatabase(const QTemporaryDir &folder)
{
    // Unset, this means a SQLite file in the temporary folder; any other value is parsed as a
    // database URL.
    const QString chosen = qEnvironmentVariable("YINGFENGDA_TEST_DATABASE", QStringLiteral("sqlite"));
    if (chosen == QLatin1String("sqlite"))
        return db::DatabaseUrl::parse(folder.filePath(QStringLiteral("test.sqlite")));
    return db::DatabaseUrl::parse(chosen);
}

} // namespace

// chosenDatabase reads m_folder, so the folder has to exist before m_url is built.
TestDatabase::TestDatabase()
    : m_url(chosenDatabase(m_folder)), m_connection(std::make_unique<db::Connection>(m_url))
{
    m_connection->open();
    // Dropping every table, version table included, makes createMissing build all of them fresh,
    // even on a server database left by an earlier run.
    for (const db::Table &t : db::Schema::tables())
        m_connection->run(QStringLiteral("drop table if exists %1").arg(db::SqlDialect::quoted(t.name)));
    m_connection->run(QStringLiteral("drop table if exists %1").arg(db::SchemaVersion::Table));
    db::SchemaBuilder(*m_connection).createMissing();
}

void TestDatabase::reset()
{
    m_connection->transaction([this] {
        for (const db::Table &t : db::Schema::tables())
            m_connection->run(QStringLiteral("delete from %1").arg(db::SqlDialect::quoted(t.name)));
        // Only the insert statements are rerun: inc already exists, and its seed rows were just
        // deleted.
        for (const QString &statement : db::SchemaBuilder::statements(m_url.engine, db::Schema::table(QStringLiteral("inc"))))
            if (statement.startsWith(QLatin1String("insert")))
                m_connection->run(statement);
    });
}

std::unique_ptr<db::Connection> TestDatabase::connectAgain() const
{
    // The caller owns the new connection.
    auto second = std::make_unique<db::Connection>(m_url);
    second->open();
    return second;
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = m_connection->run(sql, values);
    // A query with no rows yields an empty QVariant.
    return query.next() ? query.value(0) : QVariant();
}
