/*
 * Turns a customer quotation row into a row of the shared print list, and empties that list.
 * rowOf() reads columns by name from the cpriceform schema, so it does not depend on column
 * positions. The item column joins name, specification and colour through itemText().
 */
#include "sales/QuotationPrintList.h"

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/TextForms.h"

namespace sales::QuotationPrintList {

QString itemText(const QString &name, const QString &specification, const QString &colour)
{
    // For example, name "A", specification "B" and colour "C" give "A     B     C".
    const QString fiveBlanks(5, QLatin1Char(' '));
    return name + fiveBlanks + specification + fiveBlanks + colour;
}

QVector<QVariant> rowOf(const QVector<QVariant> &quotation, const QDateTime &added)
{
    // Each column is found by name in the schema. QVector::value returns a default QVariant for an
    // index outside the row.
    const db::Table &from = db::Schema::table(QStringLiteral("cpriceform"));
    const auto text = [&](const char *column) {
        return db::displayText(quotation.value(from.columnIndex(QLatin1String(column))));
    };
    // Prices are passed through as they are, not through displayText. This way an empty price
    // stays empty instead of turning into text.
    const auto price = [&](const char *column) { return quotation.value(from.columnIndex(QLatin1String(column))); };
    return {text("c_name"),
            text("piece"),
            itemText(text("pname"), text("standard"), text("color")),
            text("p_module"),
            price("price_36"),
            price("price_44"),
            price("price_54"),
            price("price_60"),
            added};
}

void clear(db::Connection &connection)
{
    // The delete has no where clause, so rows of every workstation go.
    connection.run(QStringLiteral("delete %1").arg(Table));
}

} // namespace sales::QuotationPrintList
