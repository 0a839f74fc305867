/*
 * Shows one table's rows, optionally filtered and sorted, as an indexed list without reading them
 * all. reload() counts the matching rows, and row(index) loads the 200-row block that holds it,
 * keeping up to 32 recent blocks. A block is read by key after a cached full block before it, or
 * before a cached block after it; otherwise it is read by offset from the nearer end. Writes run
 * in a transaction with the operator's rights and, for stock-moving tables, closed months checked.
 * They are recorded in the change log, then reload and look up the row's new index.
 */
#include "db/TableDataSet.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/ClosedMonths.h"
#include "db/ColumnValue.h"
#include "db/OperatorRights.h"
#include "db/RowStream.h"
#include "db/SqlDialect.h"

#include <QSqlQuery>

namespace db {

namespace {

// Rows per block: index 450 lies in block 2 at offset 50. BlocksKept caps how many blocks stay
// cached.
constexpr int BlockSize = 200;
constexpr int BlocksKept = 32;

int countOf(QSqlQuery &query)
{
    return query.next() ? query.value(0).toInt() : 0;
}

// A stored value as the condition of a checked change binds it. PostgreSQL
// hands timestamps over as date-times; they go back in the text form in which
// the data layer writes every date, read by the server on its own clock.
QVariant asCompared(const Column &column, const QVariant &stored)
{
    if (column.type == ColumnType::DateTime && stored.typeId() == QMetaType::QDateTime)
        return ColumnValue::dateParameter(stored.toDateTime());
    return stored;
}

} // namespace

StaleRowError::StaleRowError(Reason reason)
    : AppError(reason == Reason::Changed ? QStringLiteral("此记录已被其他工作站修改，请重新选择后再修改")
                                         : QStringLiteral("此记录已被其他工作站删除")),
      m_reason(reason)
{
}

TableDataSet::TableDataSet(Connection &connection, const QString &table)
    : m_connection(connection), m_table(Schema::table(table)), m_openOrder(orderFor({}))
{
}

void TableDataSet::open()
{
    if (!m_open)
        reload();
    m_open = true;
}

void TableDataSet::close()
{
    m_open = false;
    m_count = 0;
    m_blocks.clear();
    m_recentBlocks.clear();
}

void TableDataSet::reopen()
{
    close();
    open();
}

void TableDataSet::requireOpen() const
{
    if (!m_open)
        throw AppError(QStringLiteral("表 %1 没有打开，不能进行这项操作").arg(m_table.name));
}

void TableDataSet::requireRow(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_count)
        throw AppError(QStringLiteral("表 %1 中没有当前行").arg(m_table.name));
}

void TableDataSet::reload()
{
    m_blocks.clear();
    m_recentBlocks.clear();
    // The order set since the last reload takes effect here, together with the emptied cache, so
    // no cached block mixes two orders.
    m_openOrder = orderFor(m_order);
    // Asked without a condition, SQLite counts a table from its b-tree pages
    // alone, several times faster than testing each row against "1=1".
    QVariantList params;
    QString sql = QStringLiteral("select count(*) from %1").arg(SqlDialect::quoted(m_table.name));
    // Only a filter that can reject rows adds a where clause.
    if (m_filtered && !m_filter.acceptsAll())
        sql += QStringLiteral(" where ") + whereSql(params);
    QSqlQuery query = m_connection.run(sql, params);
    m_count = countOf(query);
}

void TableDataSet::setOrder(const QVector<SortKey> &order)
{
    // orderFor's result is not kept here; the new order reaches reads only at the next reload.
    orderFor(order);
    m_order = order;
}

RowOrder TableDataSet::orderFor(const QVector<SortKey> &order) const
{
    if (order.isEmpty() && m_table.hasKey())
        return RowOrder(m_connection.engine(), m_table, {SortKey{m_table.key}});
    return RowOrder(m_connection.engine(), m_table, order);
}

QString TableDataSet::whereSql(QVariantList &params) const
{
    return m_filtered ? m_filter.sql(m_table, params) : QStringLiteral("1=1");
}

QString TableDataSet::columnList(const QVector<int> &columns) const
{
    QStringList names;
    for (int c : columns)
        names << SqlDialect::quoted(m_table.columns[c].sqlName());
    return names.join(QStringLiteral(", "));
}

int TableDataSet::rowCount() const
{
    requireOpen();
    return m_count;
}

const TableDataSet::Block &TableDataSet::block(int number) const
{
    // The number moves to the front of the recently-used list on every call, a cache hit too, so
    // the tail is the block unused the longest.
    m_recentBlocks.removeOne(number);
    m_recentBlocks.prepend(number);
    auto found = m_blocks.constFind(number);
    if (found != m_blocks.cend())
        return *found;
    Block fetched = readBlock(number);
    // Evicting before the insert leaves the new block's number at the front, so it is never the
    // one taken.
    while (m_recentBlocks.size() > BlocksKept)
        m_blocks.remove(m_recentBlocks.takeLast());
    return *m_blocks.insert(number, fetched);
}

TableDataSet::Block TableDataSet::Block::turnedRound() const
{
    Block b;
    // Reversing both lists and swapping the end keys turns a block read in reversed order into the
    // open order.
    b.ids = QVector<qint64>(ids.crbegin(), ids.crend());
    b.rows = QVector<QVector<QVariant>>(rows.crbegin(), rows.crend());
    b.firstKey = lastKey;
    b.lastKey = firstKey;
    return b;
}

TableDataSet::Block TableDataSet::readBlock(int number) const
{
    const auto previous = m_blocks.constFind(number - 1);
    // A full previous block ends where this one starts, so reading goes on after its last key; a
    // shorter one marks the table's end or a change since the count.
    if (previous != m_blocks.cend() && previous->rows.size() == BlockSize)
        return readAfter(m_openOrder, previous->lastKey, BlockSize, m_table.everyColumn());
    const auto next = m_blocks.constFind(number + 1);
    if (next != m_blocks.cend() && !next->rows.isEmpty())
        return readAfter(m_openOrder.reversed(), next->firstKey, BlockSize, m_table.everyColumn()).turnedRound();
    // No neighbour to go on from: the rows before the block are counted, from
    // whichever end of the table is nearer.
    const qint64 first = qint64(number) * BlockSize;
    const int rows = int(std::min<qint64>(BlockSize, m_count - first));
    const qint64 fromEnd = m_count - first - rows;
    // Example: with 1000 rows, block 1 has first 200 and fromEnd 600, so it is read from the start
    // at offset 200. Block 4 has first 800 and fromEnd 0, so it is read in reverse from offset 0
    // and its 200 rows are turned round.
    if (first <= fromEnd)
        return readFromStart(m_openOrder, first, BlockSize, m_table.everyColumn());
    // Reading in reverse asks for exactly the block's rows: with 950 rows, block 4 asks for 150
    // from the end, not 200, which would reach into block 3.
    return readFromStart(m_openOrder.reversed(), fromEnd, rows, m_table.everyColumn()).turnedRound();
}

TableDataSet::Block TableDataSet::readAfter(const RowOrder &order, const QVector<QVariant> &key, int rows,
                                            const QVector<int> &columns) const
{
    Block b;
    // Each condition from order.after(key) is read in turn for the rows still missing, until the
    // block holds the rows asked for.
    for (const SqlCondition &condition : order.after(key)) {
        if (b.rows.size() == rows)
            break;
        readInto(b, order, condition, rows - int(b.rows.size()), 0, columns);
    }
    return b;
}

TableDataSet::Block TableDataSet::readFromStart(const RowOrder &order, qint64 offset, int rows,
                                                const QVector<int> &columns) const
{
    Block b;
    // 1=1 fills the condition slot of readInto when only the offset positions the block.
    readInto(b, order, {QStringLiteral("1=1"), {}}, rows, offset, columns);
    return b;
}

void TableDataSet::readInto(Block &b, const RowOrder &order, const SqlCondition &condition, int rows,
                            qint64 offset, const QVector<int> &columns) const
{
    QVariantList params;
    const QString where = whereSql(params);
    // The filter's parameters come first and the condition's after, matching their places in the
    // where clause.
    params += condition.params;
    QString sql = QStringLiteral("select %1, %2 from %3 where %4 and (%5) order by %6 limit %7")
                      .arg(order.keyColumns(), columnList(columns), SqlDialect::quoted(m_table.name), where,
                           condition.sql, order.orderBySql())
                      .arg(rows);
    if (offset > 0)
        sql += QStringLiteral(" offset %1").arg(offset);
    RowStream stream(m_connection, sql, params);
    const int keySize = order.keySize();
    while (stream.next()) {
        QVector<QVariant> key;
        key.reserve(keySize);
        for (int k = 0; k < keySize; ++k)
            key << stream.value(k);
        // The key columns are selected first, and the last key value is taken as the row's id.
        b.ids << key.last().toLongLong();
        QVector<QVariant> values(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            values[c] = ColumnValue::fromStored(m_table.columns[columns[c]], stream.value(keySize + c));
        b.rows << values;
        // firstKey is set only by the first row and lastKey by every row, so they bracket the
        // block for neighbouring reads.
        if (b.firstKey.isEmpty())
            b.firstKey = key;
        b.lastKey = key;
    }
}

QVector<QVariant> TableDataSet::row(int index) const
{
    return values(loaded(index));
}

LoadedRow TableDataSet::loaded(int index) const
{
    requireRow(index);
    const Block &b = block(index / BlockSize);
    const int offset = index % BlockSize;
    // The count said the row exists but the block came back short, so rows went since the last
    // reload.
    if (offset >= b.rows.size())
        throw AppError(QStringLiteral("表 %1 的行已被其他工作站改变，请刷新").arg(m_table.name));
    return {b.ids[offset], b.rows[offset]};
}

QVector<QVariant> TableDataSet::values(const LoadedRow &row) const
{
    return fromStored(row.stored);
}

QVector<QVariant> TableDataSet::fromStored(const QVector<QVariant> &stored) const
{
    QVector<QVariant> result;
    result.reserve(stored.size());
    for (int c = 0; c < stored.size(); ++c)
        result << ColumnValue::fromStored(m_table.columns[c], stored[c]);
    return result;
}

// Each block is read whole before its rows are handed on, so that no statement
// stays open while visit works (SQLite would keep the workstation on the
// database as it was, and a write of its own would be refused).
bool TableDataSet::readShown(const QVector<int> &columns, int blockRows,
                             const std::function<bool(const QVector<QVariant> &)> &visit) const
{
    requireOpen();
    // After the first block, each block is read by key after the previous block's last key, not by
    // offset.
    Block b = readFromStart(m_openOrder, 0, blockRows, columns);
    for (;;) {
        for (const QVector<QVariant> &values : std::as_const(b.rows))
            if (!visit(values))
                return false;
        // A block shorter than blockRows is the last; a full one leads to one more read, which may
        // come back empty.
        if (b.rows.size() < blockRows)
            return true;
        b = readAfter(m_openOrder, b.lastKey, blockRows, columns);
    }
}

int TableDataSet::indexOf(const LoadedRow &row) const
{
    requireOpen();
    return indexOf(row.id);
}

QVariant TableDataSet::value(int index, int column) const
{
    return row(index).value(column);
}

QVariant TableDataSet::value(int index, const QString &column) const
{
    return value(index, m_table.columnIndex(column));
}

QVector<QVariant> TableDataSet::storedValues(const QVector<QVariant> &values) const
{
    // Fewer values than columns are allowed and convert only the leading columns; more are
    // refused.
    if (values.size() > m_table.columns.size())
        throw AppError(QStringLiteral("表 %1 只有 %2 列").arg(m_table.name).arg(m_table.columns.size()));
    QVector<QVariant> stored;
    for (int c = 0; c < values.size(); ++c)
        stored << ColumnValue::toStored(m_table.columns[c], values[c]);
    return stored;
}

int TableDataSet::indexOf(qint64 id) const
{
    const QString table = SqlDialect::quoted(m_table.name);
    QVariantList params;
    const QString where = whereSql(params);
    QSqlQuery found = m_connection.run(QStringLiteral("select %1 from %2 where %3 and %4 = ?")
                                           .arg(m_openOrder.keyColumns(), table, where, SqlDialect::rowIdColumn()),
                                       params + QVariantList{id});
    // A row outside the filter, or gone, has no index: -1.
    if (!found.next())
        return -1;
    QVector<QVariant> key;
    for (int k = 0; k < m_openOrder.keySize(); ++k)
        key << found.value(k);
    found.finish();
    // Rows after the row's key in the reversed order are those before it in the open order, so
    // their count is the row's index: 37 rows before gives index 37.
    const SqlCondition before = m_openOrder.reversed().allAfter(key);
    QSqlQuery position = m_connection.run(QStringLiteral("select count(*) from %1 where %2 and (%3)")
                                              .arg(table, where, before.sql),
                                          params + before.params);
    return countOf(position);
}

int TableDataSet::append(const QVector<QVariant> &values)
{
    requireOpen();
    const QVector<QVariant> stored = storedValues(values);
    QStringList names;
    QStringList marks;
    for (int c = 0; c < stored.size(); ++c) {
        names << SqlDialect::quoted(m_table.columns[c].sqlName());
        marks << QStringLiteral("?");
    }
    const QString rows = names.isEmpty()
        ? QStringLiteral("default values")
        : QStringLiteral("(%1) values (%2)").arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const QString sql = QStringLiteral("insert into %1 %2 returning %3")
                            .arg(SqlDialect::quoted(m_table.name), rows, SqlDialect::rowIdColumn());
    qint64 id = -1;
    writeInTransaction({movementDate(stored)}, [&] {
        OperatorRights(m_connection).require(Need::Use);
        QSqlQuery insert = m_connection.run(sql, QVariantList(stored.begin(), stored.end()));
        id = insert.next() ? insert.value(0).toLongLong() : -1;
        insert.finish();
        QVector<QVariant> added = stored;
        // The logged row is padded to all columns, the ones not given left as empty variants.
        added.resize(m_table.columns.size());
        ChangeLog(m_connection).record(m_table, id, {}, added);
    });
    reload();
    // The index is looked up after the reload, in the open order and filter, so a new row outside
    // the filter gives -1.
    return indexOf(id);
}

QString TableDataSet::unchangedSql(const LoadedRow &row, QVariantList &params) const
{
    QStringList conditions{SqlDialect::rowIdColumn() + QStringLiteral(" = ?")};
    params << row.id;
    for (int c = 0; c < m_table.columns.size(); ++c) {
        conditions << SqlDialect::holdsValue(m_connection.engine(), m_table.columns[c]);
        // These parameters follow any added before, so update's set values keep their places ahead
        // of the where clause.
        params << asCompared(m_table.columns[c], row.stored.value(c));
    }
    return conditions.join(QStringLiteral(" and "));
}

void TableDataSet::refuseStale(const LoadedRow &row) const
{
    QSqlQuery exists = m_connection.run(QStringLiteral("select count(*) from %1 where %2 = ?")
                                            .arg(SqlDialect::quoted(m_table.name), SqlDialect::rowIdColumn()),
                                        {row.id});
    // No row with the id means deleted; otherwise some column no longer holds its loaded value.
    throw StaleRowError(countOf(exists) == 0 ? StaleRowError::Reason::Deleted : StaleRowError::Reason::Changed);
}

int TableDataSet::update(const LoadedRow &row, const QVector<QVariant> &values)
{
    requireOpen();
    const QVector<QVariant> stored = storedValues(values);
    QStringList assignments;
    for (int c = 0; c < stored.size(); ++c)
        assignments << SqlDialect::quoted(m_table.columns[c].sqlName()) + QStringLiteral(" = ?");
    QVariantList params(stored.begin(), stored.end());
    const QString unchanged = unchangedSql(row, params);
    // The old and the new date both go to the closed-month check.
    writeInTransaction({movementDate(row.stored), movementDate(stored)}, [&] {
        OperatorRights(m_connection).require(Need::Change);
        QSqlQuery query = m_connection.run(QStringLiteral("update %1 set %2 where %3")
                                               .arg(SqlDialect::quoted(m_table.name),
                                                    assignments.join(QStringLiteral(", ")), unchanged),
                                           params);
        // No row matched the id and every loaded value, so it changed or went since it was loaded.
        if (query.numRowsAffected() == 0)
            refuseStale(row);
        QVector<QVariant> after = row.stored;
        for (int c = 0; c < stored.size(); ++c)
            after[c] = stored[c];
        ChangeLog(m_connection).record(m_table, row.id, row.stored, after);
    });
    reload();
    return indexOf(row.id);
}

int TableDataSet::write(int index, const QVector<ColumnWrite> &writes, Need need)
{
    const qint64 id = loaded(index).id;
    QStringList assignments;
    QVariantList params;
    QVector<QVariant> dates;
    for (const ColumnWrite &w : writes) {
        const Column &column = m_table.column(w.column);
        assignments << SqlDialect::quoted(column.sqlName()) + QStringLiteral(" = ") + w.expression;
        params << ColumnValue::toStored(column, w.value);
        if (m_table.movesStock() && column.name == m_table.movement.dateColumn)
            dates << params.last();
    }
    // The date stored now joins any new date, so the check also sees the row's month before the
    // change.
    if (m_table.movesStock())
        dates << storedDate(id);
    writeInTransaction(dates, [&] {
        OperatorRights(m_connection).require(need);
        const int written = ChangeLog(m_connection)
                                .update(m_table, assignments.join(QStringLiteral(", ")), params,
                                        SqlDialect::rowIdColumn() + QStringLiteral(" = ?"), {id});
        if (written == 0)
            throw StaleRowError(StaleRowError::Reason::Deleted);
    });
    reload();
    return indexOf(id);
}

void TableDataSet::remove(const LoadedRow &row)
{
    requireOpen();
    QVariantList params;
    const QString unchanged = unchangedSql(row, params);
    writeInTransaction({movementDate(row.stored)}, [&] {
        OperatorRights(m_connection).require(Need::Change);
        QSqlQuery query = m_connection.run(
            QStringLiteral("delete from %1 where %2").arg(SqlDialect::quoted(m_table.name), unchanged), params);
        if (query.numRowsAffected() == 0)
            refuseStale(row);
        ChangeLog(m_connection).record(m_table, row.id, row.stored, {});
    });
    reload();
}

QVariant TableDataSet::movementDate(const QVector<QVariant> &values) const
{
    // A table that does not move stock gives a null date, and so does a date column beyond the
    // values given.
    if (!m_table.movesStock())
        return {};
    return values.value(m_table.columnIndex(m_table.movement.dateColumn));
}

QVariant TableDataSet::storedDate(qint64 id) const
{
    QSqlQuery query = m_connection.run(QStringLiteral("select %1 from %2 where %3 = ?")
                                           .arg(SqlDialect::quoted(m_table.movement.dateColumn),
                                                SqlDialect::quoted(m_table.name), SqlDialect::rowIdColumn()),
                                       {id});
    return query.next() ? query.value(0) : QVariant();
}

void TableDataSet::writeInTransaction(const QVector<QVariant> &dates, const std::function<void()> &write)
{
    m_connection.transaction([&] {
        if (m_table.movesStock())
            ClosedMonths::refuseClosed(m_connection, m_table, dates);
        write();
    });
}

} // namespace db
