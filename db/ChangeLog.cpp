#include "db/ChangeLog.h"

#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/KeptValues.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"

#include <QHash>
#include <functional>

namespace db {

namespace {

const QString PasswordChanged = QStringLiteral("密码已修改");
const QString FieldSeparator = QStringLiteral("；");

// A value as the log writes it: as a field shows it, a fixed-width text
// without the blanks that pad it.
QString loggedText(const Column &column, const QVariant &stored)
{
    QString text = displayText(ColumnValue::fromStored(column, stored));
    if (column.type == ColumnType::FixedText)
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    return text;
}

// "caption：" of each column of the table, as its fields begin in the log,
// made once for each table.
const QStringList &fieldPrefixes(const Table &table)
{
    thread_local QHash<const Table *, QStringList> made;
    return keptOrMade(made, &table, [&] {
        QStringList prefixes;
        for (const Column &column : table.columns)
            prefixes << column.caption().trimmed() + QStringLiteral("：");
        return prefixes;
    });
}

// The content of a log row, field by field: "caption：value", separated by
// "；", written into one text as the fields come.
class Fields {
public:
    explicit Fields(const Table &table) : m_prefixes(fieldPrefixes(table)) {}

    void add(int column, const QString &value)
    {
        separate();
        m_text += m_prefixes[column];
        m_text += value;
    }
    void addChange(int column, const QString &was, const QString &is)
    {
        add(column, was);
        m_text += QStringLiteral(" → ");
        m_text += is;
    }
    void addPasswordChanged()
    {
        separate();
        m_text += PasswordChanged;
    }
    const QString &text() const { return m_text; }

private:
    void separate()
    {
        if (!m_text.isEmpty())
            m_text += FieldSeparator;
    }

    const QStringList &m_prefixes;
    QString m_text;
};

// The fields of a record added or deleted: every one that holds a value.
QString wholeRecord(const Table &table, const QVector<QVariant> &values, bool added)
{
    Fields fields(table);
    for (int c = 0; c < table.columns.size(); ++c) {
        const Column &column = table.columns[c];
        const QString value = loggedText(column, values.value(c));
        if (value.isEmpty())
            continue;
        if (!column.secret)
            fields.add(c, value);
        else if (added)
            fields.addPasswordChanged();
    }
    return fields.text();
}

// The fields a change touched: before → after.
QString changedFields(const Table &table, const QVector<QVariant> &before, const QVector<QVariant> &after)
{
    Fields fields(table);
    for (int c = 0; c < table.columns.size(); ++c) {
        const Column &column = table.columns[c];
        const QString was = loggedText(column, before.value(c));
        const QString is = loggedText(column, after.value(c));
        if (was == is)
            continue;
        if (column.secret)
            fields.addPasswordChanged();
        else
            fields.addChange(c, was, is);
    }
    return fields.text();
}

QString recordOf(const Table &table, qint64 rowId, const QVector<QVariant> &values)
{
    if (!table.hasKey())
        return QString::number(rowId);
    const int key = table.columnIndex(table.key);
    return loggedText(table.columns[key], values.value(key));
}

// The columns an update's assignments ("c1 = …, c2 = f(c2, ?)") set, and the
// key that names the record: all an update can change and the log shows.
// Every column when an assignment names none of the table's.
QVector<int> columnsOfUpdate(const Table &table, const QString &assignments)
{
    QVector<int> columns;
    if (table.hasKey())
        columns << table.columnIndex(table.key);
    qsizetype start = 0;
    int depth = 0;
    bool inText = false;
    const auto takeAssignment = [&](qsizetype end) {
        const QString target = assignments.mid(start, end - start).section(QLatin1Char('='), 0, 0);
        const int column = table.columnIndex(target.trimmed().remove(QLatin1Char('"')));
        if (!columns.contains(column))
            columns << column;
        start = end + 1;
    };
    for (qsizetype i = 0; i < assignments.size(); ++i) {
        const QChar c = assignments[i];
        if (c == QLatin1Char('\''))
            inText = !inText;
        else if (!inText && c == QLatin1Char('('))
            ++depth;
        else if (!inText && c == QLatin1Char(')'))
            --depth;
        else if (!inText && depth == 0 && c == QLatin1Char(','))
            takeAssignment(i);
    }
    takeAssignment(assignments.size());
    return columns.contains(-1) ? table.everyColumn() : columns;
}

// The row's identity and the columns, as the statements read a record.
QString columnList(const Table &table, const QVector<int> &columns)
{
    QStringList names{SqlDialect::rowIdColumn()};
    for (int c : columns)
        names << SqlDialect::quoted(table.columns[c].sqlName());
    return names.join(QStringLiteral(", "));
}

// What an update reads and runs: the columns it reads, and its statements.
// On SQLite one statement reads the rows before and the change returns them
// after. On PostgreSQL the change alone returns each row's columns before and
// after (readBefore is empty), one exchange with the server fewer: it reads
// the rows it changes, locked, as they stood.
struct UpdateStatements {
    QVector<int> columns;
    QString readBefore;
    QString change;
};

// "update t set … from (select rowid as was_id, c1 as was_1, … from t where
// condition for update) as was where t.rowid = was.was_id returning t.rowid,
// was.was_1, …, t.c1, …": the assignments' values are still bound before the
// condition's.
QString updateReturningBoth(const Table &table, const QVector<int> &columns, const QString &assignments,
                            const QString &condition)
{
    const QString name = SqlDialect::quoted(table.name);
    const QString rowid = SqlDialect::rowIdColumn();
    QStringList read{rowid + QStringLiteral(" as was_id")};
    QStringList before;
    QStringList after{name + QLatin1Char('.') + rowid};
    for (int i = 0; i < columns.size(); ++i) {
        const QString column = SqlDialect::quoted(table.columns[columns[i]].sqlName());
        read << QStringLiteral("%1 as was_%2").arg(column).arg(i);
        before << QStringLiteral("was.was_%1").arg(i);
        after << name + QLatin1Char('.') + column;
    }
    return QStringLiteral("update %1 set %2 from (select %3 from %1 where %4 for update) as was "
                          "where %1.%5 = was.was_id returning %6")
        .arg(name, assignments, read.join(QStringLiteral(", ")), condition, rowid,
             (after.mid(0, 1) + before + after.mid(1)).join(QStringLiteral(", ")));
}

UpdateStatements makeUpdateStatements(Engine engine, const Table &table, const QString &assignments,
                                      const QString &condition)
{
    const QVector<int> columns = columnsOfUpdate(table, assignments);
    if (engine == Engine::PostgreSQL)
        return {columns, {}, updateReturningBoth(table, columns, assignments, condition)};
    const QString name = SqlDialect::quoted(table.name);
    const QString read = columnList(table, columns);
    return {columns, QStringLiteral("select %1 from %2 where %3").arg(read, name, condition),
            QStringLiteral("update %1 set %2 where %3 returning %4").arg(name, assignments, condition, read)};
}

// What make() gives for the key, made once: the commands that change records
// build the same few statements again and again. Each thread keeps its own,
// as each workstation's connection keeps to one.
template <typename Made, typename Make>
const Made &madeOnce(const QString &key, Make make)
{
    thread_local QHash<QString, Made> made;
    return keptOrMade(made, key, make);
}

const UpdateStatements &updateStatements(Engine engine, const Table &table, const QString &assignments,
                                         const QString &condition)
{
    const QString key = QString::number(int(engine)) + QLatin1Char('\n') + table.name + QLatin1Char('\n')
        + assignments + QLatin1Char('\n') + condition;
    return madeOnce<UpdateStatements>(key, [&] { return makeUpdateStatements(engine, table, assignments, condition); });
}

// A record's values in the table's column order, the given columns taken in
// order from a result row from its position first on, the others empty.
QVector<QVariant> recordValues(const Table &table, const QVector<int> &columns, const QVector<QVariant> &result,
                               int first)
{
    QVector<QVariant> values(table.columns.size());
    for (int c = 0; c < columns.size(); ++c)
        values[columns[c]] = result[first + c];
    return values;
}

const QStringList LoggedColumns{QStringLiteral("account"), QStringLiteral("host"),      QStringLiteral("caption"),
                                QStringLiteral("act"),     QStringLiteral("tablename"), QStringLiteral("record"),
                                QStringLiteral("content")};

// Rows written by one statement where many are written: few statements,
// each with a moderate number of values.
constexpr int RowsPerStatement = 25;

// The statement that appends a number of log rows, their time the
// database's clock.
const QString &logInsert(Engine engine, int rows)
{
    return madeOnce<QString>(QStringLiteral("oplog\n%1\n%2").arg(int(engine)).arg(rows), [&] {
        const QString row = QStringLiteral("(%1, ?, ?, ?, ?, ?, ?, ?)").arg(SqlDialect::now(engine));
        return QStringLiteral("insert into oplog (logtime, %1) values %2")
            .arg(LoggedColumns.join(QStringLiteral(", ")), QStringList(rows, row).join(QStringLiteral(", ")));
    });
}

// "insert into table (columns) values (?, …), … returning" each row's
// identity and every column, for a number of rows.
const QString &insertStatement(const Table &table, const QStringList &columns, int rows)
{
    return madeOnce<QString>(table.name + QLatin1Char('\n') + columns.join(QLatin1Char(',')) + QLatin1Char('\n')
                                 + QString::number(rows),
                             [&] {
                                 QStringList names;
                                 for (const QString &c : columns)
                                     names << SqlDialect::quoted(table.column(c).sqlName());
                                 const QString row = QLatin1Char('(')
                                     + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                                     + QLatin1Char(')');
                                 return QStringLiteral("insert into %1 (%2) values %3 returning %4")
                                     .arg(SqlDialect::quoted(table.name), names.join(QStringLiteral(", ")),
                                          QStringList(rows, row).join(QStringLiteral(", ")),
                                          columnList(table, table.everyColumn()));
                             });
}

// Runs work(first, count) over the items in pieces of RowsPerStatement and
// the piece left.
void inPieces(qsizetype items, const std::function<void(qsizetype, int)> &work)
{
    for (qsizetype first = 0; first < items; first += RowsPerStatement)
        work(first, int(qMin<qsizetype>(RowsPerStatement, items - first)));
}

} // namespace

const QString ChangeLog::TableName = QStringLiteral("oplog");

QString actionText(ChangeAction action)
{
    switch (action) {
    case ChangeAction::Added: return QStringLiteral("新增");
    case ChangeAction::Changed: return QStringLiteral("修改");
    case ChangeAction::Deleted: return QStringLiteral("删除");
    }
    return {};
}

void ChangeLog::addEntry(QVector<Entry> &entries, const Table &table, qint64 rowId, const QVector<QVariant> &before,
                         const QVector<QVariant> &after)
{
    // A log row is no business record: writing one logs nothing again.
    if (table.name == TableName)
        return;
    if (before.isEmpty()) {
        entries << Entry{table.name, recordOf(table, rowId, after), ChangeAction::Added, wholeRecord(table, after, true)};
        return;
    }
    if (after.isEmpty()) {
        entries << Entry{table.name, recordOf(table, rowId, before), ChangeAction::Deleted,
                         wholeRecord(table, before, false)};
        return;
    }
    const QString changed = changedFields(table, before, after);
    if (!changed.isEmpty())
        entries << Entry{table.name, recordOf(table, rowId, after), ChangeAction::Changed, changed};
}

void ChangeLog::record(const Table &table, qint64 rowId, const QVector<QVariant> &before,
                       const QVector<QVariant> &after)
{
    QVector<Entry> entries;
    addEntry(entries, table, rowId, before, after);
    write(entries);
}

void ChangeLog::note(const QString &table, const QString &record, ChangeAction action, const QString &content)
{
    write({Entry{table, record, action, content}});
}

void ChangeLog::write(const QVector<Entry> &entries)
{
    const Table &log = Schema::table(TableName);
    const Session &session = m_connection.session();
    QVector<const Column *> columns;
    for (const QString &name : LoggedColumns)
        columns << &log.column(name);
    inPieces(entries.size(), [&](qsizetype first, int count) {
        QVariantList values;
        values.reserve(count * columns.size());
        for (qsizetype e = first; e < first + count; ++e) {
            const Entry &entry = entries[e];
            const QStringList texts{session.account, session.workstation, session.caption, actionText(entry.action),
                                    entry.table,     entry.record,        entry.content};
            for (int c = 0; c < columns.size(); ++c)
                values << ColumnValue::toStored(*columns[c], texts[c]);
        }
        m_connection.runKeptAtCommit(logInsert(m_connection.engine(), count), values);
    });
}

QVector<ChangeLog::Row> ChangeLog::rowsOf(const Table &table, const QVector<int> &columns, const QString &sql,
                                          const QVariantList &values)
{
    QVector<Row> rows;
    for (const QVector<QVariant> &result : m_connection.runKept(sql, values))
        rows << Row{result.first().toLongLong(), recordValues(table, columns, result, 1)};
    return rows;
}

qint64 ChangeLog::insert(const Table &table, const QStringList &columns, const QVariantList &values)
{
    const QVector<Row> added = rowsOf(table, table.everyColumn(), insertStatement(table, columns, 1), values);
    for (const Row &row : added)
        record(table, row.id, {}, row.values);
    return added.isEmpty() ? -1 : added.first().id;
}

void ChangeLog::insertAll(const Table &table, const QStringList &columns, const QVector<QVariantList> &rows)
{
    QVector<Entry> entries;
    inPieces(rows.size(), [&](qsizetype first, int count) {
        QVariantList values;
        for (qsizetype r = first; r < first + count; ++r)
            values += rows[r];
        for (const Row &row : rowsOf(table, table.everyColumn(), insertStatement(table, columns, count), values))
            addEntry(entries, table, row.id, {}, row.values);
    });
    write(entries);
}

int ChangeLog::update(const Table &table, const QString &assignments, const QVariantList &assignmentValues,
                      const QString &condition, const QVariantList &conditionValues)
{
    const UpdateStatements &statements = updateStatements(m_connection.engine(), table, assignments, condition);
    const QVariantList values = assignmentValues + conditionValues;
    QVector<Entry> entries;
    if (statements.readBefore.isEmpty()) {
        const auto changed = m_connection.runKept(statements.change, values);
        for (const QVector<QVariant> &result : changed)
            addEntry(entries, table, result.first().toLongLong(), recordValues(table, statements.columns, result, 1),
                     recordValues(table, statements.columns, result, 1 + int(statements.columns.size())));
        write(entries);
        return int(changed.size());
    }
    QHash<qint64, QVector<QVariant>> before;
    for (const Row &row : rowsOf(table, statements.columns, statements.readBefore, conditionValues))
        before.insert(row.id, row.values);
    const QVector<Row> after = rowsOf(table, statements.columns, statements.change, values);
    for (const Row &row : after)
        addEntry(entries, table, row.id, before.value(row.id), row.values);
    write(entries);
    return int(after.size());
}

int ChangeLog::remove(const Table &table, const QString &condition, const QVariantList &conditionValues)
{
    const QVector<int> every = table.everyColumn();
    const QVector<Row> deleted = rowsOf(table, every,
                                        QStringLiteral("delete from %1 where %2 returning %3")
                                            .arg(SqlDialect::quoted(table.name), condition, columnList(table, every)),
                                        conditionValues);
    QVector<Entry> entries;
    for (const Row &row : deleted)
        addEntry(entries, table, row.id, row.values, {});
    write(entries);
    return int(deleted.size());
}

} // namespace db
