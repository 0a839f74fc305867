#pragma once

#include "db/Connection.h"
#include "db/RowStream.h"

#include <QString>
#include <QVariantList>
#include <QVector>

struct sqlite3_stmt;

namespace db {

// One statement run on an SQLite database through SQLite's own interface,
// for the statements that run over many rows. Qt's binding makes up and
// hashes a placeholder name for every value it binds, which takes longer
// than SQLite takes to store the value; its reading has SQLite convert every
// text to UTF-16 and copies it into a variant, which takes longer than
// SQLite takes to find the row.
class SqliteStatement : public RowReader {
public:
    SqliteStatement(Connection &connection, const QString &sql);
    ~SqliteStatement() override;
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
    // Binds the values as run() does and gives every row the statement
    // returns, a value per result column, as value() reads it.
    QVector<QVector<QVariant>> rows(const QVariantList &values);
    // A reading statement's rows, as RowReader reads them.
    bool step() override;
    bool isNull(int column) const override;
    QString text(int column) const override;
    double number(int column) const override;
    void appendUtf8(int column, QByteArray &bytes) const override;
    QVariant value(int column) const override;

private:
    // Binds the values in order to the ? placeholders.
    void bindAll(const QVariantList &values);
    // Makes the statement ready to run again, its texts no longer bound.
    void reset();
    // Raises the AppError that the database's error stands for.
    void check(int result);

    Connection &m_connection;
    sqlite3 *m_database;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace db
