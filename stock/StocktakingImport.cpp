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

} // namespace

QString stocktakingTable(Family family)
{
    return family == Family::ColourFabric ? QStringLiteral("pandiancun") : QStringLiteral("pandiancunfuliao");
}

int replaceStockByCounts(db::Connection &connection, Family family, const QDate &from, const QDate &to)
{
    const QString countsName = stocktakingTable(family);
    const QString stockName = tablesOf(family).stock;
    const db::Table &counts = db::Schema::table(countsName);
    const db::Table &stock = db::Schema::table(stockName);
    QVariantList params;
    const QString inRange = db::RowFilter::dateBetween(QStringLiteral("date"), from, to).sql(counts, params);
    QStringList quotedColumns;
    for (const QString &column : CountColumns)
        quotedColumns << db::SqlDialect::quoted(column);
    int written = 0;
    connection.transaction([&] {
        db::OperatorRights(connection).require(db::Need::Change);
        connection.lockForWriting(stockName);
        db::ChangeLog log(connection);
        log.remove(stock, QStringLiteral("1=1"), {});
        QSqlQuery read = connection.run(QStringLiteral("select %1 from %2 where %3 order by %4")
                                            .arg(quotedColumns.join(QStringLiteral(", ")),
                                                 db::SqlDialect::quoted(countsName), inRange,
                                                 db::SqlDialect::rowIdColumn()),
                                        params);
        // Every count row is read and converted before the next statement
        // runs: a result still being read is lost when another statement
        // runs on the connection.
        QVector<QVector<QVariant>> rows;
        while (read.next()) {
            try {
                rows << stockRowOf(stock, read);
            } catch (const AppError &e) {
                throw AppError(QStringLiteral("%1不能导入：%2\n现有库存没有改变。")
                                   .arg(countCaption(rows.size() + 1, read), e.message()));
            }
        }
        if (read.lastError().isValid())
            throw AppError(QStringLiteral("读取盘点资料时出错：%1\n现有库存没有改变。").arg(read.lastError().text()));
        for (const QVector<QVariant> &row : rows)
            log.insert(stock, StockColumns, QVariantList(row.begin(), row.end()));
        written = rows.size();
    });
    return written;
}

} // namespace stock
