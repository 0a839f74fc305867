#pragma once

#include "report/ReportDefinition.h"

namespace production {

// The printout "现场加工情况日报表": the lines of the composed daily sheet as
// the scratch table jiaribaobiaotemp holds them, 210 × 120 mm, with the
// foremen's signature lines. 加工单号 is left empty to be filled in by hand.
class ProcessingDailySheet {
public:
    static inline const QString FormName = QStringLiteral("TJiaGongRiBaoPreF");

    static report::ReportDefinition definition();
};

} // namespace production
