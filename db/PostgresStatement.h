#pragma once

#include "db/Connection.h"
#include "db/RowStream.h"

#include <QString>
#include <QVariantList>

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
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement &) = delete;
    PostgresStatement &operator=(const PostgresStatement &) = delete;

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

} // namespace db
