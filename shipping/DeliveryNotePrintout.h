#pragma once

#include "report/PrintPreview.h"

namespace db { class TableDataSet; }

namespace shipping {

// The delivery note "送 货 单" on its half-height paper: the shipping-note
// lines the shipping-note window's grid shows, with its search in force.
// Prices are not printed.
class DeliveryNotePrintout : public report::PrintPreview {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TChuHuoPreF");

    DeliveryNotePrintout(const db::TableDataSet &lines, QWidget *parent = nullptr);

    static report::ReportDefinition definition();
};

} // namespace shipping
