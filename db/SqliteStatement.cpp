/*
 * Wraps one prepared SQLite statement for the connection's handle and also reads it as a
 * RowReader. Values are bound by position, one at a time or all through bindAll. run() steps to
 * the end and rows() collects every row; both reset the statement and clear its bindings on every
 * exit, an error included. step() and the column readers serve callers that walk the rows
 * themselves. Every failing SQLite result ends in check(), which passes the database's message and
 * extended code to the connection's fail().
 */
#include "db/SqliteStatement.h"

#include <QScopeGuard>
#include <QSqlError>
#include <sqlite3.h>

namespace db {

SqliteStatement::SqliteStatement(Connection &connection, const QString &sql)
    : m_connection(connection), m_database(connection.sqliteHandle())
{
    check(sqlite3_prepare16_v2(m_database, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_statement, nullptr));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

// A null of any type, a null text included, binds as null; a text binds
// with its UTF-16 characters.
void SqliteStatement::bind(int position, const QVariant &value)
{
    if (value.isNull()) {
        check(sqlite3_bind_null(m_statement, position));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
        check(sqlite3_bind_double(m_statement, position, value.toDouble()));
        return;
    // Booleans and unsigned ints join the integers as 64-bit values, true as 1.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        check(sqlite3_bind_int64(m_statement, position, value.toLongLong()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray *bytes = static_cast<const QByteArray *>(value.constData());
        // A byte array binds as a blob without a copy, like a text.
        check(sqlite3_bind_blob(m_statement, position, bytes->constData(), int(bytes->size()), SQLITE_STATIC));
        return;
    }
    case QMetaType::QString: {
        const QString *text = static_cast<const QString *>(value.constData());
        if (text->isNull())
            check(sqlite3_bind_null(m_statement, position));
        else
            check(sqlite3_bind_text16(m_statement, position, text->utf16(), int(text->size() * sizeof(QChar)),
                                      SQLITE_STATIC));
        return;
    }
    default: {
        const QString text = value.toString();
        check(sqlite3_bind_text16(m_statement, position, text.utf16(), int(text.size() * sizeof(QChar)),
                                  SQLITE_TRANSIENT));
        return;
    }
    }
}

int SqliteStatement::placeholderCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

QString SqliteStatement::placeholderName(int position) const
{
    // A ? placeholder has no name; SQLite returns null for it, which is read here as an empty
    // text.
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_statement, position));
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void SqliteStatement::run(const QVariantList &values)
{
    // The guard resets on every exit, a failed bind or step included, so the statement can be run
    // again.
    const auto readyAgain = qScopeGuard([this] { reset(); });
    bindAll(values);
    while (step()) {
    }
}

QVector<QVector<QVariant>> SqliteStatement::rows(const QVariantList &values)
{
    const auto readyAgain = qScopeGuard([this] { reset(); });
    bindAll(values);
    // The column count is taken once from the prepared statement and handed to remainingRows,
    // which steps through the rest.
    return remainingRows(sqlite3_column_count(m_statement));
}

bool SqliteStatement::step()
{
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    // Anything but ROW or DONE is an error; DONE returns false, so a loop on step() ends.
    if (stepped != SQLITE_DONE)
        check(stepped);
    return false;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const
{
    const auto *characters = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // column_text has SQLite give UTF-8, and column_bytes, read after it, gives that text's length
    // in bytes, so SQLite makes no UTF-16 copy.
    return QString::fromUtf8(characters, sqlite3_column_bytes(m_statement, column));
}

void SqliteStatement::appendUtf8(int column, QByteArray &bytes) const
{
    const auto *characters = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // Appends the UTF-8 bytes as stored, without building a QString.
    bytes.append(characters, sqlite3_column_bytes(m_statement, column));
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // Integers come back as qlonglong whatever their size; a text column falls to the default
        // case.
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return text(column);
    }
}

double SqliteStatement::number(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

void SqliteStatement::check(int result)
{
    if (result == SQLITE_OK)
        return;
    m_connection.fail(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_database)), QSqlError::StatementError,
                                QString::number(sqlite3_extended_errcode(m_database))));
}

} // namespace db
