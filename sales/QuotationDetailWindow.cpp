/*
 * Builds the quotation detail window from a quotation book. A criterion list offers the party
 * heading, item, specification and currency, and a value list is filled from the quotations priced
 * in the chosen width. The grid statement filters the book's table on the criterion's column. The
 * book is kept in m_book, so the value list can be refilled whenever the criterion changes after
 * construction.
 */
#include "sales/QuotationDetailWindow.h"

#include "reference/EntryPanel.h"
#include "sales/WidthClassChoice.h"

#include <QComboBox>

namespace sales {

using reference::Condition;
using reference::SearchValues;

namespace {

const QString Criterion = QStringLiteral("ComboBox5");
const QString Value = QStringLiteral("ComboBox1");

reference::QueryDeclaration windowDeclaration(const QuotationBook &book, const QString &formName, const QString &caption)
{
    return QuotationListingWindow::declaration(
        formName, caption,
        {Condition::list(Criterion, QStringLiteral("条件：")).offering(criteria(book)),
         Condition::list(Value, QStringLiteral("内容："))},
        reference::QueryGrid::ofStatement([book](db::Query &query, const SearchValues &values) {
            // A criterion that is not in the list maps to an empty column, and writeDetailQuery
            // then lists every quotation in the table without a filter.
            writeDetailQuery(query, book, chosenWidthClass(values), criterionColumn(book, values.text(Criterion)),
                             values.text(Value));
        }));
}

} // namespace

QuotationDetailWindow::QuotationDetailWindow(db::Connection &connection, QWidget *parent)
    : QuotationDetailWindow(connection, QuotationBook::customers(), FormName, QStringLiteral("客户报价明细表"), parent)
{
}

QuotationDetailWindow::QuotationDetailWindow(db::Connection &connection, const QuotationBook &book,
                                             const QString &formName, const QString &caption, QWidget *parent)
    : QuotationListingWindow(connection, windowDeclaration(book, formName, caption), parent), m_book(book)
{
}

// A new width empties both fields; a criterion chosen with a width refills
// the values from the quotations priced in that width.
void QuotationDetailWindow::conditionChanged(const QString &control)
{
    if (control == WidthClassGroup)
        emptyTexts({Criterion, Value});
    else if (control == Criterion && chosenWidthClass(searchValues()) >= 0)
        fillValueList();
}

void QuotationDetailWindow::fillValueList()
{
    const SearchValues values = searchValues();
    const QString column = criterionColumn(m_book, values.text(Criterion));
    auto *combo = findChild<QComboBox *>(Value);
    // The list is cleared first, so a criterion that maps to no column leaves an empty list rather
    // than the previous criterion's values.
    combo->clear();
    if (column.isEmpty())
        return;
    combo->addItems(reference::sortedForList(quotedValues(connection(), m_book, column, chosenWidthClass(values))));
    // The first value is preselected; when nothing is quoted in that width, no entry is current.
    combo->setCurrentIndex(combo->count() ? 0 : -1);
}

} // namespace sales
