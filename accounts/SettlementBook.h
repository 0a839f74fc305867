#pragma once

#include "db/RowFilter.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace accounts {

// What a partner still owes or is owed.
struct OpenAmount {
    QString partner;
    double amount = 0;
};

// One of the two registers of settlements: the amounts customers owe and have
// paid (receivables), or the amounts the factory owes its suppliers and has
// paid (payables). A settlement is created open and marked settled, for a
// partner and a period at once, when the money has come in or gone out.
struct SettlementBook {
    QString table;
    QString partner;        // the column naming the customer or the supplier
    QString open;           // the state of a settlement not yet paid
    QString settled;        // and of one paid

    static const SettlementBook &receivables();
    static const SettlementBook &payables();

    // The partner's open settlements dated in the period, both days included.
    db::RowFilter openOf(const QString &partnerName, const QDate &from, const QDate &to) const;
    // Every settlement dated in the period, open or settled.
    db::RowFilter datedIn(const QDate &from, const QDate &to) const;
    // Every settlement of the partner dated in the period, open or settled.
    db::RowFilter allOf(const QString &partnerName, const QDate &from, const QDate &to) const;

    // Marks every settlement of the partner dated in the period settled, in
    // one statement; returns how many rows it marked.
    int markSettled(db::Connection &connection, const QString &partnerName, const QDate &from,
                    const QDate &to) const;

    // The partners with the largest open amounts, largest first, at most
    // count of them: over each partner's open settlements the amounts due
    // less the amounts paid (an empty amount counts as 0), summed by the
    // database as they stand, whatever their currency. A partner whose open
    // amount is not above zero is left out.
    QVector<OpenAmount> largestOpen(db::Connection &connection, int count) const;
};

} // namespace accounts
