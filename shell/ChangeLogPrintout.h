#pragma once

#include "report/PrintPreview.h"

namespace shell {

// The change log as the grid shows it, A4 landscape: the firm's letterhead
// with the title, print date and page number, then one line per log row
// under the grid's titles, a long content cut at the line's end.
class ChangeLogPrintout : public report::PrintPreview {
    Q_OBJECT
public:
    ChangeLogPrintout(const report::DataSource &rows, QWidget *parent = nullptr,
                      const QDate &printDate = QDate::currentDate());

    static report::ReportDefinition definition();
};

} // namespace shell
