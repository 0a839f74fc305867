/*
 * Presents a TableDataSet as an editable Qt table model over chosen grid columns, each mapped once
 * in the constructor to its table column index. Edits go into one pending row at a time. setData
 * copies that row's current values and lays the typed ones over them. post writes them back: only
 * the typed columns for a stored row, the whole row for an added one. After a write, sort or
 * cancel, reload resets the model so views read the data set again. Streaming for exports goes
 * straight to the data set with the same column mapping.
 */
#include "db/DataSetModel.h"

#include "db/AppError.h"
#include "db/TextForms.h"

#include <algorithm>

namespace db {

DataSetModel::DataSetModel(TableDataSet &dataSet, const QVector<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet), m_columns(columns)
{
    // m_tableColumns stays parallel to m_columns, and a name the table lacks raises at once, so a
    // grid column in range never maps to -1.
    for (const GridColumn &c : m_columns) {
        const int index = m_dataSet.table().columnIndex(c.column);
        if (index < 0)
            throw AppError(QStringLiteral("表 %1 没有列 %2").arg(m_dataSet.table().name, c.column));
        m_tableColumns << index;
    }
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A closed data set shows no rows, and an unposted added row counts as one past the data set's
    // rows.
    if (parent.isValid() || !m_dataSet.isOpen())
        return 0;
    return m_dataSet.rowCount() + (m_newRow ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

int DataSetModel::tableColumn(int gridColumn) const
{
    // Out of range gives -1, and the value() lookups in data and headerData answer that with a
    // default-constructed element.
    return m_tableColumns.value(gridColumn, -1);
}

int DataSetModel::sectionOf(const QString &column) const
{
    // A name the table lacks gives columnIndex -1, which no entry holds, so the result is -1 as
    // well.
    return m_tableColumns.indexOf(m_dataSet.table().columnIndex(column));
}

QVector<QVariant> DataSetModel::rowValues(int row) const
{
    if (row == m_pendingRow)
        return m_pendingValues;
    // The added row has no stored values yet: one invalid QVariant per table column.
    if (isNewRow(row))
        return QVector<QVariant>(m_dataSet.table().columns.size());
    return m_dataSet.row(row);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != ValueRole))
        return {};
    try {
        const QVariant value = rowValues(index.row()).value(tableColumn(index.column()));
        return role == ValueRole ? value : QVariant(displayText(value));
    } catch (const AppError &) {
        // A row another workstation removed since the count: shown empty until the next refresh.
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_dataSet.table().columns.value(tableColumn(section)).caption();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Only one row is pending at a time, so typing into a second row is refused until the first is
    // posted or cancelled. The first edit copies the row's current values so untyped columns keep
    // them.
    if (m_pendingRow != index.row()) {
        if (m_pendingRow >= 0)
            return false;
        m_pendingValues = rowValues(index.row());
        m_pendingRow = index.row();
    }
    const int column = tableColumn(index.column());
    m_pendingValues[column] = value;
    // Each column is listed once, in the order it was first typed; typedWrites follows this order.
    if (!m_typedColumns.contains(column))
        m_typedColumns << column;
    Q_EMIT dataChanged(index, index);
    return true;
}

void DataSetModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // Posting before the order changes means a post that raises leaves the sort untouched.
    post();
    m_dataSet.setOrder({{m_columns[column].column, order == Qt::DescendingOrder}});
    if (m_dataSet.isOpen())
        m_dataSet.reopen();
    reload();
}

qint64 DataSetModel::streamedRowCount() const
{
    return m_dataSet.isOpen() ? m_dataSet.rowCount() : 0;
}

bool DataSetModel::streamRows(int blockRows, const RowVisitor &visit) const
{
    if (!m_dataSet.isOpen())
        return true;
    return m_dataSet.readShown(m_tableColumns, blockRows, visit);
}

int DataSetModel::sortedSection() const
{
    const QVector<SortKey> &order = m_dataSet.order();
    // An order of several keys maps to no single section, so -1 is returned.
    return order.size() == 1 ? sectionOf(order.first().column) : -1;
}

Qt::SortOrder DataSetModel::sortedOrder() const
{
    const QVector<SortKey> &order = m_dataSet.order();
    return !order.isEmpty() && order.first().descending ? Qt::DescendingOrder : Qt::AscendingOrder;
}

QVector<ColumnWrite> DataSetModel::typedWrites() const
{
    QVector<ColumnWrite> writes;
    for (int column : m_typedColumns)
        writes.append({m_dataSet.table().columns[column].name, m_pendingValues[column]});
    return writes;
}

void DataSetModel::clearPending()
{
    m_pendingRow = -1;
    m_newRow = false;
    m_pendingValues.clear();
    m_typedColumns.clear();
}

int DataSetModel::post()
{
    if (m_pendingRow < 0)
        return -1;
    // An added row whose every value is invalid, for example one only clicked into, is cancelled
    // instead of appended.
    if (isNewRow(m_pendingRow)
        && std::none_of(m_pendingValues.cbegin(), m_pendingValues.cend(), [](const QVariant &v) { return v.isValid(); })) {
        cancel();
        return -1;
    }
    // clearPending runs only after the write returns, so a raised AppError keeps the typed values
    // pending.
    const int row = isNewRow(m_pendingRow) ? m_dataSet.append(m_pendingValues)
                                           : m_dataSet.write(m_pendingRow, typedWrites());
    clearPending();
    reload();
    Q_EMIT rowStored(row);
    return row;
}

int DataSetModel::postWith(int row, const QVector<ColumnWrite> &writes)
{
    // When the row is the pending one, its typed columns come first in the same write; otherwise
    // only the given writes are stored and any other pending row stays pending.
    const bool typed = m_pendingRow == row;
    const int stored = m_dataSet.write(row, typed ? typedWrites() + writes : writes);
    if (typed)
        clearPending();
    reload();
    Q_EMIT rowStored(stored);
    return stored;
}

void DataSetModel::cancel()
{
    // With nothing pending and no added row, the reset is skipped.
    if (m_pendingRow < 0 && !m_newRow)
        return;
    clearPending();
    reload();
}

bool DataSetModel::remove(int row)
{
    // Refused while a different row is pending, so the reset below cannot discard its typed
    // values.
    if (row < 0 || row >= rowCount() || (m_pendingRow >= 0 && m_pendingRow != row))
        return false;
    // An added row exists only in this model, so dropping it needs no delete.
    if (!isNewRow(row))
        m_dataSet.remove(m_dataSet.loaded(row));
    clearPending();
    reload();
    return true;
}

int DataSetModel::appendBlankRow()
{
    // A second call returns the existing added row, whose index equals the data set's row count: 5
    // stored rows give index 5.
    if (m_newRow)
        return m_dataSet.rowCount();
    const int row = m_dataSet.rowCount();
    // m_newRow is set between begin and end so that rowCount grows by one exactly when views
    // expect it.
    beginInsertRows({}, row, row);
    m_newRow = true;
    endInsertRows();
    m_pendingRow = row;
    m_pendingValues = QVector<QVariant>(m_dataSet.table().columns.size());
    m_typedColumns.clear();
    return row;
}

void DataSetModel::reload()
{
    beginResetModel();
    // Pending values are dropped once the data set has closed, since rowCount then shows no row to
    // edit.
    if (m_pendingRow >= 0 && !m_dataSet.isOpen())
        clearPending();
    endResetModel();
}

} // namespace db
