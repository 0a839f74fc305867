#pragma once

#include "reference/ModuleWindow.h"

namespace purchasing {

// The supplier quotations of fpriceform: four prices per item as a supplier
// quoted them, and their printout straight from the rows the grid shows.
class SupplierQuotationWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TFacpriceF");

    explicit SupplierQuotationWindow(db::Connection &connection, QWidget *parent = nullptr);

    // The user changed 厂商名称: telephone and fax from the register.
    void lookUpSupplier();
    // 打印资料: the supplier quotation sheet of the rows shown.
    void printQuotations();

protected:
    void prepare() override;
};

} // namespace purchasing
