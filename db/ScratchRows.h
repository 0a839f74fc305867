#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Connection;
struct Table;

// The rows a printout is read from, through one of the scratch tables that
// every workstation shares (kucuntemp, linliaodantemp, jiaribaobiaotemp). The
// tables carry no column that names a workstation, so a workstation's rows
// are kept apart in time instead: the table is emptied, filled and read back
// in one transaction that keeps every other workstation out of it, and the
// rows read back are exactly the ones this fill wrote.
class ScratchRows {
public:
    // The fields are the columns written, in the order of each row's values.
    ScratchRows(Connection &connection, const QString &table, const QStringList &fields);

    const QStringList &fields() const { return m_fields; }

    // Replaces the table's rows by these and returns them as the table then
    // holds them, in the order written. Each value is converted to its
    // column's type as it is written (an empty text stores null in a number
    // column); a value that cannot be stored raises an AppError and leaves the
    // table with the rows it held before.
    QList<QVariantList> fill(const QList<QVariantList> &rows);
    // Fills the table from the texts of a grid's lines, each line's cells in
    // the order of the fields. Every number and date cell is checked before
    // anything is written: one that is neither empty nor such a value raises
    // an AppError naming the line (counted from 1) and the caption of its
    // column, and the table keeps its rows.
    QList<QVariantList> fillFromLines(const QVector<QStringList> &lines, const QStringList &captions);

private:
    Connection &m_connection;
    const Table &m_table;
    QStringList m_fields;
};

} // namespace db
