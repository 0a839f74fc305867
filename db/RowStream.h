#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace db {

class Query;
class SqliteStatement;

// A query's rows read forward once, each value as a text or as a number, for
// the computations that read tens of thousands of rows. On SQLite the rows
// come through SQLite's own interface, without Qt's copies and variants; on
// PostgreSQL through the query itself.
class RowStream {
public:
    // Runs the query, which must outlive the stream.
    explicit RowStream(Query &query);
    ~RowStream();

    bool next();
    // The current row's values, columns from 0. A text column's value; a
    // null reads as an empty text and as 0.
    bool isNull(int column) const;
    QString text(int column) const;
    double number(int column) const;
    // Appends the value as UTF-8: a key made of several columns is built
    // without a text for each.
    void appendUtf8(int column, QByteArray &bytes) const;

private:
    Query &m_query;
    std::unique_ptr<SqliteStatement> m_statement;
};

} // namespace db
