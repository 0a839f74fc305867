#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Connection;
struct Table;

enum class ChangeAction { Added, Changed, Deleted };

// The words a log row uses for the action: 新增, 修改, 删除.
QString actionText(ChangeAction action);

// The trail of who changed what: every add, change and delete made through the
// program writes its rows into table oplog, inside the transaction of the
// change itself, so that a command that fails and is rolled back leaves no
// row. Each row names the time, the operator, the workstation and the window
// of the connection's session, the table, the record (its key, or the row's
// identity in a table without one), the action and each field as it was and
// as it became. Log rows are only ever appended. Scratch rows and the
// document counters are not business records and write no log.
class ChangeLog {
public:
    static const QString TableName;

    explicit ChangeLog(Connection &connection) : m_connection(connection) {}

    // One record as it was and as it is now, values in the table's column
    // order as stored: an empty before is an add, an empty after a delete. A
    // change writes only the fields whose values differ, and no row at all
    // when none does.
    void record(const Table &table, qint64 rowId, const QVector<QVariant> &before, const QVector<QVariant> &after);
    // A row in words of its own.
    void note(const QString &table, const QString &record, ChangeAction action, const QString &content);

    // Statements that change rows of a table and log every row they touch.
    // Run them inside a transaction that keeps other workstations from
    // writing the table (Connection::lockForWriting), so that the rows read
    // before a change are the very rows it changes.

    // Appends one row of values (already in their stored form) to the named
    // columns; returns the new row's identity.
    qint64 insert(const Table &table, const QStringList &columns, const QVariantList &values);
    // Appends many such rows, several in each statement, and their log rows
    // likewise.
    void insertAll(const Table &table, const QStringList &columns, const QVector<QVariantList> &rows);
    // "update table set assignments where condition", in one statement, the
    // assignments' values bound before the condition's. Returns the number
    // of rows changed. Only the columns the assignments set and the key are
    // read before and after: nothing else can change.
    int update(const Table &table, const QString &assignments, const QVariantList &assignmentValues,
               const QString &condition, const QVariantList &conditionValues);
    // "delete from table where condition"; returns the number of rows deleted.
    int remove(const Table &table, const QString &condition, const QVariantList &conditionValues);

private:
    struct Row {
        qint64 id;
        QVector<QVariant> values;
    };
    // A log row's own fields; the time and the session's are added as it is
    // written.
    struct Entry {
        QString table;
        QString record;
        ChangeAction action;
        QString content;
    };
    // Adds the entry of one record as it was and is now, as record() writes
    // it: none for a change that changes nothing.
    static void addEntry(QVector<Entry> &entries, const Table &table, qint64 rowId, const QVector<QVariant> &before,
                         const QVector<QVariant> &after);
    // Writes the entries, several in each statement.
    void write(const QVector<Entry> &entries);
    // The rows the statement returns, their identity first, then the values
    // of the columns (by index) in that order; each row's values come back in
    // the table's column order, the columns not read empty.
    QVector<Row> rowsOf(const Table &table, const QVector<int> &columns, const QString &sql, const QVariantList &values);

    Connection &m_connection;
};

} // namespace db
