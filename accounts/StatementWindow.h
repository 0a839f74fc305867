#pragma once

#include "reference/QueryWindow.h"

class QAction;
class QComboBox;

namespace accounts {

// The payment-request statement window: 查询 gathers a customer's shipping
// notes not yet billed up to a day, the user drops lines through the grid's
// context menu, 打印 prints the statement in the chosen currency under the
// chosen heading, and 修改出货单 then marks the notes on it as billed.
class StatementWindow : public reference::QueryWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TQingKuanMingXiF");

    explicit StatementWindow(db::Connection &connection, QWidget *parent = nullptr);

    QTableWidget *grid() const { return textGrid(); }
    QAction *excludeAction() const { return m_exclude; }

    // 排除此项: drops the current line from the statement.
    void excludeLine();
    void print() override;
    // 修改出货单: the notes on the statement become billed.
    void markNotesBilled();

protected:
    void afterSearch() override;

private:
    void fillCustomers();
    QVector<QStringList> lines() const;

    QComboBox *m_customers;
    QComboBox *m_currency;
    QComboBox *m_heading;
    QAction *m_exclude;
};

} // namespace accounts
