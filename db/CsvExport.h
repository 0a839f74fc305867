#pragma once

#include "db/Connection.h"
#include "db/CsvImport.h"

#include <QString>
#include <QVector>

namespace db {

// Writes every table of the database into a folder as TABLE.csv: UTF-8 with
// a byte-order mark, the column names first, then the rows in the table's
// order, numbers and dates in the forms the import reads. All tables are
// read as they stood at one moment, while other workstations go on writing;
// a database imported from the folder holds exactly the same rows.
class CsvExport {
public:
    CsvExport(Connection &connection, const QString &folder);
    void setProgress(CsvProgress progress) { m_progress = std::move(progress); }

    // Creates the folder when it is missing. Raises an AppError, and leaves
    // no file of its own behind, when a table's file exists already or a
    // file cannot be written.
    QVector<CsvTableCount> run();

private:
    qint64 exportTable(const Table &table, const QString &path);

    Connection &m_connection;
    QString m_folder;
    CsvProgress m_progress;
};

} // namespace db
