#pragma once

#include "sales/PriceComparisonWindow.h"

namespace purchasing {

// The supplier price comparison: what every supplier quoted for one item and
// specification in the chosen width class.
class SupplierPriceComparisonWindow : public sales::PriceComparisonWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TFpricecompareF");

    explicit SupplierPriceComparisonWindow(db::Connection &connection, QWidget *parent = nullptr)
        : PriceComparisonWindow(connection, sales::QuotationBook::suppliers(), FormName,
                                QStringLiteral("厂商报价比价表"), parent)
    {
    }
};

} // namespace purchasing
