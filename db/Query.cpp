/*
 * Keeps a statement as lines and its named parameters, then runs it through the connection. run()
 * joins the lines, finds the :name placeholders and either runs the text as it is or prepares it
 * and binds each placeholder by name; next() and value() then read the result until close() or the
 * next run. The same placeholder search also rewrites the text with numbered placeholders or
 * inlined literals, for callers that send the statement by other means.
 */
#include "db/Query.h"

#include "db/AppError.h"
#include "db/ColumnValue.h"
#include "db/TextForms.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace db {

namespace {

QVariant parameterValue(const QVariant &value)
{
    // A date is stored as a date-time at midnight, so both travel in the one date form.
    if (value.typeId() == QMetaType::QDate)
        return ColumnValue::dateParameter(QDateTime(value.toDate(), QTime(0, 0)));
    if (value.typeId() == QMetaType::QDateTime)
        return ColumnValue::dateParameter(value.toDateTime());
    return value;
}

const QRegularExpression &placeholderPattern()
{
    // The lookbehind skips a name right after another colon or a word character, so a cast such as
    // x::int or a text like a:b holds no placeholder.
    static const QRegularExpression named(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    return named;
}

QStringList placeholders(const QString &sql)
{
    QStringList names;
    // Names come in order of appearance, repeats included, so a name used twice is bound at each
    // place.
    for (auto it = placeholderPattern().globalMatch(sql); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

[[noreturn]] void missingParameter(const QString &name, const QString &sql)
{
    throw AppError(QStringLiteral("语句的参数 %1 没有值：%2").arg(name, sql));
}

} // namespace

void Query::clear()
{
    close();
    m_lines.clear();
    m_params.clear();
}

void Query::add(const QString &line)
{
    m_lines << line;
}

void Query::setText(const QString &sql)
{
    clear();
    add(sql);
}

void Query::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, parameterValue(value));
}

const QVariant &Query::param(const QString &name) const
{
    const auto found = m_params.constFind(name);
    if (found == m_params.constEnd())
        missingParameter(name, text());
    return *found;
}

void Query::run()
{
    // Finishes the previous result, if any, before the new statement replaces it.
    close();
    const QString sql = text();
    const QStringList names = placeholders(sql);
    // Without placeholders nothing is bound; with them, a placeholder with no value raises through
    // param() before anything runs.
    if (names.isEmpty()) {
        m_query = m_connection.run(sql);
    } else {
        m_query = m_connection.prepare(sql);
        for (const QString &name : names)
            m_query.bindValue(QLatin1Char(':') + name, param(name));
        m_connection.run(m_query);
    }
    m_open = true;
}

void Query::open()
{
    run();
}

void Query::exec()
{
    run();
}

void Query::close()
{
    // Only an open result is finished, so close() may be called more than once.
    if (m_open)
        m_query.finish();
    m_open = false;
}

bool Query::next()
{
    // Before any run or after close(), there is no row.
    return m_open && m_query.next();
}

QString Query::withPlaceholdersReplaced(const std::function<QString(const QString &name)> &replacement) const
{
    const QString sql = text();
    QString result;
    qsizetype copied = 0;
    for (auto it = placeholderPattern().globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The text between matches is copied unchanged: "a = :Q1 and b = 1" becomes "a = " +
        // replacement + " and b = 1".
        result += QStringView(sql).mid(copied, match.capturedStart() - copied);
        result += replacement(match.captured(1));
        copied = match.capturedEnd();
    }
    result += QStringView(sql).mid(copied);
    return result;
}

QString Query::inlinedText() const
{
    return withPlaceholdersReplaced([this](const QString &name) { return m_connection.literal(param(name)); });
}

QString Query::numberedText(QVariantList &values) const
{
    QStringList names;
    return withPlaceholdersReplaced([&](const QString &name) {
        // For "a = :Q1 or b = :Q2 or c = :Q1" this gives $1, $2, $1, and appends the values of Q1
        // and Q2 to what values already holds.
        if (!names.contains(name)) {
            names << name;
            values << param(name);
        }
        return QLatin1Char('$') + QString::number(names.indexOf(name) + 1);
    });
}

QStringList Query::columnNames() const
{
    QStringList names;
    const QSqlRecord record = m_query.record();
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    return names;
}

QVariant Query::value(int column) const
{
    return m_query.value(column);
}

QString Query::valueText(int column) const
{
    return displayText(m_query.value(column));
}

int Query::rowsAffected() const
{
    return m_query.numRowsAffected();
}

QStringList Query::texts(Connection &connection, const QString &sql, const QMap<QString, QVariant> &params)
{
    Query query(connection);
    query.setText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
    QStringList result;
    while (query.next())
        result << query.valueText(0);
    return result;
}

} // namespace db

