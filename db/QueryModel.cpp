#include "db/QueryModel.h"

#include "db/AppError.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"

#include <QSqlQuery>
#include <atomic>

namespace db {

namespace {

// Rows read at a time: a screenful or two of a grid.
constexpr int BlockRows = 256;

QString nextCursorName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("grid_result_%1").arg(++counter);
}

// The statement without a closing semicolon, to stand inside another.
QString statementOf(const Query &query)
{
    QString text = query.text().trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    return text;
}

} // namespace

// Reads a result a block at a time, and holds nothing open on SQLite between
// blocks: a statement still reading there keeps the workstation on the
// database as it was when the grid opened, and SQLite would refuse the
// workstation's next write at once whenever another one wrote meanwhile. Each
// block is read there by a statement of its own that ends with the block.
//
// On PostgreSQL the first block, too, is read by a statement of its own, so
// that a grid shows its first rows at once. The client drops a result still
// being read as soon as the connection runs another statement, so the rows
// after the first block come from a cursor that outlives the statements in
// between (declared with hold, it needs no open transaction, but the server
// computes and keeps the whole result before it gives the first row). It is
// declared only when the view scrolls past the first block, and it must give
// that block again first: a statement without a total order, or a table that
// another workstation changed meanwhile, may give other rows, and the grid
// then stops rather than show rows of two different results.
class QueryModel::Reader {
public:
    Reader(Connection &connection, const Query &query)
        : m_connection(connection),
          m_text(statementOf(query)),
          m_params(query.params()),
          m_inlined(connection.engine() == Engine::PostgreSQL ? query.inlinedText() : QString())
    {
    }

    ~Reader()
    {
        // A failed close must not abort a transaction the window is running;
        // the server drops the cursor with the session then.
        if (m_cursor.isEmpty() || m_connection.inTransaction())
            return;
        try {
            m_connection.run(QStringLiteral("close %1").arg(m_cursor));
        } catch (const AppError &) {
            // The connection was lost, and the cursor with it.
        }
    }

    const QStringList &columns() const { return m_columns; }
    bool atEnd() const { return m_atEnd; }

    // Up to count further rows; fewer only at the end of the result.
    QVector<QVector<QVariant>> read(int count)
    {
        if (m_atEnd)
            return {};
        QVector<QVector<QVariant>> rows;
        if (m_inlined.isEmpty() || m_read == 0) {
            rows = readBlock(count);
            m_read += rows.size();
            if (!m_inlined.isEmpty())
                m_firstBlock = rows;
        } else {
            if (m_cursor.isEmpty())
                declareCursor();
            rows = fetch(count);
        }
        if (rows.size() < count)
            finish();
        return rows;
    }

private:
    void declareCursor()
    {
        const QString cursor = nextCursorName();
        m_connection.run(QStringLiteral("declare %1 no scroll cursor with hold for %2").arg(cursor, m_inlined));
        m_cursor = cursor;
        if (fetch(int(m_firstBlock.size())) != m_firstBlock)
            throw AppError(QStringLiteral("查询的结果已经改变，请重新查询"));
        m_firstBlock.clear();
    }

    QVector<QVector<QVariant>> fetch(int count)
    {
        QSqlQuery block = m_connection.run(QStringLiteral("fetch forward %1 from %2").arg(count).arg(m_cursor));
        QVector<QVector<QVariant>> rows;
        while (block.next())
            rows << values([&block](int c) { return block.value(c); });
        return rows;
    }

    QVector<QVector<QVariant>> readBlock(int count)
    {
        Query block(m_connection);
        block.setText(QStringLiteral("select * from (%1) as result limit %2 offset %3").arg(m_text).arg(count).arg(m_read));
        for (auto it = m_params.begin(); it != m_params.end(); ++it)
            block.setParam(it.key(), it.value());
        block.open();
        if (m_columns.isEmpty())
            m_columns = block.columnNames();
        QVector<QVector<QVariant>> rows;
        while (rows.size() < count && block.next())
            rows << values([&block](int c) { return block.value(c); });
        block.close();
        return rows;
    }

    template <typename Value>
    QVector<QVariant> values(Value value) const
    {
        QVector<QVariant> row;
        row.reserve(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c)
            row << value(c);
        return row;
    }

    // The whole result is read: the database may let its cursor go.
    void finish()
    {
        m_atEnd = true;
        if (m_cursor.isEmpty())
            return;
        const QString cursor = m_cursor;
        m_cursor.clear();
        m_connection.run(QStringLiteral("close %1").arg(cursor));
    }

    Connection &m_connection;
    QString m_text;
    QMap<QString, QVariant> m_params;
    QString m_inlined;   // PostgreSQL: the statement for its cursor
    qint64 m_read = 0;   // SQLite: the rows read so far; PostgreSQL: those of the first block
    QVector<QVector<QVariant>> m_firstBlock;
    QString m_cursor;
    QStringList m_columns;
    bool m_atEnd = false;
};

QueryModel::QueryModel(Connection &connection, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection)
{
}

QueryModel::~QueryModel() = default;

void QueryModel::open(const Query &query)
{
    m_statement = statementOf(query);
    m_params = query.params();
    m_sortedSection = -1;
    run(query);
}

void QueryModel::run(const Query &query)
{
    beginResetModel();
    m_reader.reset();
    m_rows.clear();
    m_titles.clear();
    m_shown.clear();
    try {
        m_reader = std::make_unique<Reader>(m_connection, query);
        m_rows = m_reader->read(BlockRows);
    } catch (const AppError &) {
        m_reader.reset();
        m_rows.clear();
        endResetModel();
        throw;
    }
    // The row identity the data layer gives keyless tables on PostgreSQL
    // ("select *" would list it) is no column of the system's.
    const QStringList &columns = m_reader->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].compare(SqlDialect::rowIdColumn(), Qt::CaseInsensitive) == 0)
            continue;
        m_shown << c;
        m_titles << columns[c];
    }
    endResetModel();
}

Query QueryModel::shownStatement() const
{
    Query statement(m_connection);
    if (m_sortedSection < 0)
        statement.setText(m_statement);
    else
        statement.setText(QStringLiteral("select * from (%1) shown order by %2%3%4")
                              .arg(m_statement)
                              .arg(m_shown[m_sortedSection] + 1)
                              .arg(m_sortedOrder == Qt::DescendingOrder ? QStringLiteral(" desc") : QString())
                              .arg(tieBreak()));
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        statement.setParam(it.key(), it.value());
    return statement;
}

// Rows equal in the sorted column follow each other by all their columns: an
// order that is total up to rows equal throughout, so that every reading of
// the result (the first block, then the cursor past it) gives the same rows.
QString QueryModel::tieBreak() const
{
    QString columns;
    for (int c : m_shown)
        columns += QStringLiteral(", %1").arg(c + 1);
    return columns;
}

void QueryModel::sort(int column, Qt::SortOrder order)
{
    if (!m_reader || column < 0 || column >= m_shown.size())
        return;
    m_sortedSection = column;
    m_sortedOrder = order;
    run(shownStatement());
}

qint64 QueryModel::streamedRowCount() const
{
    return m_reader && m_reader->atEnd() ? m_rows.size() : -1;
}

QVector<QVariant> QueryModel::shownValues(const QVector<QVariant> &row) const
{
    QVector<QVariant> shown;
    shown.reserve(m_shown.size());
    for (int c : m_shown)
        shown << row.value(c);
    return shown;
}

// SQLite reads the result in one statement: its blocks by offset would cost
// more the further they lie, and the export writes nothing meanwhile.
// PostgreSQL reads it from a cursor of its own, as the grid does.
bool QueryModel::streamRows(int blockRows, const RowVisitor &visit) const
{
    if (!m_reader)
        return true;
    if (m_connection.engine() == Engine::PostgreSQL) {
        Reader reader(m_connection, shownStatement());
        while (!reader.atEnd())
            for (const QVector<QVariant> &row : reader.read(blockRows))
                if (!visit(shownValues(row)))
                    return false;
        return true;
    }
    Query statement = shownStatement();
    statement.open();
    const int columns = int(statement.columnNames().size());
    QVector<QVector<QVariant>> block;
    auto handOn = [&] {
        for (const QVector<QVariant> &row : std::as_const(block))
            if (!visit(shownValues(row)))
                return false;
        block.clear();
        return true;
    };
    while (statement.next()) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = statement.value(c);
        block << row;
        if (block.size() == blockRows && !handOn())
            return false;
    }
    return handOn();
}

void QueryModel::close()
{
    beginResetModel();
    m_reader.reset();
    m_rows.clear();
    m_titles.clear();
    m_shown.clear();
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != ValueRole) || index.row() >= m_rows.size()
        || index.column() >= m_shown.size())
        return {};
    const QVariant value = m_rows[index.row()].value(m_shown[index.column()]);
    return role == ValueRole ? value : QVariant(displayText(value));
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_reader && !m_reader->atEnd();
}

void QueryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<QVector<QVariant>> rows;
    try {
        rows = m_reader->read(BlockRows);
    } catch (const AppError &e) {
        m_reader.reset();
        Q_EMIT readFailed(e.message());
        return;
    }
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows += rows;
    endInsertRows();
}

} // namespace db
