#pragma once

#include "accounts/SettlementList.h"
#include "accounts/SettlementWindow.h"

namespace accounts {

// 应收款明细表: what customers owe and have paid. Its list prints the rows the
// grid shows, in the grid's order.
class ReceivablesWindow : public SettlementWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TYingShouF");

    explicit ReceivablesWindow(db::Connection &connection, QWidget *parent = nullptr);

    static const SettlementListTitles &listTitles();
    void print() override;
};

} // namespace accounts
