#pragma once

#include "reference/QueryWindow.h"
#include "stock/StockMonthClosing.h"

#include <functional>

class QLabel;

namespace stock {

// The signed-in operator as month closing sees them: the name 结帐 records,
// whether they may reopen a month (where operator rights are on, only an
// administrator may), and the change log's entry of a reopening, written
// inside the reopening's transaction.
struct MonthClosingOperator {
    QString name;
    std::function<bool()> mayReopen = [] { return true; };
    std::function<void(const QString &month)> recordReopening = [](const QString &) {};
};

// 月结: the closed months of the stock books, the next month to close, and
// the commands 结帐 (close the next month) and 反结帐 (reopen the latest).
class MonthClosingWindow : public reference::QueryWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TYueJieF");

    explicit MonthClosingWindow(db::Connection &connection, QWidget *parent = nullptr);

    void setOperator(const MonthClosingOperator &closingOperator) { m_operator = closingOperator; }
    QTableWidget *grid() const { return textGrid(); }
    // The next month to close as the window shows it; empty when none.
    QString nextMonth() const { return m_nextMonth; }

    void closeMonth();      // 结帐
    void reopenMonth();     // 反结帐

protected:
    void afterSearch() override;

private:
    StockMonthClosing m_closing;
    MonthClosingOperator m_operator;
    QLabel *m_nextLabel;
    QString m_nextMonth;
};

} // namespace stock
