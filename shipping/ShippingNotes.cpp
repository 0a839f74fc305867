/*
 * Turns a shipping-note line's yards and unit price into its amount, and copies an entered
 * shipping-note line into a customer-material line column by column, looking up both tables'
 * column positions by name in the schema.
 */
#include "shipping/ShippingNotes.h"

#include "db/AppError.h"
#include "db/Schema.h"
#include "db/TextForms.h"

namespace shipping {

namespace {

double numberIn(const QString &caption, const QString &text)
{
    // Surrounding spaces are ignored, so "  12 " reads as 12; empty or non-numeric text throws
    // with the field's caption, e.g. 单价 holding "abc".
    const std::optional<double> number = db::parseNumber(text.trimmed());
    if (!number)
        throw AppError(QStringLiteral("“%1”的“%2”不是数字。").arg(caption, text));
    return *number;
}

} // namespace

QString shippedAmount(const QString &yards, const QString &unitPrice)
{
    return db::plainNumber(numberIn(QStringLiteral("码数"), yards) * numberIn(QStringLiteral("单价"), unitPrice));
}

QVector<QVariant> customerMaterialLine(const QVector<QVariant> &entered, const QString &product)
{
    const db::Table &note = db::Schema::table(QStringLiteral("chuhuo"));
    const db::Table &material = db::Schema::table(QStringLiteral("chuhuodailiao"));
    // A column position past the end of entered gives an empty QVariant rather than failing.
    auto from = [&](const char *column) { return entered.value(note.columnIndex(QLatin1String(column))); };
    // Columns not set below stay null QVariants, which is how the line's state stays empty.
    QVector<QVariant> line(material.columns.size());
    auto set = [&](const char *column, const QVariant &value) { line[material.columnIndex(QLatin1String(column))] = value; };
    set("Accessid", from("Accessid"));
    set("cname", from("cname"));
    set("ordno", from("ordno"));
    set("date", from("date"));
    set("prename", product);
    set("pname", from("pname"));
    set("scale", from("scale"));
    set("number", from("number"));
    set("weight", from("weight"));
    set("dname", from("dnane"));
    set("price", from("price"));
    set("money", from("memo"));
    return line;
}

} // namespace shipping
