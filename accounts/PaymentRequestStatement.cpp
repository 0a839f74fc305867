/*
 * Builds a customer's payment-request statement from the shipping notes and the customer-supplied
 * material register, passes it through the scratch table for printing, sums it and marks its notes
 * billed. collect reads the materials once, then walks the unbilled notes. It checks each line's
 * numbers and, when a note's mark calls for them, appends that note's materials right after its
 * line. throughScratchTable turns the text lines into stored rows, and sums totals those rows by
 * kind. markBilled updates the notes from the same text lines. Lines keep the positions of the
 * Field enum throughout.
 */
#include "accounts/PaymentRequestStatement.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/OperatorRights.h"
#include "db/SqlDialect.h"
#include "db/Schema.h"
#include "db/ScratchRows.h"
#include "db/TextForms.h"
#include "shipping/ShippingNotes.h"

#include <QHash>
#include <QSet>

namespace accounts {

namespace {

const QString ScratchTable = QStringLiteral("qingkuanlinshi");
const QString CustomerMaterial = QStringLiteral("代料");
const QString Processing = QStringLiteral("代工");
// Positions of a line's cells, matching fields(); FieldCount (9) is also the index of the extra
// tenth column that each query selects.
enum Field { Customer, Note, Order, Product, Quantity, Price, Amount, Date, Kind, FieldCount };

QString text(const QVariant &value)
{
    return db::displayText(value).trimmed();
}

// The materials of a customer, by order number and the product they belong
// to, each kind in the order they were entered.
using MaterialsByProduct = QHash<QPair<QString, QString>, QVector<QStringList>>;

MaterialsByProduct materialsOf(db::Connection &connection, const QString &customer)
{
    MaterialsByProduct materials;
    QSqlQuery rows = connection.run(
        QStringLiteral("select cname,accessid,ordno,pname,number,price,money,date,dname,prename from chuhuodailiao "
                       "where cname=? order by %1")
            .arg(db::SqlDialect::rowIdColumn()),
        {customer});
    while (rows.next()) {
        QStringList line;
        for (int c = 0; c < FieldCount; ++c)
            line << text(rows.value(c));
        // Keyed by the material's order number and the product it belongs to (the tenth column),
        // so collect finds a note's materials by the note's own order and product; lines under one
        // key stay in row-id order.
        materials[{line[Order], text(rows.value(FieldCount))}] << line;
    }
    return materials;
}

// Each number of the line is one the statement can store; the message names
// the shipping note the line belongs to.
void checkNumbers(const QStringList &line, const QStringList &note)
{
    const db::Table &table = db::Schema::table(ScratchTable);
    for (int c : {Quantity, Price, Amount}) {
        try {
            // Converting the cell as the scratch table's column would store it is what raises for
            // a non-number; the converted value itself is discarded.
            db::ColumnValue::toStored(table.column(PaymentRequestStatement::fields()[c]), line[c]);
        } catch (const AppError &e) {
            // collect passes a note's own line as both arguments, so only a material line adds its
            // product to the message.
            const QString which = &line == &note ? QString() : QStringLiteral("的代料“%1”").arg(line[Product]);
            throw AppError(QStringLiteral("出货单“%1”（订单“%2”，%3）%4：%5。请款明细表没有生成。")
                               .arg(note[Note], note[Order], note[Product], which, e.message()));
        }
    }
}

} // namespace

const QStringList &PaymentRequestStatement::fields()
{
    static const QStringList names{QStringLiteral("cname"),  QStringLiteral("accessid"), QStringLiteral("ordno"),
                                   QStringLiteral("pname"),  QStringLiteral("number"),   QStringLiteral("price"),
                                   QStringLiteral("memo"),   QStringLiteral("date"),     QStringLiteral("dname")};
    return names;
}

QStringList PaymentRequestStatement::titles()
{
    const db::Table &table = db::Schema::table(ScratchTable);
    QStringList captions;
    for (const QString &f : fields())
        captions << table.column(f).caption();
    return captions;
}

QVector<QStringList> PaymentRequestStatement::collect(db::Connection &connection, const QString &customer,
                                                      const QDate &upTo)
{
    QVector<QStringList> lines;
    connection.transaction([&] {
        const MaterialsByProduct materials = materialsOf(connection, customer);
        QSqlQuery notes = connection.run(
            QStringLiteral("select cname,accessid,ordno,pname,number,price,memo,date,dnane,b2 from chuhuo "
                           "where date<=? and cname=? and b1=? order by accessid, %1")
                .arg(db::SqlDialect::rowIdColumn()),
            {db::shortDate(upTo), customer, shipping::NotBilled});
        while (notes.next()) {
            const QString mark = text(notes.value(FieldCount));
            // Notes of any other mark are skipped before their numbers are checked, so they can
            // never fail the build.
            if (mark != shipping::WithMaterials && mark != shipping::WithoutMaterials)
                continue;
            QStringList line;
            for (int c = 0; c < FieldCount; ++c)
                line << text(notes.value(c));
            // A bad number throws out of collect, so no partial statement is returned.
            checkNumbers(line, line);
            lines << line;
            if (mark != shipping::WithMaterials)
                continue;
            // A note with no materials under its key gets an empty list from value(), which adds
            // nothing.
            for (const QStringList &material : materials.value({line[Order], line[Product]})) {
                checkNumbers(material, line);
                lines << material;
            }
        }
    });
    return lines;
}

QList<QVariantList> PaymentRequestStatement::throughScratchTable(db::Connection &connection,
                                                                 const QVector<QStringList> &lines)
{
    QList<QVariantList> rows;
    for (const QStringList &line : lines) {
        QVariantList row;
        for (const QString &cell : line)
            row << cell;
        rows << row;
    }
    // Every cell goes in as text; fill returns the rows as the table stores them, which sums and
    // printing read.
    return db::ScratchRows(connection, ScratchTable, fields()).fill(rows);
}

PaymentRequestStatement::Sums PaymentRequestStatement::sums(const QList<QVariantList> &stored)
{
    Sums sums;
    for (const QVariantList &line : stored) {
        const QString kind = line.value(Kind).toString().trimmed();
        const double amount = line.value(Amount).toDouble();
        // Kind holds the 代料名称 text; a line whose kind is neither of the two values adds to neither
        // sum.
        if (kind == CustomerMaterial)
            sums.customerMaterial += amount;
        else if (kind == Processing)
            sums.processing += amount;
    }
    return sums;
}

int PaymentRequestStatement::markBilled(db::Connection &connection, const QVector<QStringList> &lines)
{
    QVector<QPair<QString, QString>> notes;
    QSet<QPair<QString, QString>> seen;
    for (const QStringList &line : lines) {
        // Material lines carry a number and an order too, so each pair is collected once, whatever
        // line it came from, in first-seen order.
        const QPair<QString, QString> note{line.value(Note), line.value(Order)};
        if (!seen.contains(note)) {
            seen.insert(note);
            notes << note;
        }
    }
    int marked = 0;
    connection.transaction([&] {
        // The Use right is checked and chuhuo locked inside the transaction, before any note is
        // written.
        db::OperatorRights(connection).require(db::Need::Use);
        connection.lockForWriting(QStringLiteral("chuhuo"));
        db::ChangeLog log(connection);
        const db::Table &shippingNotes = db::Schema::table(QStringLiteral("chuhuo"));
        // The condition skips lines already billed, so marked counts only lines this call changed;
        // marking the same statement twice adds 0 the second time.
        for (const auto &[number, order] : notes)
            marked += log.update(shippingNotes, QStringLiteral("b1=?"), {shipping::Billed},
                                 QStringLiteral("accessid=? and ordno=? and (b1 is null or b1<>?)"),
                                 {number, order, shipping::Billed});
    });
    return marked;
}

} // namespace accounts
