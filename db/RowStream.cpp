/*
 * Chooses a RowReader for the connection's engine and prepares the statement on it, always passing
 * the text through SqlDialect::rewrite first. SQLite statements get their values bound one by one
 * after preparing; PostgreSQL statements take their values together with the text. RowStream owns
 * the reader and forwards each call to it.
 */
#include "db/RowStream.h"

#include "db/PostgresStatement.h"
#include "db/Query.h"
#include "db/SqlDialect.h"
#include "db/SqliteStatement.h"

namespace db {

namespace {

std::unique_ptr<RowReader> sqliteReader(const Query &query)
{
    auto statement = std::make_unique<SqliteStatement>(query.connection(), SqlDialect::rewrite(query.text()));
    for (int position = 1; position <= statement->placeholderCount(); ++position)
        statement->bind(position, query.param(statement->placeholderName(position).mid(1)));
    return statement;
}

std::unique_ptr<RowReader> postgresReader(const Query &query)
{
    QVariantList values;
    const QString sql = SqlDialect::rewrite(query.numberedText(values));
    return std::make_unique<PostgresStatement>(query.connection(), sql, values);
}

std::unique_ptr<RowReader> reader(Connection &connection, const QString &sql, const QVariantList &values)
{
    // The ? marks are renumbered after the rewrite for PostgreSQL; the values keep the order
    // given.
    if (connection.engine() == Engine::PostgreSQL)
        return std::make_unique<PostgresStatement>(connection, SqlDialect::numberedPlaceholders(SqlDialect::rewrite(sql)),
                                                   values);
    auto statement = std::make_unique<SqliteStatement>(connection, SqlDialect::rewrite(sql));
    for (int i = 0; i < values.size(); ++i)
        statement->bind(i + 1, values[i]);
    return statement;
}

} // namespace

QVector<QVector<QVariant>> RowReader::remainingRows(int columns)
{
    QVector<QVector<QVariant>> rows;
    while (step()) {
        // Each row holds exactly `columns` values, read through value() before the next step moves
        // on.
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = value(c);
        rows << row;
    }
    return rows;
}

RowStream::RowStream(const Query &query)
    : m_reader(query.connection().engine() == Engine::SQLite ? sqliteReader(query) : postgresReader(query))
{
}

RowStream::RowStream(Connection &connection, const QString &sql, const QVariantList &values)
    : m_reader(reader(connection, sql, values))
{
}

RowStream::~RowStream() = default;

} // namespace db
