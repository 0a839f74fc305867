#pragma once

#include "db/Connection.h"
#include "db/CsvFile.h"
#include "db/Schema.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db {

// How many rows of one table a whole-database import or export went through.
struct CsvTableCount {
    QString table;
    QString file;   // the file's name, as the folder spells it
    qint64 rows = 0;
};

// Called every ProgressStep rows of a large table, with the rows so far.
using CsvProgress = std::function<void(const QString &table, qint64 rows)>;
inline constexpr qint64 CsvProgressStep = 100000;

// A value, a line or a whole file that an import refuses.
struct CsvRefusal {
    QString file;
    qint64 line = 0;
    QString column;   // as the file's first line spells it; empty for the line or file as a whole
    QString reason;

    QString text() const;
};

struct CsvImportReport {
    QVector<CsvTableCount> read;
    QVector<CsvRefusal> refusals;
    QStringList otherFiles;   // files of the folder that name no table

    // Nothing is stored unless every file passes.
    bool stored() const { return refusals.isEmpty(); }
    // The report as the command line prints it.
    QStringList lines() const;
};

// Reads the tables of a folder of CSV files (TABLE.csv, in either case) into
// the database in one transaction, creating the schema first when the
// database has none. A file's first line names its columns; the values are
// checked against their columns as the data layer stores them, and every
// refused one is reported with its file, line and column while nothing is
// stored. The document counters come with the file's inc rows; a counter
// that the file lacks is created as a new database has it.
class CsvImport {
public:
    // IntoEmpty refuses a database that already holds rows other than its
    // counters; Append adds to them, refusing a key that is already stored.
    enum class Mode { IntoEmpty, Append };

    CsvImport(Connection &connection, const QString &folder);
    void setProgress(CsvProgress progress) { m_progress = std::move(progress); }

    // Raises an AppError when the folder holds no table's file or the
    // database is not empty; refusals of the files' contents are reported.
    CsvImportReport run(Mode mode);

private:
    struct TableFile {
        const Table *table;
        QString name;
        std::optional<CsvEncoding> encoding;
    };

    QVector<TableFile> tableFiles(CsvImportReport &report) const;
    void requireNoStoredRows();
    void importFile(const TableFile &file, Mode mode, CsvImportReport &report);

    Connection &m_connection;
    QString m_folder;
    CsvProgress m_progress;
};

} // namespace db
