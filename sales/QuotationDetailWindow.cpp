#include "sales/QuotationDetailWindow.h"

#include "reference/EntryPanel.h"
#include "sales/QuotedPriceGrid.h"
#include "sales/WidthClassChoice.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace sales {

using reference::Condition;
using reference::SearchValues;

namespace {

const QString Criterion = QStringLiteral("ComboBox5");
const QString Value = QStringLiteral("ComboBox1");

reference::QueryDeclaration windowDeclaration(const QuotationBook &book, const QString &formName, const QString &caption)
{
    reference::QueryDeclaration d;
    d.windowClass = formName;
    d.caption = caption;
    d.conditions = {
        widthClassChoice(),
        Condition::list(Criterion, QStringLiteral("条件：")).offering(criteria(book)),
        Condition::list(Value, QStringLiteral("内容：")),
    };
    d.conditionsCaption = QStringLiteral("查询设定：");
    d.grid = reference::QueryGrid::ofStatement([book](db::Query &query, const SearchValues &values) {
        writeDetailQuery(query, book, chosenWidthClass(values), criterionColumn(book, values.text(Criterion)),
                         values.text(Value));
    });
    d.commands = {
        {reference::CommandRole::Search, QStringLiteral("SpeedButton1"), QStringLiteral("查询")},
        {reference::CommandRole::Exit, QStringLiteral("SpeedButton7"), QStringLiteral("退出")},
    };
    d.placement = reference::CommandPlacement::BesideConditions;
    return d;
}

} // namespace

QuotationDetailWindow::QuotationDetailWindow(db::Connection &connection, QWidget *parent)
    : QuotationDetailWindow(connection, QuotationBook::customers(), FormName, QStringLiteral("客户报价明细表"), parent)
{
}

QuotationDetailWindow::QuotationDetailWindow(db::Connection &connection, const QuotationBook &book,
                                             const QString &formName, const QString &caption, QWidget *parent)
    : QueryWindow(connection, windowDeclaration(book, formName, caption), parent), m_book(book)
{
    showPricesInRed(grid());
}

// A new width empties both fields; a criterion chosen with a width refills
// the values from the quotations priced in that width.
void QuotationDetailWindow::conditionChanged(const QString &control)
{
    if (control == WidthClassGroup) {
        for (const QString &list : {Criterion, Value}) {
            auto *combo = findChild<QComboBox *>(list);
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(-1);
        }
    } else if (control == Criterion && chosenWidthClass(searchValues()) >= 0) {
        fillValueList();
    }
}

void QuotationDetailWindow::fillValueList()
{
    const SearchValues values = searchValues();
    const QString column = criterionColumn(m_book, values.text(Criterion));
    auto *combo = findChild<QComboBox *>(Value);
    combo->clear();
    if (column.isEmpty())
        return;
    combo->addItems(reference::sortedForList(quotedValues(connection(), m_book, column, chosenWidthClass(values))));
    combo->setCurrentIndex(combo->count() ? 0 : -1);
}

void QuotationDetailWindow::afterSearch()
{
    sizeListingColumns(grid());
}

} // namespace sales
