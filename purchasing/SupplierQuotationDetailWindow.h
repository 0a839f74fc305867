#pragma once

#include "sales/QuotationDetailWindow.h"

namespace purchasing {

// The supplier quotation detail list: the customer detail list over the
// supplier quotations of fpriceform.
class SupplierQuotationDetailWindow : public sales::QuotationDetailWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TcpricedetailF2");

    explicit SupplierQuotationDetailWindow(db::Connection &connection, QWidget *parent = nullptr)
        : QuotationDetailWindow(connection, sales::QuotationBook::suppliers(), FormName,
                                QStringLiteral("厂商报价明细表"), parent)
    {
    }
};

} // namespace purchasing
