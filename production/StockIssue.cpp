/*
 * Approves a requisition line by appending it to the data set and subtracting its issued quantity
 * from the family's stock table, both inside one transaction. The stock row is chosen by
 * firstStockRow from the line's name, colour, scale and width, and onHand reads that same row. Any
 * AppError reopens the data set and is thrown again.
 */
#include "production/StockIssue.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/Schema.h"
#include "db/TableDataSet.h"
#include "db/TextForms.h"

#include <QSqlQuery>

namespace production {

namespace {

QString lineText(const db::Table &table, const QVector<QVariant> &line, const QString &column)
{
    // Trimmed, so stray spaces in a line do not make the item miss its stock row.
    return db::displayText(line.value(table.columnIndex(column))).trimmed();
}

StockItem itemOf(const db::Table &table, const QVector<QVariant> &line)
{
    return {lineText(table, line, QStringLiteral("pname")), lineText(table, line, QStringLiteral("width")),
            lineText(table, line, QStringLiteral("scale")), lineText(table, line, QStringLiteral("color"))};
}

// The stock row an issue takes from and the colour message reports: of
// several rows of one item (auxiliary material keeps one per supplier) the
// first in stored order, the one that intake adds to first as well.
QString firstStockRow(const QString &stockTable)
{
    // The placeholders bind in the order itemValues gives them: pname, color, scale, then the
    // width, which is compared with column b1.
    return QStringLiteral("rowid = (select min(rowid) from %1 where pname=? and color=? and scale=? and b1=?)")
        .arg(stockTable);
}

QVariantList itemValues(const StockItem &item)
{
    // Must follow the placeholder order of firstStockRow.
    return {item.pname, item.color, item.scale, item.width};
}

QString itemDescription(const StockItem &item)
{
    return QStringLiteral("品名为：%1   幅宽为：%2   规格为：%3   颜色为：%4")
        .arg(item.pname, item.width, item.scale, item.color);
}

} // namespace

StockIssue::StockIssue(db::Connection &connection, const stock::FamilyTables &family)
    : m_connection(connection), m_family(family)
{
}

int StockIssue::approve(db::TableDataSet &lines, const QVector<QVariant> &line)
{
    const db::Table &table = lines.table();
    const QString issued = lineText(table, line, QStringLiteral("shinumber"));
    // Checked before the transaction, so an empty 实发数量 neither appends a line nor touches stock.
    if (issued.isEmpty())
        throw AppError(QStringLiteral("实发数量不能为空!这一行没有加入，库存没有改变。"));
    int row = -1;
    try {
        m_connection.transaction([&] {
            row = lines.append(line);
            // The append and the subtraction run in the same transaction.
            subtract(itemOf(table, line), *db::parseNumber(issued));
        });
    } catch (const AppError &) {
        // The data set counted the withdrawn line: show the table as it is.
        lines.reopen();
        throw;
    }
    return row;
}

void StockIssue::subtract(const StockItem &item, double quantity)
{
    m_connection.lockForWriting(m_family.stock);
    const int changed = db::ChangeLog(m_connection)
                            .update(db::Schema::table(m_family.stock),
                                    QStringLiteral("number = coalesce(number, 0) - ?"), {quantity},
                                    firstStockRow(m_family.stock), itemValues(item));
    // If no row matches, nothing changed. The AppError then makes approve() reopen the lines.
    if (changed == 0)
        throw AppError(QStringLiteral("库存中没有%1的材料，这一行没有加入，库存没有改变。").arg(itemDescription(item)));
}

std::optional<double> StockIssue::onHand(const StockItem &item) const
{
    QSqlQuery stock = m_connection.run(
        QStringLiteral("select number from %1 where ").arg(m_family.stock) + firstStockRow(m_family.stock),
        itemValues(item));
    // A missing row and a null number both give nullopt, which stays distinct from a stored 0.
    if (!stock.next() || stock.value(0).isNull())
        return std::nullopt;
    return stock.value(0).toDouble();
}

} // namespace production
