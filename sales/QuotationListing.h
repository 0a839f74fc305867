#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Query;
}

namespace sales {

// Whose quotations a detail list or price comparison reads: the prices the
// factory quotes to its customers, or those its suppliers quote to it. Both
// tables price an item in four width classes, one price column each.
struct QuotationBook {
    QString table;
    QString party;          // the column of the customer's or supplier's name
    QString partyTitle;     // its title in the listings and as the detail list's criterion

    static QuotationBook customers();
    static QuotationBook suppliers();
};

// The width classes as the windows name them, 36 to 60 inches.
const QStringList &widthClasses();
// The price column of a width class (0 to 3): price_36, price_44, price_54, price_60.
QString priceColumn(int widthClass);

// The detail list's criteria in order (party, 品名, 规格, 币别) and their columns.
QStringList criteria(const QuotationBook &book);
// The column of a criterion; empty for a text that names none.
QString criterionColumn(const QuotationBook &book, const QString &criterion);

// The distinct values of the column among the quotations that carry a price
// of the width class: a price neither empty nor -1.
QStringList quotedValues(db::Connection &connection, const QuotationBook &book, const QString &column,
                         int widthClass);

// The detail list: every quotation whose column equals the value, with its
// price of the width class, also an empty one; with no column every quotation.
void writeDetailQuery(db::Query &query, const QuotationBook &book, int widthClass, const QString &column,
                      const QString &value);

// The price comparison: what every party was quoted for the item and
// specification in the width class, the quotations without a price of that
// width left out.
void writeComparisonQuery(db::Query &query, const QuotationBook &book, int widthClass, const QString &item,
                          const QString &specification);

} // namespace sales
