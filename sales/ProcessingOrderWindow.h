#pragma once

#include "reference/ModuleWindow.h"

namespace reference { class ChainedLists; }

namespace sales {

// 现场加工单: the processing jobs the factory does on site against a customer
// order (table p_detail). Customer, order, item and customer-supplied
// material are chosen step by step from the customer orders, and the ordered
// quantity is fetched for the combination. Prints the lines shown as the
// processing list.
class ProcessingOrderWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TXianChangJiaGongF");

    explicit ProcessingOrderWindow(db::Connection &connection, QWidget *parent = nullptr);

    void printList();

protected:
    void prepare() override;

private:
    void chainLists();
    void fetchOrderedQuantity(const QStringList &choices);

    reference::ChainedLists *m_chain = nullptr;
};

} // namespace sales
