#include "reference/GridExport.h"

#include "db/AppError.h"
#include "db/GridSource.h"
#include "db/TextForms.h"
#include "reference/WriteFailure.h"
#include "reference/XlsxWorkbook.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <memory>

namespace reference {

namespace {

// Rows read from the database at a time, and written between two reports of
// the progress.
constexpr int BlockRows = 1000;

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

// A file is written under a name of its own beside the target and takes the
// target's name only when it is whole.
void openForWriting(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(writeFailure(file));
}

void commit(QSaveFile &file)
{
    if (!file.commit())
        throw AppError(writeFailure(file));
}

// RFC 4180 fields, lines ended by CR LF; the byte-order mark tells a
// spreadsheet the file is UTF-8, so that Chinese opens as Chinese.
class CsvWriter : public SheetWriter {
public:
    CsvWriter(const QString &path, const QVector<ExportColumn> &columns) : m_file(path)
    {
        openForWriting(m_file);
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
        commit(m_file);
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
            throw AppError(writeFailure(m_file));
        m_buffer.clear();
    }

    QSaveFile m_file;
    QByteArray m_buffer;
};

class XlsxWriter : public SheetWriter {
public:
    XlsxWriter(const QString &path, const QVector<ExportColumn> &columns) : m_file(path), m_workbook(m_file, columns)
    {
        openForWriting(m_file);
    }

    void writeRow(const QVector<QVariant> &values) override { m_workbook.writeRow(values); }

    void finish() override
    {
        m_workbook.finish();
        commit(m_file);
    }

private:
    QSaveFile m_file;
    XlsxWorkbook m_workbook;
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
