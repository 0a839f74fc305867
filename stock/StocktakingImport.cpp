#include "stock/StocktakingImport.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/OperatorRights.h"
#include "db/RowFilter.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"

#include <QSqlError>
#include <QSqlQuery>

namespace stock {

namespace {

// The count row's columns in the order they fill the stock columns below.
const QStringList CountColumns{QStringLiteral("pname"), QStringLiteral("color"), QStringLiteral("scale"),
                               QStringLiteral("width"), QStringLiteral("kucun"), QStringLiteral("b1"),
                               QStringLiteral("price")};
const QStringList StockColumns{QStringLiteral("pname"), QStringLiteral("color"), QStringLiteral("scale"),
                               QStringLiteral("b1"),    QStringLiteral("number"), QStringLiteral("b2"),
                               QStringLiteral("price"), QStringLiteral("money")};
constexpr int BookStock = 4;
constexpr int Price = 6;

// The stock row's values from a count row as read, each converted into its
// stock column; the amount is the product of the converted numbers.
QVector<QVariant> stockRowOf(const db::Table &stock, const QSqlQuery &count)
{
    QVector<QVariant> row;
    for (int c = 0; c < CountColumns.size(); ++c)
        row << db::ColumnValue::toStored(stock.column(StockColumns[c]), count.value(c));
    const QVariant &quantity = row[BookStock];
    const QVariant &price = row[Price];
    row << (quantity.isNull() || price.isNull()
                ? QVariant()
                : db::ColumnValue::toStored(stock.column(QStringLiteral("money")),
                                            quantity.toDouble() * price.toDouble()));
    return row;
}

QString countCaption(int number, const QSqlQuery &count)
{
    return QStringLiteral("第 %1 条盘点资料（%2 %3 %4）")
        .arg(number)
        .arg(count.value(0).toString().trimmed(), count.value(1).toString().trimmed(),
             count.value(2).toString().trimmed());
}

// The count rows of the range in their stored order, each converted into the
// stock row it becomes. All are read before the next statement runs: a result
// still being read is lost when another statement runs on the connection.
QVector<QVector<QVariant>> stockRowsOfCounts(db::Connection &connection, Family family, const QDate &from,
                                             const QDate &to)
{
    const QString countsName = stocktakingTable(family);
    const db::Table &stock = db::Schema::table(tablesOf(family).stock);
    QVariantList params;
    const QString inRange =
        db::RowFilter::dateBetween(QStringLiteral("date"), from, to).sql(db::Schema::table(countsName), params);
    QStringList quotedColumns;
    for (const QString &column : CountColumns)
        quotedColumns << db::SqlDialect::quoted(column);
    QSqlQuery read = connection.run(QStringLiteral("select %1 from %2 where %3 order by %4")
                                        .arg(quotedColumns.join(QStringLiteral(", ")),
                                             db::SqlDialect::quoted(countsName), inRange,
                                             db::SqlDialect::rowIdColumn()),
                                    params);
    QVector<QVector<QVariant>> rows;
    while (read.next()) {
        try {
            rows << stockRowOf(stock, read);
        } catch (const AppError &e) {
            throw AppError(QStringLiteral("%1不能导入：%2").arg(countCaption(rows.size() + 1, read), e.message()));
        }
    }
    if (read.lastError().isValid())
        throw AppError(QStringLiteral("读取盘点资料时出错：%1").arg(read.lastError().text()));
    return rows;
}

} // namespace

QString stocktakingTable(Family family)
{
    return family == Family::ColourFabric ? QStringLiteral("pandiancun") : QStringLiteral("pandiancunfuliao");
}

int replaceStockByCounts(db::Connection &connection, Family family, const QDate &from, const QDate &to)
{
    const QString stockName = tablesOf(family).stock;
    int written = 0;
    try {
        connection.transaction([&] {
            db::OperatorRights(connection).require(db::Need::Change);
            connection.lockForWriting(stockName);
            db::ChangeLog(connection).remove(db::Schema::table(stockName), QStringLiteral("1=1"), {});
            const QVector<QVector<QVariant>> rows = stockRowsOfCounts(connection, family, from, to);
            db::ChangeLog(connection).insertAll(db::Schema::table(stockName), StockColumns, rows);
            written = rows.size();
        });
    } catch (const db::BusyError &) {
        throw;
    } catch (const AppError &e) {
        // Whatever stopped it, the transaction took the emptying back with it.
        throw AppError(QStringLiteral("%1\n现有库存没有改变。").arg(e.message()));
    }
    return written;
}

} // namespace stock
