/*
 * Helpers that make any quotation listing grid show its fifth column in red and give every column
 * the same width. showPricesInRed() puts a foreground-only proxy over whatever model the grid
 * shows. sizeListingColumns() is meant to run after each query, once the column count is known.
 */
#include "sales/QuotedPriceGrid.h"

#include "reference/ModuleWindow.h"

#include <QBrush>
#include <QIdentityProxyModel>
#include <QTableView>

namespace sales {

namespace {

// Zero-based index of the coloured column, the fifth in the grid.
constexpr int PriceColumn = 4;

class RedPriceColumn : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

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

// Each call wraps the model the grid shows at that moment. The grid owns the proxy, and later
// model() calls return the proxy.
void showPricesInRed(QTableView *grid)
{
    auto *red = new RedPriceColumn(grid);
    red->setSourceModel(grid->model());
    grid->setModel(red);
}

void sizeListingColumns(QTableView *grid)
{
    // One ten-wide entry per current column. Run it after a query so that a changed column count
    // is covered.
    reference::sizeColumns(grid, QVector<db::GridColumn>(grid->model()->columnCount(), db::GridColumn{QString(), 10}));
}

} // namespace sales
