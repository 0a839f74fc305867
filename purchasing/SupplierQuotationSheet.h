#pragma once

#include "report/PrintPreview.h"

namespace db { class TableDataSet; }

namespace purchasing {

// The supplier quotation sheet: the supplier quotations the window's grid
// shows, filter and order included, each page under the supplier and
// currency of the row it begins with.
class SupplierQuotationSheet : public report::PrintPreview {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TReFpriceForm");

    SupplierQuotationSheet(const db::TableDataSet &quotations, QWidget *parent = nullptr);

    static report::ReportDefinition definition();
};

} // namespace purchasing
