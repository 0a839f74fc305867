#pragma once

#include "db/Connection.h"

#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace db {

// One statement run on an SQLite database through SQLite's own interface,
// for the statements that run over many rows. Qt's binding makes up and
// hashes a placeholder name for every value it binds, which takes longer
// than SQLite takes to store the value; its reading has SQLite convert every
// text to UTF-16 and copies it into a variant, which takes longer than
// SQLite takes to find the row.
class SqliteStatement {
public:
    SqliteStatement(Connection &connection, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds a value as Qt's SQLite driver binds it, at a placeholder's
    // position from 1. A text is bound where it stands: it must live on while
    // the statement runs.
    void bind(int position, const QVariant &value);
    // The statement's placeholders: how many, and the name at a position
    // (":Q1"; empty for a ?).
    int placeholderCount() const;
    QString placeholderName(int position) const;

    // Binds the values in order to the ? placeholders and runs the statement
    // to its end, ready to run again.
    void run(const QVariantList &values);
    // Steps to the next row of a reading statement; false at the end.
    bool step();

    // The current row's values, columns from 0: a null reads as an empty
    // text and as 0.
    bool isNull(int column) const;
    QString text(int column) const;
    double number(int column) const;
    // Appends the value's UTF-8 bytes, as SQLite keeps them.
    void appendUtf8(int column, QByteArray &bytes) const;

private:
    // Raises the AppError that the database's error stands for.
    void check(int result);

    Connection &m_connection;
    sqlite3 *m_database;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace db
