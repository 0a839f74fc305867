#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

namespace db { class Connection; }

namespace stock {

// A closed month of the stock books: 月份, 结帐人, 结帐时间.
struct ClosedMonth {
    QString month;
    QString closedBy;
    QDateTime closedAt;
};

// Month closing (月结) of the stock books. Closing a month keeps the closing
// balance of every item of both material families at the month's end (table
// yuejiecun), computed as the monthly stock report computes "本月结余", and
// records who closed it and when (table yuejie); from then on no document
// that moves stock and is dated in the month or earlier is added, changed or
// deleted (see db::ClosedMonths). Months are closed one after the other and
// reopened from the latest back.
class StockMonthClosing {
public:
    explicit StockMonthClosing(db::Connection &connection) : m_connection(connection) {}

    // The closed months, the earliest first.
    QVector<ClosedMonth> closedMonths() const;
    // The month after the latest closed one; with none closed, the month of
    // the earliest stock movement; empty while nothing has moved.
    QString nextMonth() const;

    // Closes the month in one transaction that holds the write lock of every
    // stock that documents move, so that no movement of the month commits
    // unseen while the balances are computed. Refuses with an AppError,
    // storing nothing, a month that is no longer the next one to close
    // (another workstation closed it meanwhile) or that has not ended by today.
    // The change log keeps the closing and how many balances it kept.
    void close(const QString &month, const QString &closedBy, const QDate &today);
    // Reopens the latest closed month and drops its kept balances; record
    // runs inside the same transaction (the change log's entry). Refuses a
    // month that is no longer the latest closed one.
    void reopen(const QString &month, const std::function<void()> &record);

private:
    void lockEveryStock();
    // Stores the month's closing balance of every item; returns how many.
    int keepBalances(const QString &month);

    db::Connection &m_connection;
};

} // namespace stock
