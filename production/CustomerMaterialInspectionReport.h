#pragma once

#include "report/PrintPreview.h"

namespace production {

// The inspection report on customer-supplied cloth that the customer signs:
// A4 landscape, one ruled line per inspected delivery, the remark of the last
// line in a box under them and the signature rules at the foot of each page.
class CustomerMaterialInspectionReport : public report::PrintPreview {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TyanshoupreF");

    CustomerMaterialInspectionReport(const report::DataSource &inspections, QWidget *parent = nullptr,
                                     const QDate &printDate = QDate::currentDate());

    static report::ReportDefinition definition();
};

} // namespace production
