#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db { class Connection; }

namespace production {

// What an on-site processing order line (p_detail) holds for a chosen
// customer, order, item and material: the fields the daily report takes over.
struct ProcessingFigures {
    QString mount;
    QString completed;
    QString memo;
};

// The processing daily report: the daily sheet composed in a grid and printed
// through the scratch table jiaribaobiaotemp, and the kept lines of
// jiaribaobiao with the production status reports over a date range.
class ProcessingDailyReport {
public:
    // The states of a kept line: appended or modified from the entry panel it
    // is not processed; only an edit of its cell in the grid marks it processed.
    static inline const QString NotProcessed = QStringLiteral("未加工");
    static inline const QString Processed = QStringLiteral("已加工");

    // The daily sheet's eight column titles and the scratch columns they fill.
    static const QStringList &sheetTitles();
    static const QStringList &sheetFields();
    // Writes the sheet's lines into the scratch table, each cell trimmed but
    // the production order, and returns them as stored; a quantity that is
    // not a number stops the print with the scratch table untouched.
    static QList<QVariantList> sheetThroughScratchTable(db::Connection &connection, const QVector<QStringList> &lines);

    // The first processing-order line of the combination; empty texts when none.
    static ProcessingFigures figuresOf(db::Connection &connection, const QStringList &choices);

    // The columns of a status report's rows, in order.
    static const QStringList &statusFields();
    // The kept lines of one customer processed from the start date through
    // the end date (whatever their time of day), newest first.
    static QList<QVariantList> statusOfCustomer(db::Connection &connection, const QString &customer,
                                                const QDate &from, const QDate &to);
    // The kept lines of every customer in the range, by customer, within a
    // customer newest first.
    static QList<QVariantList> statusOfAllCustomers(db::Connection &connection, const QDate &from, const QDate &to);
};

} // namespace production
