#pragma once

#include "report/PrintPreview.h"

namespace accounts {

// What the receivables list and the payables list print differently.
struct SettlementListTitles {
    QString formName;
    QString title;          // e.g. "应 收 款 明 细 表"
    QString partnerTitle;   // the partner column's title
    QString partner;        // the field naming the partner
    QString dueTitle;
    QString paidTitle;
};

// A list of settlements, A4 portrait: grouped by partner wherever the partner
// changes from one row to the next, each group summed over its paid amounts,
// and the paid amounts summed over all rows at the end.
class SettlementList : public report::PrintPreview {
    Q_OBJECT
public:
    SettlementList(const SettlementListTitles &titles, const report::DataSource &settlements,
                   QWidget *parent = nullptr, const QDate &printDate = QDate::currentDate());

    static report::ReportDefinition definition(const SettlementListTitles &titles);
};

} // namespace accounts
