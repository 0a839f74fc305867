#pragma once

#include <QIdentityProxyModel>
#include <QVariant>
#include <QVector>
#include <Qt>
#include <functional>

namespace db {

// The role under which a grid model gives a cell's value as the program works
// with it: numbers as numbers, dates as QDateTime, texts as texts. The display
// role gives the text the cell shows.
inline constexpr int ValueRole = Qt::UserRole + 1;

// A grid model whose rows come from the database: it reads them all again,
// block by block, for a copy of the whole grid (an export), in the order and
// with the filter the grid shows them, and has the database sort them.
class GridSource {
public:
    // One row's values in the grid's columns, as ValueRole gives them; false
    // stops the reading.
    using RowVisitor = std::function<bool(const QVector<QVariant> &row)>;

    virtual ~GridSource() = default;

    // How many rows reading will give; -1 when the database only tells at the end.
    virtual qint64 streamedRowCount() const = 0;
    // Reads every row the grid shows, blockRows at a time, and hands each to
    // visit; no more than a block is held at once. False when visit stopped it.
    virtual bool streamRows(int blockRows, const RowVisitor &visit) const = 0;
    // The grid column the rows are sorted by, -1 when their order is not one
    // of a single shown column.
    virtual int sortedSection() const = 0;
    virtual Qt::SortOrder sortedOrder() const = 0;
};

// The database grid model a grid shows, also through proxies that change only
// how cells look; nullptr for any other model.
inline GridSource *gridSourceOf(const QAbstractItemModel *model)
{
    while (const auto *proxy = qobject_cast<const QIdentityProxyModel *>(model))
        model = proxy->sourceModel();
    return dynamic_cast<GridSource *>(const_cast<QAbstractItemModel *>(model));
}

} // namespace db
