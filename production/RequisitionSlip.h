#pragma once

#include "report/ReportDefinition.h"

namespace production {

// The printout "领料单": the lines of one requisition as the scratch table
// holds them, on the factory's own ten-line form (217.8 × 129.9 mm), under
// the requisition number. The header names the department of the line the
// page begins with; 实加工数量 and 实退数量 are left empty to be filled in by hand.
class RequisitionSlip {
public:
    static inline const QString FormName = QStringLiteral("TKaiLinLiaoPreF");

    static report::ReportDefinition definition(const QString &number);
};

} // namespace production
