#pragma once

#include "report/PrintPreview.h"

namespace db { class TableDataSet; }

namespace stock {

// The count sheet: the count rows a stocktaking tab shows, in the order and
// with the filter of its grid, one ruled line each, in the print preview.
class StocktakingSheet : public report::PrintPreview {
    Q_OBJECT
public:
    StocktakingSheet(const db::TableDataSet &counts, QWidget *parent = nullptr,
                     const QDate &printDate = QDate::currentDate());

    static report::ReportDefinition definition();
};

} // namespace stock
