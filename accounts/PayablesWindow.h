#pragma once

#include "accounts/SettlementList.h"
#include "accounts/SettlementWindow.h"

namespace accounts {

// 应付款明细表: what the factory owes its suppliers and has paid. Its list reads
// the settlements of the search's period itself, paid ones too: one
// supplier's, or every supplier's ordered by supplier. 打印 serves once per
// search.
class PayablesWindow : public SettlementWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TYingFuF");

    explicit PayablesWindow(db::Connection &connection, QWidget *parent = nullptr);

    static const SettlementListTitles &listTitles();
    void search() override;
    void print() override;
};

} // namespace accounts
