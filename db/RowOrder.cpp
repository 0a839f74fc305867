/*
 * Turns a table's sort keys into SQL for keyset paging: an order-by list that ends in the row
 * identity, and where conditions that select every row after a given key in that order. nullsFirst
 * models where each engine puts nulls by default, and every condition is built to agree with it.
 */
#include "db/RowOrder.h"

namespace db {

RowOrder::RowOrder(Engine engine, const Table &table, const QVector<SortKey> &keys)
    : m_engine(engine)
{
    for (const SortKey &key : keys)
        m_columns.append({SqlDialect::quoted(table.column(key.column).sqlName()), key.descending});
    // The identity column goes last and ascending, so no two rows tie in the order.
    m_columns.append({SqlDialect::rowIdColumn(), false});
}

QString RowOrder::keyColumns() const
{
    QStringList names;
    for (const OrderColumn &c : m_columns)
        names << c.sql;
    return names.join(QStringLiteral(", "));
}

QString RowOrder::orderBySql() const
{
    QStringList terms;
    for (const OrderColumn &c : m_columns)
        terms << c.sql + (c.descending ? QStringLiteral(" desc") : QString());
    return terms.join(QStringLiteral(", "));
}

RowOrder RowOrder::reversed() const
{
    // Flipping every column, the identity included, also flips where each engine puts nulls, so
    // the mirror lists exactly the same rows backwards.
    RowOrder mirror = *this;
    for (OrderColumn &c : mirror.m_columns)
        c.descending = !c.descending;
    return mirror;
}

bool RowOrder::nullsFirst(const OrderColumn &column) const
{
    // True where nulls lead: SQLite ascending, or PostgreSQL descending.
    return (m_engine == Engine::SQLite) != column.descending;
}

QString RowOrder::later(const OrderColumn &column) const
{
    return column.descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?");
}

QString RowOrder::strictlyAfter(int column, const QVariant &value, QVariantList &params) const
{
    const OrderColumn &c = m_columns[column];
    // When nulls come last nothing follows a null, hence the empty text; when they come first
    // every non-null value follows it.
    if (value.isNull())
        return nullsFirst(c) ? c.sql + QStringLiteral(" is not null") : QString();
    params << value;
    if (nullsFirst(c))
        return c.sql + later(c);
    return QStringLiteral("(%1%2 or %1 is null)").arg(c.sql, later(c));
}

QString RowOrder::afterFrom(int column, const QVector<QVariant> &key, QVariantList &params) const
{
    const OrderColumn &c = m_columns[column];
    // The identity column ends the recursion with a plain strict comparison, since no two rows tie
    // on it.
    if (column == m_columns.size() - 1) {
        params << key[column];
        return c.sql + later(c);
    }
    const QString strictly = strictlyAfter(column, key[column], params);
    QString tie;
    if (key[column].isNull()) {
        tie = c.sql + QStringLiteral(" is null");
    } else {
        params << key[column];
        tie = c.sql + QStringLiteral(" = ?");
    }
    tie += QStringLiteral(" and ") + afterFrom(column + 1, key, params);
    return strictly.isEmpty() ? QStringLiteral("(%1)").arg(tie) : QStringLiteral("(%1 or (%2))").arg(strictly, tie);
}

QVector<SqlCondition> RowOrder::after(const QVector<QVariant> &key) const
{
    SqlCondition leading;
    if (m_columns.size() == 1) {
        leading.sql = afterFrom(0, key, leading.params);
        return {leading};
    }
    // The first column's nulls form one run at the start or the end of the
    // order. A condition "c >= v or c is null" would keep an index on c from
    // finding the start, so the run is a condition of its own.
    const OrderColumn &first = m_columns.first();
    SqlCondition nulls;
    if (key.first().isNull()) {
        leading.sql = first.sql + QStringLiteral(" is null and ") + afterFrom(1, key, leading.params);
        if (nullsFirst(first))
            nulls.sql = first.sql + QStringLiteral(" is not null");
    } else {
        leading.params << key.first();
        // The >= on the first column alone is what lets an index seek to the start; the full
        // condition after it keeps only the exact rows.
        leading.sql = first.sql + (first.descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"))
            + QStringLiteral(" and ") + afterFrom(0, key, leading.params);
        if (!nullsFirst(first))
            nulls.sql = first.sql + QStringLiteral(" is null");
    }
    if (nulls.sql.isEmpty())
        return {leading};
    return {leading, nulls};
}

SqlCondition RowOrder::allAfter(const QVector<QVariant> &key) const
{
    SqlCondition all;
    QStringList parts;
    // Parameters are appended in the same order as the parts, so they match the placeholders'
    // order in the joined text.
    for (const SqlCondition &part : after(key)) {
        parts << QStringLiteral("(%1)").arg(part.sql);
        all.params += part.params;
    }
    all.sql = parts.join(QStringLiteral(" or "));
    return all;
}

} // namespace db
