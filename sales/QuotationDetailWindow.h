#pragma once

#include "sales/QuotationListing.h"
#include "sales/QuotationListingWindow.h"

namespace sales {

// The quotation detail list: the quotations of one customer, item,
// specification or currency, with their price of the chosen width class.
// Read-only; the supplier detail list is the same window over the supplier
// quotations.
class QuotationDetailWindow : public QuotationListingWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TcpricedetailF");

    explicit QuotationDetailWindow(db::Connection &connection, QWidget *parent = nullptr);

protected:
    QuotationDetailWindow(db::Connection &connection, const QuotationBook &book, const QString &formName,
                          const QString &caption, QWidget *parent);

    void conditionChanged(const QString &control) override;

private:
    void fillValueList();

    QuotationBook m_book;
};

} // namespace sales
