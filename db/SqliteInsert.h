#pragma once

#include "db/Connection.h"

#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace db {

// One insert statement run row after row on an SQLite database through
// SQLite's own interface. Qt's binding makes up and hashes a placeholder
// name for every value it binds, which takes longer than SQLite takes to
// store the value; a bulk import binds millions.
class SqliteInsert {
public:
    // The statement has a ? placeholder for each value of a row.
    SqliteInsert(Connection &connection, const QString &sql);
    ~SqliteInsert();
    SqliteInsert(const SqliteInsert &) = delete;
    SqliteInsert &operator=(const SqliteInsert &) = delete;

    // Binds the values in order, as Qt's SQLite driver binds them, and runs
    // the statement; raises the AppError that the database's error stands for.
    void run(const QVariantList &values);

private:
    int bind(int position, const QVariant &value);
    void check(int result);

    Connection &m_connection;
    sqlite3 *m_database;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace db
