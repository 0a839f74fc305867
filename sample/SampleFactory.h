#pragma once

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace sample {

// The operator account of the sample factory; its password is the same text.
inline const QString DemoAccount = QStringLiteral("demo");

// A small laminating factory to look around in: the code tables, 30
// customers and 15 suppliers, quotations, 200 customer orders, 400
// purchase-order lines, a year of inspections written to stock and of
// approved requisitions, the last month-end's stocktaking counts, shipping
// notes (some with customer material) billed month by month on statements,
// the receivables and payables those give, and the operator account "demo".
//
// Everything is written through the area logic the windows use (intake,
// issue, document counters, billing, settlements), so the sample keeps every
// rule the program keeps. The content is fixed by a seed; its dates run over
// the twelve months up to the given day, so two samples made on one day are
// the same (apart from the password's salt).
class SampleFactory {
public:
    // Creates the SQLite file with the whole schema and fills it. An existing
    // file is refused and left alone; a sample that fails halfway leaves no
    // file behind.
    static void create(const QString &path, const QDate &today);
    // Fills a database that holds the empty schema, in one transaction.
    static void fill(db::Connection &connection, const QDate &today);
};

} // namespace sample
