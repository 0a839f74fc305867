#include "db/RowStream.h"

#include "db/Query.h"
#include "db/SqliteStatement.h"

namespace db {

RowStream::RowStream(Query &query) : m_query(query)
{
    Connection &connection = query.connection();
    if (connection.engine() != Engine::SQLite) {
        query.open();
        return;
    }
    m_statement = std::make_unique<SqliteStatement>(connection, query.text());
    for (int position = 1; position <= m_statement->placeholderCount(); ++position)
        m_statement->bind(position, query.param(m_statement->placeholderName(position).mid(1)));
}

RowStream::~RowStream() = default;

bool RowStream::next()
{
    return m_statement ? m_statement->step() : m_query.next();
}

bool RowStream::isNull(int column) const
{
    return m_statement ? m_statement->isNull(column) : m_query.value(column).isNull();
}

QString RowStream::text(int column) const
{
    return m_statement ? m_statement->text(column) : m_query.value(column).toString();
}

double RowStream::number(int column) const
{
    return m_statement ? m_statement->number(column) : m_query.value(column).toDouble();
}

void RowStream::appendUtf8(int column, QByteArray &bytes) const
{
    if (m_statement)
        m_statement->appendUtf8(column, bytes);
    else
        bytes.append(m_query.value(column).toString().toUtf8());
}

} // namespace db
