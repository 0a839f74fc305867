/*
 * Empties, fills and reads back a shared scratch table in one transaction. fill() converts each
 * value with ColumnValue::toStored, writes it through one insert statement and reads the rows back
 * by rowid, converting them with fromStored. fillFromLines() checks every cell of a grid's text
 * before calling fill(), so a bad cell raises its error before the transaction starts.
 */
#include "db/ScratchRows.h"

#include "db/ColumnValue.h"
#include "db/AppError.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"

namespace db {

ScratchRows::ScratchRows(Connection &connection, const QString &table, const QStringList &fields)
    : m_connection(connection), m_table(Schema::table(table)), m_fields(fields)
{
}

QList<QVariantList> ScratchRows::fill(const QList<QVariantList> &rows)
{
    const QString table = SqlDialect::quoted(m_table.name);
    const QString columns = m_fields.join(QStringLiteral(", "));
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table, columns, QStringList(m_fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    QList<QVariantList> written;
    m_connection.transaction([&] {
        // The lock is taken before the delete, so no other workstation writes between the delete
        // and the read-back.
        m_connection.lockForWriting(m_table.name);
        m_connection.run(QStringLiteral("delete from %1").arg(table));
        for (const QVariantList &row : rows) {
            QVariantList stored;
            for (int c = 0; c < m_fields.size(); ++c)
                stored << ColumnValue::toStored(m_table.column(m_fields[c]), row.value(c));
            m_connection.run(insert, stored);
        }
        // Ordering by rowid returns the rows in the order they were inserted.
        QSqlQuery back = m_connection.run(QStringLiteral("select %1 from %2 order by rowid").arg(columns, table));
        while (back.next()) {
            QVariantList values;
            for (int c = 0; c < m_fields.size(); ++c)
                values << ColumnValue::fromStored(m_table.column(m_fields[c]), back.value(c));
            written << values;
        }
    });
    return written;
}

namespace {

bool holdsValue(const Column &column, const QString &cell)
{
    const QString text = cell.trimmed();
    // An empty cell is accepted for every type, and a text column accepts any text.
    if (text.isEmpty() || column.isText())
        return true;
    if (column.isNumber())
        return db::parseNumber(text).has_value();
    // The only type left is DateTime.
    return db::parseDateTime(text).has_value();
}

} // namespace

QList<QVariantList> ScratchRows::fillFromLines(const QVector<QStringList> &lines, const QStringList &captions)
{
    QList<QVariantList> rows;
    for (int l = 0; l < lines.size(); ++l) {
        QVariantList values;
        for (int c = 0; c < m_fields.size(); ++c) {
            // A line shorter than the fields yields an empty cell, which is accepted.
            const QString cell = lines[l].value(c);
            if (!holdsValue(m_table.column(m_fields[c]), cell))
                throw AppError(QStringLiteral("第 %1 行“%2”的“%3”不是%4，没有打印。")
                                   .arg(l + 1)
                                   .arg(captions.value(c), cell,
                                        m_table.column(m_fields[c]).isNumber() ? QStringLiteral("数字")
                                                                                : QStringLiteral("日期")));
            // The raw text is kept; the conversion to the column's type happens in fill().
            values << cell;
        }
        rows << values;
    }
    return fill(rows);
}

} // namespace db
