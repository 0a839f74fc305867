#include "db/PostgresStatement.h"

#include "db/SqlDialect.h"

#include <QSqlError>
#include <atomic>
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
    if (value.typeId() == QMetaType::Double) {
        // The shortest text that reads back as the same number.
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value.toDouble());
        return QByteArray(digits, written.ptr - digits);
    }
    return value.toString().toUtf8();
}

// Raises the AppError that a failed result stands for; the result is freed.
[[noreturn]] void failWith(Connection &connection, PGresult *&result)
{
    const QSqlError error(QString(), QString::fromUtf8(PQresultErrorMessage(result)).trimmed(),
                          QSqlError::StatementError, QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE)));
    PQclear(result);
    result = nullptr;
    connection.fail(error);
}

// Raises the AppError of the connection's own last error, where no result
// came to tell it.
[[noreturn]] void failOnConnection(Connection &connection, PGconn *server)
{
    connection.fail(QSqlError(QString(), QString::fromUtf8(PQerrorMessage(server)).trimmed(),
                              QSqlError::ConnectionError));
}

// Reads the results of the queries sent in a pipeline, and its sync point:
// the first refusal among them, or null.
PGresult *firstRefusal(PGconn *server, std::size_t queries)
{
    PGresult *refusal = nullptr;
    const auto keepFirstRefusal = [&](PGresult *result) {
        if (!refusal && PQresultStatus(result) == PGRES_FATAL_ERROR)
            refusal = result;
        else
            PQclear(result);
    };
    for (std::size_t q = 0; q < queries; ++q)
        while (PGresult *result = PQgetResult(server))
            keepFirstRefusal(result);
    if (PGresult *sync = PQgetResult(server))
        keepFirstRefusal(sync);
    return refusal;
}

// The values as the server reads parameters; the texts live as long as the
// list of pointers is used.
struct ParameterTexts {
    explicit ParameterTexts(const QVariantList &values)
    {
        texts.reserve(values.size());
        for (const QVariant &value : values) {
            texts.push_back(parameterText(value));
            pointers.push_back(texts.back().isNull() ? nullptr : texts.back().constData());
        }
    }
    int count() const { return int(pointers.size()); }
    std::vector<QByteArray> texts;
    std::vector<const char *> pointers;
};

} // namespace

PostgresStatement::PostgresStatement(Connection &connection, const QString &sql, const QVariantList &values)
    : PostgresStatement(connection, [&] {
          const ParameterTexts parameters(values);
          return PQexecParams(connection.postgresHandle(), sql.toUtf8().constData(), parameters.count(), nullptr,
                              parameters.pointers.data(), nullptr, nullptr, 0);
      }())
{
}

PostgresStatement::PostgresStatement(Connection &connection, pg_result *result) : m_result(result)
{
    const ExecStatusType status = PQresultStatus(m_result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        failWith(connection, m_result);
    m_rows = PQntuples(m_result);
}

PostgresStatement::~PostgresStatement()
{
    PQclear(m_result);
}

int PostgresStatement::columnCount() const
{
    return PQnfields(m_result);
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

PostgresPreparedStatement::PostgresPreparedStatement(Connection &connection, const QString &sql)
    : m_connection(connection)
{
    static std::atomic<int> counter{0};
    m_name = "yfd_kept_" + QByteArray::number(++counter);
    PGresult *result = PQprepare(connection.postgresHandle(), m_name.constData(),
                                 SqlDialect::numberedPlaceholders(SqlDialect::rewrite(sql)).toUtf8().constData(), 0,
                                 nullptr);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        failWith(connection, result);
    PQclear(result);
}

// A statement left prepared on a connection that has gone, or inside a
// transaction the server has given up, goes with the session.
PostgresPreparedStatement::~PostgresPreparedStatement()
{
    if (PGconn *server = m_connection.postgresHandleIfOpen())
        PQclear(PQexec(server, "deallocate " + m_name));
}

QVector<QVector<QVariant>> PostgresPreparedStatement::rows(const QVariantList &values)
{
    const ParameterTexts parameters(values);
    PostgresStatement result(m_connection,
                             PQexecPrepared(m_connection.postgresHandle(), m_name.constData(), parameters.count(),
                                            parameters.pointers.data(), nullptr, nullptr, 0));
    return result.remainingRows(result.columnCount());
}

void PostgresPreparedStatement::runAll(Connection &connection, const std::vector<Run> &runs)
{
    runInOneExchange(connection, runs, false);
}

void PostgresPreparedStatement::runAllAndCommit(Connection &connection, const std::vector<Run> &runs)
{
    runInOneExchange(connection, runs, true);
}

// libpq's pipeline mode: every statement is sent before the first result is
// read. The server's results wait meanwhile; they stay small enough for the
// connection's buffers while few statements are sent at a time.
void PostgresPreparedStatement::runInOneExchange(Connection &connection, const std::vector<Run> &runs, bool commit)
{
    PGconn *server = connection.postgresHandle();
    // A read left unfinished on the connection gives up its remaining rows
    // first, as it does before any statement libpq runs and waits for.
    while (PGresult *unread = PQgetResult(server))
        PQclear(unread);
    if (PQenterPipelineMode(server) != 1)
        failOnConnection(connection, server);
    bool sent = true;
    for (const auto &[statement, values] : runs) {
        const ParameterTexts parameters(values);
        sent = sent
            && PQsendQueryPrepared(server, statement->m_name.constData(), parameters.count(),
                                   parameters.pointers.data(), nullptr, nullptr, 0)
                == 1;
    }
    if (commit)
        sent = sent && PQsendQueryParams(server, "commit", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = sent && PQpipelineSync(server) == 1;
    PGresult *refusal = sent ? firstRefusal(server, runs.size() + (commit ? 1 : 0)) : nullptr;
    if (PQexitPipelineMode(server) != 1 || !sent || PQstatus(server) != CONNECTION_OK) {
        PQclear(refusal);
        failOnConnection(connection, server);
    }
    if (refusal)
        failWith(connection, refusal);
}

} // namespace db
