/*
 * Adds an inspected receipt to a family's stock. Both quantities are parsed and checked first, and
 * the item key becomes equality conditions on the stock table. Then, in one transaction, the
 * operator's rights and the receipt date's month are checked, the quantities are added to the
 * first matching stock row, and a new row is inserted when none matches. Both writes go through
 * ChangeLog.
 */
#include "stock/StockLedger.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/ClosedMonths.h"
#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/OperatorRights.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"

namespace stock {

namespace {

struct KeyPart {
    QString column;
    QString value;
};

// The key is pname, color and scale, then f_name only for families that set supplierInKey, then
// b1; the unit (b2) is never part of the key.
QVector<KeyPart> itemKey(const FamilyTables &tables, const Receipt &r)
{
    QVector<KeyPart> key{{QStringLiteral("pname"), r.item}, {QStringLiteral("color"), r.colour},
                         {QStringLiteral("scale"), r.specification}};
    if (tables.supplierInKey)
        key.append({QStringLiteral("f_name"), r.supplier});
    key.append({QStringLiteral("b1"), r.width});
    return key;
}

} // namespace

double movedQuantity(const QString &caption, const QString &text)
{
    const auto value = db::parseNumber(text.trimmed());
    if (!value)
        throw AppError(QStringLiteral("%1“%2”不是有效的数字，库存没有改变。").arg(caption, text.trimmed()));
    // A text that does not parse throws with its caption, before anything is written.
    return db::ColumnValue::sensibleNumber(caption, *value);
}

QVariant storedKeyText(const db::Table &table, const QString &column, const QString &text)
{
    const QString trimmed = text.trimmed();
    // A missing text is stored as empty text, not null, because an equality condition never
    // matches null and the receipt would then never find its row.
    return db::ColumnValue::toStored(table.column(column), trimmed.isNull() ? QStringLiteral("") : trimmed);
}

Receipt inspectedReceipt(const db::Table &inspection, const QVector<QVariant> &row)
{
    auto text = [&](const char *column) {
        return db::displayText(row.value(inspection.columnIndex(QLatin1String(column))));
    };
    // Receipt fields in order: supplier, item, colour, specification, width, unit, pieces,
    // quantity, date.
    return {text("f_name"), text("pname"), text("color"), text("scale"), text("b1"), text("b2"),
            text("jianshu"), text("yanshu"), row.value(inspection.columnIndex(QStringLiteral("date"))).toDate()};
}

StockLedger::Outcome StockLedger::intake(Family family, const Receipt &receipt)
{
    const double pieces = movedQuantity(QStringLiteral("材料件数"), receipt.pieces);
    const double quantity = movedQuantity(QStringLiteral("验收数量"), receipt.quantity);
    const FamilyTables &tables = tablesOf(family);
    const db::Table &table = db::Schema::table(tables.stock);
    const QString name = db::SqlDialect::quoted(tables.stock);
    const QString rowid = db::SqlDialect::rowIdColumn();

    QStringList conditions;
    QVariantList keyValues;
    for (const KeyPart &part : itemKey(tables, receipt)) {
        conditions << QStringLiteral("%1 = ?").arg(db::SqlDialect::quoted(part.column));
        keyValues << storedKeyText(table, part.column, part.value);
    }
    const QString where = conditions.join(QStringLiteral(" and "));

    Outcome outcome = Outcome::AddedToRow;
    m_connection.transaction([&] {
        db::OperatorRights(m_connection).require(db::Need::Use);
        db::ClosedMonths::refuseClosed(m_connection, db::Schema::table(tables.inspection), {receipt.date});
        db::ChangeLog log(m_connection);
        // Only the matching row with the smallest row id takes the addition, so duplicate rows
        // never double it; coalesce counts a null as zero, so a null number plus 5 gives 5.
        const int added = log.update(table, QStringLiteral("jian = coalesce(jian, 0) + ?, number = coalesce(number, 0) + ?"),
                                     {pieces, quantity},
                                     QStringLiteral("%1 = (select min(%1) from %2 where %3)").arg(rowid, name, where),
                                     keyValues);
        // A row was updated, so the outcome stays AddedToRow and nothing is inserted.
        if (added > 0)
            return;
        outcome = Outcome::NewRow;
        log.insert(table,
                   {QStringLiteral("f_name"), QStringLiteral("pname"), QStringLiteral("color"), QStringLiteral("scale"),
                    QStringLiteral("jian"), QStringLiteral("number"), QStringLiteral("b1"), QStringLiteral("b2")},
                   {storedKeyText(table, QStringLiteral("f_name"), receipt.supplier),
                    storedKeyText(table, QStringLiteral("pname"), receipt.item),
                    storedKeyText(table, QStringLiteral("color"), receipt.colour),
                    storedKeyText(table, QStringLiteral("scale"), receipt.specification), pieces, quantity,
                    storedKeyText(table, QStringLiteral("b1"), receipt.width),
                    storedKeyText(table, QStringLiteral("b2"), receipt.unit)});
    });
    return outcome;
}

} // namespace stock
