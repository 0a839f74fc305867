/*
 * Builds the price comparison window from a quotation book. It has two list conditions, item and
 * specification, filled with the values quoted in the chosen width class, and a grid statement
 * that compares every party's price for that item and specification. Both lists refill whenever
 * the width-class group changes. The grid statement reads the width class, item and specification
 * from the search values each time it is written.
 */
#include "sales/PriceComparisonWindow.h"

#include "sales/WidthClassChoice.h"

#include <QComboBox>

namespace sales {

using reference::Condition;
using reference::SearchValues;

namespace {

const QString Item = QStringLiteral("ComboBox5");
const QString Specification = QStringLiteral("ComboBox1");

// The values of the column among the quotations priced in the chosen width.
reference::ValueSource quotedIn(const QuotationBook &book, const QString &column)
{
    // Book and column are captured by value, so the source can be used after this call returns.
    // The width class is read from the search values when the list is filled, not when it is
    // declared.
    return [book, column](db::Connection &connection, const SearchValues &values) {
        return quotedValues(connection, book, column, chosenWidthClass(values));
    };
}

reference::QueryDeclaration windowDeclaration(const QuotationBook &book, const QString &formName, const QString &caption)
{
    return QuotationListingWindow::declaration(
        formName, caption,
        {Condition::list(Item, QStringLiteral("品名：")).filledBy(quotedIn(book, QStringLiteral("pname")), WidthClassGroup),
         Condition::list(Specification, QStringLiteral("规格："))
             .filledBy(quotedIn(book, QStringLiteral("standard")), WidthClassGroup)},
        reference::QueryGrid::ofStatement([book](db::Query &query, const SearchValues &values) {
            // With no width chosen, chosenWidthClass gives an index that priceColumn rejects, so
            // writing the statement throws 请先选择幅宽 instead of producing a query.
            writeComparisonQuery(query, book, chosenWidthClass(values), values.text(Item), values.text(Specification));
        }));
}

} // namespace

PriceComparisonWindow::PriceComparisonWindow(db::Connection &connection, QWidget *parent)
    : PriceComparisonWindow(connection, QuotationBook::customers(), FormName, QStringLiteral("客户报价比价表"), parent)
{
}

PriceComparisonWindow::PriceComparisonWindow(db::Connection &connection, const QuotationBook &book,
                                             const QString &formName, const QString &caption, QWidget *parent)
    : QuotationListingWindow(connection, windowDeclaration(book, formName, caption), parent)
{
    findChild<QComboBox *>(Item)->setEditText(QStringLiteral("请选择品名!"));
    findChild<QComboBox *>(Specification)->setEditText(QStringLiteral("请选择规格!"));
}

// The lists refilled for a new width stand empty: nothing is preselected.
void PriceComparisonWindow::conditionChanged(const QString &control)
{
    // Only the width group clears them; a change to the item or specification leaves both texts as
    // they are.
    if (control == WidthClassGroup)
        emptyTexts({Item, Specification});
}

} // namespace sales
