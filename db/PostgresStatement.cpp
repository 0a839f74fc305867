#include "db/PostgresStatement.h"

#include <QSqlError>
#include <charconv>
#include <libpq-fe.h>
#include <vector>

namespace db {

namespace {

// The server's type numbers (pg_type.oid) of the values read as numbers.
enum TypeNumber : Oid {
    BigInteger = 20,
    SmallInteger = 21,
    Integer = 23,
    Single = 700,
    Double = 701,
    Numeric = 1700,
};

// A value as the server reads a parameter: its text; a null of any type, a
// null text included (an empty date travels as one), as no text.
QByteArray parameterText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return QByteArray::number(value.toDouble(), 'g', 17);
    return value.toString().toUtf8();
}

} // namespace

PostgresStatement::PostgresStatement(Connection &connection, const QString &sql, const QVariantList &values)
{
    std::vector<QByteArray> texts;
    std::vector<const char *> parameters;
    texts.reserve(values.size());
    for (const QVariant &value : values) {
        texts.push_back(parameterText(value));
        parameters.push_back(texts.back().isNull() ? nullptr : texts.back().constData());
    }
    m_result = PQexecParams(connection.postgresHandle(), sql.toUtf8().constData(), int(parameters.size()), nullptr,
                            parameters.data(), nullptr, nullptr, 0);
    if (PQresultStatus(m_result) != PGRES_TUPLES_OK) {
        const QSqlError error(QString(), QString::fromUtf8(PQresultErrorMessage(m_result)).trimmed(),
                              QSqlError::StatementError, QString::fromUtf8(PQresultErrorField(m_result, PG_DIAG_SQLSTATE)));
        PQclear(m_result);
        m_result = nullptr;
        connection.fail(error);
    }
    m_rows = PQntuples(m_result);
}

PostgresStatement::~PostgresStatement()
{
    PQclear(m_result);
}

bool PostgresStatement::step()
{
    if (m_row < m_rows)
        ++m_row;
    return m_row < m_rows;
}

bool PostgresStatement::isNull(int column) const
{
    return PQgetisnull(m_result, m_row, column);
}

QString PostgresStatement::text(int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
}

double PostgresStatement::number(int column) const
{
    const char *digits = PQgetvalue(m_result, m_row, column);
    double value = 0;
    std::from_chars(digits, digits + PQgetlength(m_result, m_row, column), value);
    return value;
}

QVariant PostgresStatement::value(int column) const
{
    if (isNull(column))
        return {};
    switch (PQftype(m_result, column)) {
    case BigInteger:
        return wholeNumber(column);
    case SmallInteger:
    case Integer:
        return int(wholeNumber(column));
    case Single:
    case Double:
    case Numeric:
        return number(column);
    default:
        return text(column);
    }
}

qlonglong PostgresStatement::wholeNumber(int column) const
{
    const char *digits = PQgetvalue(m_result, m_row, column);
    qlonglong value = 0;
    std::from_chars(digits, digits + PQgetlength(m_result, m_row, column), value);
    return value;
}

void PostgresStatement::appendUtf8(int column, QByteArray &bytes) const
{
    bytes.append(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
}

} // namespace db
