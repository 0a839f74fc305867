#pragma once

#include "reference/ChainedLists.h"
#include "reference/ModuleWindow.h"
#include "stock/DeliveryLookups.h"

class QComboBox;

namespace stock {

// Supplier deliveries: what a supplier delivered against a purchase order,
// one row per delivered order line with its pieces, quantity, the order's unit
// price and the amount. A record for the warehouse office; stock grows only
// through inspection.
class SupplierDeliveryWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TFsendF");

    explicit SupplierDeliveryWindow(db::Connection &connection, QWidget *parent = nullptr);

    // Enter in the price field: the amount from quantity and price, or the
    // message when either is not a number; true when the amount was set.
    bool computeAmount();

protected:
    void prepare() override;

private:
    void chainLookups();
    QComboBox *combo(const QString &name) const;

    DeliveryLookups m_lookups;
    reference::ChainedLists *m_chain;
};

} // namespace stock
