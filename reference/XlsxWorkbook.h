#pragma once

#include "reference/GridExport.h"
#include "reference/ZipWriter.h"

#include <QVariant>
#include <QVector>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// An .xlsx workbook written into a file row by row as the rows come, under a
// bold title row that stays in view: each sheet's XML goes through a buffer of
// some tens of kilobytes into the deflated ZIP entry, so that memory stays the
// same however many rows there are. Numbers are written as numbers, dates as
// the spreadsheet's day numbers shown as dates (before 1900, which the
// spreadsheet does not count, as texts), everything else as a text of at most
// 32767 characters; a null value leaves its cell empty. A sheet holds at most
// sheetRows rows, its title row among them; the rows beyond continue on a
// further sheet under the same titles. A failed write raises an AppError.
class XlsxWorkbook {
public:
    // As many rows as a spreadsheet's sheet has.
    static constexpr qint64 SheetRows = 1048576;

    XlsxWorkbook(QFileDevice &file, const QVector<ExportColumn> &columns, qint64 sheetRows = SheetRows);

    // One value for each column.
    void writeRow(const QVector<QVariant> &values);
    // Writes what follows the last row; the file is then a whole workbook.
    void finish();

private:
    void startSheet();
    void endSheet();
    void startRow();
    void endRow();
    void writeCell(int column, const QVariant &value);
    void writeNumber(int column, double number, std::string_view style);
    void writeText(int column, QStringView text, std::string_view style);
    char *startCell(char *p, int column, std::string_view style) const;
    void append(std::string_view xml);
    char *room(size_t bytes);
    void flush();
    void writeWorkbookParts();

    ZipWriter m_zip;
    QVector<ExportColumn> m_columns;
    std::vector<std::string> m_columnLetters;
    qint64 m_sheetRows;
    int m_sheets = 0;
    // Rows in the current sheet, its title row among them.
    qint64 m_row = 0;
    std::string m_rowNumber;
    // The sheet's XML not yet deflated is m_buffer[0, m_used).
    std::vector<char> m_buffer;
    size_t m_used = 0;
};

} // namespace reference
