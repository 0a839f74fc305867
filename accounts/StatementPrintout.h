#pragma once

#include "accounts/PaymentRequestStatement.h"
#include "report/PrintPreview.h"

namespace accounts {

// The payment-request statement "请 款 明 细 表" on A4: the statement lines
// under a group header per customer order, the running sum of 金额 at the foot
// of every page and the 代料 and 代工 sums with their total after the last line.
class StatementPrintout : public report::PrintPreview {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TQingKuanMingXiPreF");

    // The lines as the scratch table stores them, in the order of fields().
    StatementPrintout(const QList<QVariantList> &lines, const QString &currency, const QString &heading,
                      QWidget *parent = nullptr);

    static report::ReportDefinition definition(const QString &currency, const QString &heading,
                                               const PaymentRequestStatement::Sums &sums);
};

} // namespace accounts
