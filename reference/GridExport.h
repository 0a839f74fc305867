#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QAbstractItemModel;

namespace reference {

enum class SheetFormat { Xlsx, Csv };

// One column of an exported grid: the model's column it holds, its title and
// its width in characters (as wide as a digit).
struct ExportColumn {
    int section = 0;
    QString title;
    double width = 10;
};

// Told the rows written so far now and then; false cancels the export.
using ExportProgress = std::function<bool(qint64 rowsWritten)>;

// Writes the rows a grid shows into a file a spreadsheet opens, in the grid's
// order and with its filter: numbers as numbers, dates as dates, the titles
// in the first row. A grid over the database is read from it again in
// blocks, so that no more than a block is held at once; an .xlsx is streamed
// into its file by XlsxWorkbook, a CSV written as UTF-8 with a byte-order mark.
// The file appears only once it is whole: a cancelled or failed export leaves
// what stood under the name before, or nothing.
class GridExport {
public:
    GridExport(const QAbstractItemModel &model, const QVector<ExportColumn> &columns);

    // How many rows the export will write; -1 when that is known only at the end.
    qint64 expectedRows() const;
    // True when the file was written, false when progress cancelled it; a
    // file that cannot be written raises an AppError.
    bool write(const QString &path, SheetFormat format, const ExportProgress &progress) const;

private:
    bool readRows(const std::function<bool(const QVector<QVariant> &)> &visit) const;

    const QAbstractItemModel &m_model;
    QVector<ExportColumn> m_columns;
};

} // namespace reference
