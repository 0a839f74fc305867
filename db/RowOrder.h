#pragma once

#include "db/Schema.h"
#include "db/SortKey.h"
#include "db/SqlDialect.h"

#include <QVariant>
#include <QVector>

namespace db {

// A piece of a where clause with the values of its ? placeholders.
struct SqlCondition {
    QString sql;
    QVariantList params;
};

// The order of a data set's rows: its columns, each ascending or descending,
// and last the row identity, so that no two rows tie and every row has one
// place. Nulls sort where the engine puts them by itself (SQLite as the
// smallest value, PostgreSQL as the largest), so that an index on the first
// column serves the order and its reverse on both engines.
//
// A row's key is its values in the order's columns, as the database returns
// them; the rows after a key are read with a condition on it instead of an
// offset, so that reading the next block costs the same anywhere in the table.
class RowOrder {
public:
    RowOrder(Engine engine, const Table &table, const QVector<SortKey> &keys);

    // The order's columns, identity last, for a select list.
    QString keyColumns() const;
    int keySize() const { return int(m_columns.size()); }
    QString orderBySql() const;
    // The same rows from the last to the first.
    RowOrder reversed() const;

    // The rows that come after the key, as conditions in the order's
    // sequence: every row that passes one comes before every row that passes
    // the next. Each leads with a condition on the first column alone, so
    // that an index on it finds the start.
    QVector<SqlCondition> after(const QVector<QVariant> &key) const;
    // The same rows as one condition.
    SqlCondition allAfter(const QVector<QVariant> &key) const;

private:
    struct OrderColumn {
        QString sql;
        bool descending;
    };

    bool nullsFirst(const OrderColumn &column) const;
    QString later(const OrderColumn &column) const;
    QString strictlyAfter(int column, const QVariant &value, QVariantList &params) const;
    QString afterFrom(int column, const QVector<QVariant> &key, QVariantList &params) const;

    Engine m_engine;
    QVector<OrderColumn> m_columns;
};

} // namespace db
