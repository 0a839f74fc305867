/*
 * Writes every schema table to its own CSV file in one folder, all read inside a single connection
 * snapshot. run checks the folder before anything is written, then calls exportTable for each
 * table; exportTable reads the table page by page along its row id and writes each value through
 * writeValue. If anything fails, run deletes every table's file name from the folder and raises
 * the error again.
 */
#include "db/CsvExport.h"

#include "db/AppError.h"
#include "db/ColumnValue.h"
#include "db/CsvFile.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <limits>

namespace db {

namespace {

// Rows read per statement: the table is read page by page along its row
// order, so that no more than one page is ever held.
constexpr int PageRows = 10000;

QString fileName(const Table &table)
{
    return table.name + QStringLiteral(".csv");
}

// The value in the form the import reads back to the same stored value:
// numbers with the fewest digits that give the same double again, dates as
// the data layer stores them.
void writeValue(CsvWriter &writer, const Column &column, const QVariant &stored)
{
    if (stored.isNull())
        writer.nullField();
    else if (column.type == ColumnType::Integer)
        writer.field(QString::number(stored.toLongLong()));
    else if (column.type == ColumnType::Real)
        writer.field(QString::number(stored.toDouble(), 'f', QLocale::FloatingPointShortest));
    else if (column.type == ColumnType::DateTime)
        writer.field(ColumnValue::dateText(stored));
    else
        writer.field(stored.toString());
}

QString pageStatement(const Table &table)
{
    QStringList names;
    for (const Column &c : table.columns)
        names << SqlDialect::quoted(c.sqlName());
    const QString rowid = SqlDialect::rowIdColumn();
    // Keyset paging: each page starts after the last row id seen, so the statement text stays the
    // same for every page. The row id is result column 0, and the table's columns follow from
    // index 1.
    return QStringLiteral("select %1, %2 from %3 where %1 > ? order by %1 limit %4")
        .arg(rowid, names.join(QStringLiteral(", ")), SqlDialect::quoted(table.name))
        .arg(PageRows);
}

} // namespace

CsvExport::CsvExport(Connection &connection, const QString &folder) : m_connection(connection), m_folder(folder)
{
}

QVector<CsvTableCount> CsvExport::run()
{
    const QDir folder(m_folder);
    if (!folder.exists() && !QDir().mkpath(m_folder))
        throw AppError(QStringLiteral("不能建立文件夹 %1，没有导出。").arg(m_folder));
    // Every name is checked before any file is created, so an existing file stops the export with
    // nothing written.
    for (const Table &t : Schema::tables())
        if (folder.exists(fileName(t)))
            throw AppError(QStringLiteral("文件夹 %1 中已有 %2，没有导出任何表；请换一个空的文件夹。").arg(m_folder, fileName(t)));
    QVector<CsvTableCount> written;
    try {
        m_connection.snapshot([&] {
            for (const Table &t : Schema::tables())
                written.push_back({t.name, fileName(t), exportTable(t, folder.filePath(fileName(t)))});
        });
    } catch (...) {
        // This also tries to remove files that were never created; QFile::remove just returns
        // false for those.
        for (const Table &t : Schema::tables())
            QFile::remove(folder.filePath(fileName(t)));
        throw;
    }
    return written;
}

qint64 CsvExport::exportTable(const Table &table, const QString &path)
{
    QFile file(path);
    // NewOnly refuses a file that appeared after run's check, so no existing file is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw AppError(QStringLiteral("不能建立文件 %1：%2").arg(path, file.errorString()));
    CsvWriter writer(file);
    for (const Column &c : table.columns)
        writer.field(c.name);
    writer.endRecord();
    const QString statement = pageStatement(table);
    qint64 rows = 0;
    // Starts below any possible row id, so the first page begins at the first row. If a page ends
    // at row id 10000, the next page starts after 10000, and an empty page stops the loop.
    QVariant after = std::numeric_limits<qint64>::min();
    for (bool more = true; more;) {
        QSqlQuery page = m_connection.run(statement, {after});
        more = false;
        while (page.next()) {
            after = page.value(0);
            more = true;
            for (int i = 0; i < table.columns.size(); ++i)
                writeValue(writer, table.columns[i], page.value(i + 1));
            writer.endRecord();
            if (++rows % CsvProgressStep == 0 && m_progress)
                m_progress(table.name, rows);
        }
    }
    // Writes out the rows still buffered below the writer's block size.
    writer.flush();
    return rows;
}

} // namespace db
