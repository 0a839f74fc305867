#pragma once

#include "sales/QuotationListing.h"
#include "sales/QuotationListingWindow.h"

namespace sales {

// The price comparison: for one item and specification, what every customer
// was quoted in the chosen width class, side by side. Read-only; the supplier
// price comparison is the same window over the supplier quotations.
class PriceComparisonWindow : public QuotationListingWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TPriceCompareF");

    explicit PriceComparisonWindow(db::Connection &connection, QWidget *parent = nullptr);

protected:
    PriceComparisonWindow(db::Connection &connection, const QuotationBook &book, const QString &formName,
                          const QString &caption, QWidget *parent);

    void conditionChanged(const QString &control) override;
};

} // namespace sales
