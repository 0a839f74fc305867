/*
 * Sets up the query windows for quotation detail lists and price comparisons. declaration() builds
 * the window's layout, with the width-class radio group placed ahead of the caller's lists. The
 * constructor puts a proxy between the grid and its model, so the fifth column and its header draw
 * in red while every other role passes through unchanged. afterSearch() resizes the columns after
 * each query, and emptyTexts() clears chosen combo boxes without firing their change signals.
 */
#include "sales/QuotationListingWindow.h"

#include "reference/ModuleWindow.h"
#include "sales/WidthClassChoice.h"

#include <QBrush>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QSignalBlocker>
#include <QTableView>

namespace sales {

namespace {

// Zero-based column index, so this is the grid's fifth column; it is the only one the proxy
// colours.
constexpr int PriceColumn = 4;

class RedPriceColumn : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the foreground role of cells in PriceColumn is replaced. Every other role and column is
    // answered by the source model through the identity proxy.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.column() == PriceColumn)
            return QBrush(Qt::red);
        return QIdentityProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::ForegroundRole && orientation == Qt::Horizontal && section == PriceColumn)
            return QBrush(Qt::red);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

reference::QueryDeclaration QuotationListingWindow::declaration(const QString &formName, const QString &caption,
                                                                const QVector<reference::Condition> &lists,
                                                                const reference::QueryGrid &result)
{
    reference::QueryDeclaration d;
    d.windowClass = formName;
    d.caption = caption;
    // The width group goes first, ahead of whatever lists the caller passes. This fixes the order
    // of the conditions in the window.
    d.conditions = QVector<reference::Condition>{widthClassChoice()} + lists;
    d.conditionsCaption = QStringLiteral("查询设定：");
    d.grid = result;
    d.commands = {
        {reference::CommandRole::Search, QStringLiteral("SpeedButton1"), QStringLiteral("查询")},
        {reference::CommandRole::Exit, QStringLiteral("SpeedButton7"), QStringLiteral("退出")},
    };
    d.placement = reference::CommandPlacement::BesideConditions;
    return d;
}

QuotationListingWindow::QuotationListingWindow(db::Connection &connection,
                                               const reference::QueryDeclaration &declaration, QWidget *parent)
    : QueryWindow(connection, declaration, parent)
{
    // The proxy is parented to the grid, so the grid deletes it. After setModel, grid()->model()
    // returns the proxy rather than the query's own model.
    auto *red = new RedPriceColumn(grid());
    red->setSourceModel(grid()->model());
    grid()->setModel(red);
}

void QuotationListingWindow::afterSearch()
{
    // The column count is read on every search, so a result with any number of columns gets
    // exactly one ten-wide entry per column.
    reference::sizeColumns(grid(),
                           QVector<db::GridColumn>(grid()->model()->columnCount(), db::GridColumn{QString(), 10}));
}

void QuotationListingWindow::emptyTexts(const QStringList &lists)
{
    for (const QString &list : lists) {
        auto *combo = findChild<QComboBox *>(list);
        // The blocker mutes the combo until the end of this iteration. As a result, the index
        // change to -1 reaches no slot connected to currentIndexChanged.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
    }
}

} // namespace sales
