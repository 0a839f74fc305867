#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace db { class Connection; }

namespace accounts {

// A payment-request statement: a customer's shipping-note lines not yet
// billed, each followed by the customer-supplied material lines that belong
// to it, as the lines of qingkuanlinshi. The statement stays with the
// workstation that built it: it passes through the shared scratch table only
// to be printed, so that no other workstation's build replaces its lines and
// the billing update marks exactly the notes it holds.
class PaymentRequestStatement {
public:
    // The columns of a statement line, in stored order.
    static const QStringList &fields();
    // Their grid titles.
    static QStringList titles();

    // The customer's notes not yet billed and shipped up to that day, in the
    // order of their numbers, as texts in the order of fields(). A note with
    // materials (mark "1") brings them right after its own line; a note of any
    // mark other than "1" or "2" is left out. A line whose quantity, price or
    // amount is not a number raises an AppError that names its shipping note.
    static QVector<QStringList> collect(db::Connection &connection, const QString &customer, const QDate &upTo);

    // The lines as the scratch table stores them (numbers as numbers, an
    // empty text as null), written and read back in one transaction; an AppError
    // names a cell that is not a number and leaves the table as it was.
    static QList<QVariantList> throughScratchTable(db::Connection &connection, const QVector<QStringList> &lines);

    // The statement's sums of 金额: over the lines whose 代料名称 is "代料"
    // and over those whose 代料名称 is "代工"; other lines count in neither.
    struct Sums {
        double customerMaterial = 0;
        double processing = 0;
        double total() const { return customerMaterial + processing; }
    };
    static Sums sums(const QList<QVariantList> &stored);

    // Marks every line of each shipping note (its number and order number)
    // on the statement as billed, excluded lines of a note that stays on it
    // included, all in one transaction. Returns the number of lines that were
    // not billed before.
    static int markBilled(db::Connection &connection, const QVector<QStringList> &lines);
};

} // namespace accounts
