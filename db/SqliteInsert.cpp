/*
 * Prepares one SQL statement on the connection's raw SQLite handle. Each run() then binds a row's
 * values by position, steps once and resets the statement for the next row. Every SQLite result
 * other than OK goes through check(), which hands the database's message and extended code to the
 * connection's fail().
 */
#include "db/SqliteInsert.h"

#include <QSqlError>
#include <sqlite3.h>

namespace db {

SqliteInsert::SqliteInsert(Connection &connection, const QString &sql)
    : m_connection(connection), m_database(connection.sqliteHandle())
{
    // The length is given in bytes: a 10-character statement passes 20.
    check(sqlite3_prepare16_v2(m_database, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_statement, nullptr));
}

SqliteInsert::~SqliteInsert()
{
    sqlite3_finalize(m_statement);
}

void SqliteInsert::run(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        check(bind(i + 1, values[i]));
    // An insert ends with DONE; any other result, a constraint error included, is passed to check.
    if (const int stepped = sqlite3_step(m_statement); stepped != SQLITE_DONE)
        check(stepped);
    // Reset keeps the bindings; the next run overwrites positions 1 up to its own values' count.
    sqlite3_reset(m_statement);
}

// A null of any type, a null text included, binds as null; a text binds
// with its UTF-16 characters, which live on in the caller's values while
// the statement runs.
int SqliteInsert::bind(int position, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(m_statement, position);
    switch (value.typeId()) {
    case QMetaType::Double:
        return sqlite3_bind_double(m_statement, position, value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(m_statement, position, value.toLongLong());
    case QMetaType::QString: {
        const QString *text = static_cast<const QString *>(value.constData());
        if (text->isNull())
            return sqlite3_bind_null(m_statement, position);
        return sqlite3_bind_text16(m_statement, position, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(m_statement, position, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

void SqliteInsert::check(int result)
{
    if (result == SQLITE_OK)
        return;
    m_connection.fail(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_database)), QSqlError::StatementError,
                                QString::number(sqlite3_extended_errcode(m_database))));
}

} // namespace db
