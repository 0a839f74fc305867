#pragma once

#include "db/GridSource.h"
#include "db/Query.h"

#include <QAbstractTableModel>
#include <QVector>
#include <memory>

namespace db {

// The grid's model over a query's result, read-only. Its column titles are
// the names the result gives its columns, so the aliases of a statement such
// as "select pname 品名,scale 规格,number 数量  from peicun" are the titles.
// Rows are read a block at a time as the view scrolls to them, so a large
// result is never read whole; statements run on the connection in between
// do not cut it short. A click on a column's title has the database sort the
// statement's result by it, until the next open.
class QueryModel : public QAbstractTableModel, public GridSource {
    Q_OBJECT
public:
    explicit QueryModel(Connection &connection, QObject *parent = nullptr);
    ~QueryModel() override;

    // Runs the query's statement with its parameters and shows the result's
    // first rows; the query itself is left as it is. A statement the database
    // refuses raises an AppError and leaves the model empty.
    void open(const Query &query);
    // Shows nothing, and lets the database drop the rest of the result.
    void close();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Runs the statement again, its result ordered by the column.
    void sort(int column, Qt::SortOrder order) override;

    qint64 streamedRowCount() const override;
    bool streamRows(int blockRows, const RowVisitor &visit) const override;
    int sortedSection() const override { return m_sortedSection; }
    Qt::SortOrder sortedOrder() const override { return m_sortedOrder; }

Q_SIGNALS:
    // A further block could not be read (the connection was lost): the rows
    // read so far stay, and no more are read until the next open.
    void readFailed(const QString &message);

private:
    class Reader;

    void run(const Query &query);
    // The statement as the grid shows it: the one opened, in the chosen order.
    QString tieBreak() const;
    Query shownStatement() const;
    QVector<QVariant> shownValues(const QVector<QVariant> &row) const;

    Connection &m_connection;
    QString m_statement;
    QMap<QString, QVariant> m_params;
    int m_sortedSection = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    std::unique_ptr<Reader> m_reader;
    QStringList m_titles;
    QVector<int> m_shown;   // the result's columns the grid shows
    QVector<QVector<QVariant>> m_rows;
};

} // namespace db
