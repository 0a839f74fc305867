#pragma once

#include "report/ReportDefinition.h"

namespace sales {

// The printout "现场加工明细表": the processing-order lines the window's grid
// shows, filter included, A4, the first line's customer in the title and a
// box for remarks after the last line.
class ProcessingList {
public:
    static inline const QString FormName = QStringLiteral("TXiangChangJiaPreF");

    static report::ReportDefinition definition();
};

} // namespace sales
