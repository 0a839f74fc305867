#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db { class Connection; }

namespace sales {

// The print list of the quotation sheet, table baojialinshi: the quotation
// rows the users copied into it, one sheet's worth. Every workstation shares
// it, and it keeps its rows until someone clears it.
namespace QuotationPrintList {

inline const QString Table = QStringLiteral("baojialinshi");

// The item as the sheet names it: name, five blanks, specification, five
// blanks, colour.
QString itemText(const QString &name, const QString &specification, const QString &colour);

// The print-list row, in the list's column order, that a customer quotation
// (a cpriceform row in its column order) becomes when it is added at that
// moment. An empty price stays empty.
QVector<QVariant> rowOf(const QVector<QVariant> &quotation, const QDateTime &added);

// Deletes every row of the list, whoever added it.
void clear(db::Connection &connection);

} // namespace QuotationPrintList

} // namespace sales
