#pragma once

#include "db/Connection.h"
#include "db/RowStream.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

struct pg_result;

namespace db {

// One reading statement run on a PostgreSQL server through libpq, its whole
// result received at once and read where libpq keeps it. Qt's driver copies
// every row into a result of its own and every value into a variant, which
// takes longer than the server takes to send the rows.
class PostgresStatement : public RowReader {
public:
    // The statement has numbered placeholders ($1, $2, ...), one for each
    // value, in order.
    PostgresStatement(Connection &connection, const QString &sql, const QVariantList &values);
    // Reads the result of a statement run on the connection: raises the
    // AppError its error stands for.
    PostgresStatement(Connection &connection, pg_result *result);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement &) = delete;
    PostgresStatement &operator=(const PostgresStatement &) = delete;

    int columnCount() const;
    bool step() override;
    bool isNull(int column) const override;
    QString text(int column) const override;
    double number(int column) const override;
    void appendUtf8(int column, QByteArray &bytes) const override;
    QVariant value(int column) const override;

private:
    qlonglong wholeNumber(int column) const;

    pg_result *m_result = nullptr;
    int m_rows = 0;
    int m_row = -1;
};

// A statement prepared on the server once, under a name of its own, and run
// again with other values: planned once, one exchange each run, its values
// sent as texts. Qt's binding makes up and hashes a placeholder name for
// every value, which takes longer than the server takes to store it.
class PostgresPreparedStatement {
public:
    // The statement has ? placeholders, one for each value, in order.
    PostgresPreparedStatement(Connection &connection, const QString &sql);
    ~PostgresPreparedStatement();
    PostgresPreparedStatement(const PostgresPreparedStatement &) = delete;
    PostgresPreparedStatement &operator=(const PostgresPreparedStatement &) = delete;

    // Runs the statement and gives every row it returns, a value per result
    // column, as PostgresStatement::value() reads it.
    QVector<QVector<QVariant>> rows(const QVariantList &values);

    using Run = std::pair<std::shared_ptr<PostgresPreparedStatement>, QVariantList>;
    // Runs each statement with its values, all sent to the server in one
    // exchange; runAllAndCommit sends "commit" after them. The first refusal
    // raises its AppError: the server runs nothing after it, and the
    // transaction is to be rolled back. The statements return no rows.
    static void runAll(Connection &connection, const std::vector<Run> &runs);
    static void runAllAndCommit(Connection &connection, const std::vector<Run> &runs);

private:
    static void runInOneExchange(Connection &connection, const std::vector<Run> &runs, bool commit);

    Connection &m_connection;
    QByteArray m_name;
};

} // namespace db
