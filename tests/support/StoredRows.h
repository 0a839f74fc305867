#pragma once

#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/TextForms.h"

#include <QSqlQuery>
#include <QStringList>

// Every row of the table as the database holds it, one text a row: the
// columns' display texts in stored order joined by "|", a fixed-width text
// without its padding. order: the columns the rows are sorted by, if any.
inline QStringList storedRows(db::Connection &connection, const QString &tableName, const QString &order = {})
{
    const db::Table &table = db::Schema::table(tableName);
    QString sql = QStringLiteral("select * from %1").arg(tableName);
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    QSqlQuery q = connection.run(sql);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < table.columns.size(); ++c) {
            const db::Column &column = table.columns[c];
            const QString text = db::displayText(db::ColumnValue::fromStored(column, q.value(c)));
            values << (column.type == db::ColumnType::FixedText ? text.trimmed() : text);
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
