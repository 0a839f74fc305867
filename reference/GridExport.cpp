#include "reference/GridExport.h"

#include "db/AppError.h"
#include "db/GridSource.h"
#include "db/TextForms.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace reference {

namespace {

// Rows read from the database at a time, and written between two reports of
// the progress.
constexpr int BlockRows = 1000;
// The most characters a spreadsheet cell holds.
constexpr int CellCharacters = 32767;

// A text grid (computed texts) holds its numbers as texts: those written as
// plain numbers become numbers again, codes with leading zeros stay texts.
QVariant typedText(const QString &text)
{
    static const QRegularExpression plainNumber(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (plainNumber.match(text).hasMatch())
        return text.toDouble();
    return text;
}

QDateTime moment(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return {};
}

bool hasTimeOfDay(const QDateTime &m)
{
    return m.time() != QTime(0, 0);
}

class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    virtual void writeRow(const QVector<QVariant> &values) = 0;
    // Makes the file whole under its name.
    virtual void finish() = 0;
};

QString writeFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

// RFC 4180 fields, lines ended by CR LF; the byte-order mark tells a
// spreadsheet the file is UTF-8, so that Chinese opens as Chinese.
class CsvWriter : public SheetWriter {
public:
    CsvWriter(const QString &path, const QVector<ExportColumn> &columns) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw AppError(writeFailure(path, m_file.errorString()));
        m_buffer = QByteArrayLiteral("\xEF\xBB\xBF");
        QVector<QVariant> titles;
        for (const ExportColumn &c : columns)
            titles << c.title;
        writeRow(titles);
    }

    void writeRow(const QVector<QVariant> &values) override
    {
        for (int c = 0; c < values.size(); ++c) {
            if (c > 0)
                m_buffer += ',';
            m_buffer += field(values[c]).toUtf8();
        }
        m_buffer += "\r\n";
        if (m_buffer.size() > (1 << 16))
            flush();
    }

    void finish() override
    {
        flush();
        if (!m_file.commit())
            throw AppError(writeFailure(m_file.fileName(), m_file.errorString()));
    }

private:
    static QString field(const QVariant &value)
    {
        const QDateTime m = moment(value);
        if (m.isValid())
            return hasTimeOfDay(m) ? db::shortDate(m) + QLatin1Char(' ') + m.time().toString(Qt::ISODate)
                                   : db::shortDate(m);
        QString text = db::displayText(value);
        if (!needsQuotes(text))
            return text;
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }

    static bool needsQuotes(const QString &text)
    {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c == QLatin1Char('"') || c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
    }

    void flush()
    {
        if (m_file.write(m_buffer) != m_buffer.size())
            throw AppError(writeFailure(m_file.fileName(), m_file.errorString()));
        m_buffer.clear();
    }

    QSaveFile m_file;
    QByteArray m_buffer;
};

// The workbook is written under a name of its own beside the target and takes
// the target's name once it is closed. A sheet holds at most a million and
// some rows; the rows beyond go on to a further sheet under the same titles.
class XlsxWriter : public SheetWriter {
public:
    XlsxWriter(const QString &path, const QVector<ExportColumn> &columns) : m_path(path), m_columns(columns)
    {
        QTemporaryFile reserved(QFileInfo(path).absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
        if (!reserved.open())
            throw AppError(writeFailure(path, reserved.errorString()));
        reserved.setAutoRemove(false);
        m_partPath = reserved.fileName();
        reserved.close();
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        const QByteArray name = QFile::encodeName(m_partPath);
        m_workbook = workbook_new_opt(name.constData(), &options);
        if (!m_workbook) {
            QFile::remove(m_partPath);
            throw AppError(writeFailure(path, QStringLiteral("无法建立工作簿")));
        }
        m_titleFormat = workbook_add_format(m_workbook);
        format_set_bold(m_titleFormat);
        m_dateFormat = numberFormat("yyyy-mm-dd");
        m_dateTimeFormat = numberFormat("yyyy-mm-dd hh:mm:ss");
    }

    ~XlsxWriter() override
    {
        if (!m_workbook)
            return;
        lxw_workbook_free(m_workbook);
        QFile::remove(m_partPath);
    }

    void writeRow(const QVector<QVariant> &values) override
    {
        if (!m_sheet || m_row == LXW_ROW_MAX)
            startSheet();
        for (int c = 0; c < values.size(); ++c)
            writeCell(lxw_col_t(c), values[c], nullptr);
        ++m_row;
    }

    void finish() override
    {
        if (!m_sheet)
            startSheet();
        lxw_workbook *workbook = m_workbook;
        m_workbook = nullptr;
        const lxw_error error = workbook_close(workbook);
        if (error != LXW_NO_ERROR) {
            QFile::remove(m_partPath);
            throw AppError(writeFailure(m_path, QString::fromUtf8(lxw_strerror(error))));
        }
        // Renaming within the folder replaces a file of that name in one step.
        if (std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
            const QString reason = qt_error_string(errno);
            QFile::remove(m_partPath);
            throw AppError(writeFailure(m_path, reason));
        }
    }

private:
    lxw_format *numberFormat(const char *form)
    {
        lxw_format *format = workbook_add_format(m_workbook);
        format_set_num_format(format, form);
        return format;
    }

    void startSheet()
    {
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
        for (int c = 0; c < m_columns.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_columns[c].width, nullptr);
        worksheet_freeze_panes(m_sheet, 1, 0);
        m_row = 0;
        for (int c = 0; c < m_columns.size(); ++c)
            writeCell(lxw_col_t(c), m_columns[c].title, m_titleFormat);
        ++m_row;
    }

    void writeCell(lxw_col_t column, const QVariant &value, lxw_format *format)
    {
        if (value.isNull())
            return;
        if (db::isNumber(value)) {
            worksheet_write_number(m_sheet, m_row, column, value.toDouble(), format);
            return;
        }
        const QDateTime m = moment(value);
        // The first date a spreadsheet counts from is 1900-01-01.
        if (m.isValid() && m.date().year() >= 1900) {
            lxw_datetime when = {m.date().year(), m.date().month(), m.date().day(),
                                 m.time().hour(), m.time().minute(), double(m.time().second())};
            worksheet_write_datetime(m_sheet, m_row, column, &when,
                                     hasTimeOfDay(m) ? m_dateTimeFormat : m_dateFormat);
            return;
        }
        const QByteArray text = db::displayText(value).left(CellCharacters).toUtf8();
        worksheet_write_string(m_sheet, m_row, column, text.constData(), format);
    }

    QString m_path;
    QString m_partPath;
    QVector<ExportColumn> m_columns;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_titleFormat = nullptr;
    lxw_format *m_dateFormat = nullptr;
    lxw_format *m_dateTimeFormat = nullptr;
    lxw_row_t m_row = 0;
};

std::unique_ptr<SheetWriter> writerFor(const QString &path, SheetFormat format, const QVector<ExportColumn> &columns)
{
    if (format == SheetFormat::Csv)
        return std::make_unique<CsvWriter>(path, columns);
    return std::make_unique<XlsxWriter>(path, columns);
}

} // namespace

GridExport::GridExport(const QAbstractItemModel &model, const QVector<ExportColumn> &columns)
    : m_model(model), m_columns(columns)
{
}

qint64 GridExport::expectedRows() const
{
    if (const db::GridSource *source = db::gridSourceOf(&m_model))
        return source->streamedRowCount();
    return m_model.rowCount();
}

// A model over the database reads its rows again; any other (the computed
// texts of a statement) holds them all and gives them as they show.
bool GridExport::readRows(const std::function<bool(const QVector<QVariant> &)> &visit) const
{
    if (const db::GridSource *source = db::gridSourceOf(&m_model))
        return source->streamRows(BlockRows, visit);
    QVector<QVariant> row(m_model.columnCount());
    for (int r = 0; r < m_model.rowCount(); ++r) {
        for (int c = 0; c < row.size(); ++c) {
            const QModelIndex cell = m_model.index(r, c);
            const QVariant value = m_model.data(cell, db::ValueRole);
            row[c] = value.isValid() ? value : typedText(m_model.data(cell, Qt::DisplayRole).toString());
        }
        if (!visit(row))
            return false;
    }
    return true;
}

bool GridExport::write(const QString &path, SheetFormat format, const ExportProgress &progress) const
{
    const std::unique_ptr<SheetWriter> writer = writerFor(path, format, m_columns);
    QVector<QVariant> cells(m_columns.size());
    qint64 written = 0;
    const bool whole = readRows([&](const QVector<QVariant> &row) {
        for (int c = 0; c < m_columns.size(); ++c)
            cells[c] = row.value(m_columns[c].section);
        writer->writeRow(cells);
        return ++written % BlockRows != 0 || progress(written);
    });
    if (!whole)
        return false;
    writer->finish();
    progress(written);
    return true;
}

} // namespace reference
