/*
 * Builds the SQL behind the quotation listings for either quotation book: the price column for a
 * width class, the distinct values quoted in it, and the detail and comparison statements. A width
 * class is an index from 0 to 3 into 36", 44", 54" and 60". Every statement here that names a
 * price column gets it from priceColumn, which throws when the index is out of range. A price of
 * -1 counts as not quoted and is left out of the value lists and the comparison, but not out of
 * the detail listing.
 */
#include "sales/QuotationListing.h"

#include "db/AppError.h"
#include "db/Query.h"

namespace sales {

namespace {

// The price that stands for "not quoted" besides an empty one.
constexpr int NotQuoted = -1;

QString selectedColumns(const QuotationBook &book, int widthClass)
{
    // Every column gets a Chinese heading as its alias; the party heading comes from the book, for
    // example c_name aliased as 客户名称 for customers.
    return QStringLiteral("select %1 %2,pname 品名,standard 规格,piece 币别,%3  单价 from %4")
        .arg(book.party, book.partyTitle, priceColumn(widthClass), book.table);
}

} // namespace

QuotationBook QuotationBook::customers()
{
    // The fields are, in order, the quotation table, the party's column, and the party's heading,
    // which serves both as a column alias and as the first criterion.
    return {QStringLiteral("cpriceform"), QStringLiteral("c_name"), QStringLiteral("客户名称")};
}

QuotationBook QuotationBook::suppliers()
{
    return {QStringLiteral("fpriceform"), QStringLiteral("f_name"), QStringLiteral("厂商名称")};
}

const QStringList &widthClasses()
{
    static const QStringList classes{QStringLiteral("36\""), QStringLiteral("44\""), QStringLiteral("54\""),
                                     QStringLiteral("60\"")};
    return classes;
}

// For example, width class 2 gives price_54, in step with widthClasses()[2], which is 54".
QString priceColumn(int widthClass)
{
    static const QStringList columns{QStringLiteral("price_36"), QStringLiteral("price_44"),
                                     QStringLiteral("price_54"), QStringLiteral("price_60")};
    if (widthClass < 0 || widthClass >= columns.size())
        throw AppError(QStringLiteral("请先选择幅宽"));
    return columns[widthClass];
}

QStringList criteria(const QuotationBook &book)
{
    return {book.partyTitle, QStringLiteral("品名"), QStringLiteral("规格"), QStringLiteral("币别")};
}

QString criterionColumn(const QuotationBook &book, const QString &criterion)
{
    // This list is in the same order as criteria(), so 客户名称 at position 0 maps to c_name for
    // customers. A text not found in the list gives an empty column.
    const QStringList columns{book.party, QStringLiteral("pname"), QStringLiteral("standard"), QStringLiteral("piece")};
    const int index = criteria(book).indexOf(criterion);
    return index < 0 ? QString() : columns[index];
}

QStringList quotedValues(db::Connection &connection, const QuotationBook &book, const QString &column,
                         int widthClass)
{
    // The column joined to an empty text is read in one pass over the table:
    // through the column's index the database would fetch every row by
    // itself to test its price, many times slower.
    const QString sql = QStringLiteral("select distinct %1||'' from %2 where %3<>:Q1 ")
                            .arg(column, book.table, priceColumn(widthClass));
    // NotQuoted is bound as Q1, so rows priced -1 are skipped. The distinct values come back as a
    // flat list of texts.
    return db::Query::texts(connection, sql, {{QStringLiteral("Q1"), NotQuoted}});
}

void writeDetailQuery(db::Query &query, const QuotationBook &book, int widthClass, const QString &column,
                      const QString &value)
{
    query.clear();
    query.add(selectedColumns(book, widthClass));
    // With no criterion column, the statement lists every quotation in the book, including those
    // priced -1.
    if (column.isEmpty())
        return;
    query.add(QStringLiteral(" where %1=:Q1").arg(column));
    query.setParam(QStringLiteral("Q1"), value);
}

void writeComparisonQuery(db::Query &query, const QuotationBook &book, int widthClass, const QString &item,
                          const QString &specification)
{
    query.clear();
    // Unlike the detail statement, this one requires an exact item and specification and drops
    // rows priced -1.
    query.add(selectedColumns(book, widthClass)
              + QStringLiteral("  where pname=:Q1 and standard=:Q2 and %1<>:Q3 order by pname")
                    .arg(priceColumn(widthClass)));
    query.setParam(QStringLiteral("Q1"), item);
    query.setParam(QStringLiteral("Q2"), specification);
    query.setParam(QStringLiteral("Q3"), NotQuoted);
}

} // namespace sales
