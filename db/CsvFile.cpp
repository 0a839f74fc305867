#include "db/CsvFile.h"

#include "db/AppError.h"

#include <QFile>

namespace db {

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");
constexpr qsizetype WriteBlock = 1 << 16;
const QChar Quote = QLatin1Char('"');

// Each line is decoded on its own: a line break is never part of a character
// in either encoding (no GBK byte pair uses the byte 0x0A), and a character
// cut off at the end of a line is then an error of that line.
QStringDecoder decoderFor(CsvEncoding encoding)
{
    if (encoding == CsvEncoding::Utf8)
        return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return QStringDecoder("GB18030", QStringConverter::Flag::Stateless);
}

// The first line that the encoding does not read, or 0 when it reads them all.
qint64 firstBadLine(QIODevice &device, CsvEncoding encoding)
{
    device.seek(0);
    QStringDecoder decoder = decoderFor(encoding);
    for (qint64 line = 1; !device.atEnd(); ++line) {
        const QString text = decoder.decode(device.readLine());
        if (decoder.hasError())
            return line;
    }
    return 0;
}

// Where the line's values end: before its CR LF or LF.
qsizetype contentEnd(const QString &text)
{
    qsizetype end = text.size();
    if (end > 0 && text[end - 1] == QLatin1Char('\n'))
        --end;
    if (end > 0 && text[end - 1] == QLatin1Char('\r'))
        --end;
    return end;
}

bool needsQuotes(const QString &text)
{
    if (text.isEmpty())
        return true;
    for (const QChar c : text)
        if (c == Quote || c == QLatin1Char(',') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    return false;
}

} // namespace

CsvEncodingGuess CsvEncodingGuess::of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("不能打开文件 %1：%2").arg(path, file.errorString()));
    const qint64 utf8Bad = firstBadLine(file, CsvEncoding::Utf8);
    if (utf8Bad == 0)
        return {CsvEncoding::Utf8, 0};
    file.seek(0);
    if (file.peek(ByteOrderMark.size()) == ByteOrderMark)
        return {std::nullopt, utf8Bad};
    const qint64 gbBad = firstBadLine(file, CsvEncoding::Gb18030);
    if (gbBad == 0)
        return {CsvEncoding::Gb18030, 0};
    return {std::nullopt, gbBad};
}

CsvReader::CsvReader(QIODevice &device, CsvEncoding encoding) : m_device(device), m_decoder(decoderFor(encoding))
{
}

bool CsvReader::readLine(QString &text)
{
    if (m_device.atEnd())
        return false;
    QByteArray bytes = m_device.readLine();
    if (++m_lineCount == 1 && bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());
    text = m_decoder.decode(bytes);
    return true;
}

bool CsvReader::next(QVector<CsvField> &fields)
{
    fields.clear();
    QString text;
    do {
        if (!readLine(text))
            return false;
    } while (contentEnd(text) == 0);
    m_recordLine = m_lineCount;
    if (m_separator.isNull())
        m_separator = text.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
    qsizetype i = 0;
    for (;;) {
        CsvField field;
        if (i < contentEnd(text) && text[i] == Quote) {
            field.quoted = true;
            ++i;
            // The quoted part, over as many lines as it spans; a doubled
            // quote stands for one.
            for (;;) {
                const qsizetype closing = text.indexOf(Quote, i);
                if (closing < 0) {
                    field.text += QStringView(text).mid(i);
                    if (!readLine(text))
                        throw AppError(QStringLiteral("第 %1 行开始的引号直到文件末尾也没有结束").arg(m_recordLine));
                    i = 0;
                } else if (closing + 1 < text.size() && text[closing + 1] == Quote) {
                    field.text += QStringView(text).mid(i, closing + 1 - i);
                    i = closing + 2;
                } else {
                    field.text += QStringView(text).mid(i, closing - i);
                    i = closing + 1;
                    break;
                }
            }
        }
        const qsizetype lineEnd = contentEnd(text);
        qsizetype end = text.indexOf(m_separator, i);
        if (end < 0 || end > lineEnd)
            end = lineEnd;
        field.text += QStringView(text).mid(i, end - i);
        fields.append(std::move(field));
        if (end == lineEnd)
            return true;
        i = end + 1;
    }
}

CsvWriter::CsvWriter(QFileDevice &file)
    : m_file(file), m_encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless), m_buffer(ByteOrderMark)
{
}

// Encodes straight into the buffer, with no text of its own per value.
void CsvWriter::append(QStringView text)
{
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + m_encoder.requiredSpace(text.size()));
    const char *end = m_encoder.appendToBuffer(m_buffer.data() + used, text);
    m_buffer.truncate(end - m_buffer.constData());
}

void CsvWriter::separate()
{
    if (m_recordStarted)
        m_buffer += ',';
    m_recordStarted = true;
}

void CsvWriter::field(const QString &text)
{
    separate();
    if (!needsQuotes(text)) {
        append(text);
        return;
    }
    QString quoted = text;
    quoted.replace(Quote, QStringLiteral("\"\""));
    m_buffer += '"';
    append(quoted);
    m_buffer += '"';
}

void CsvWriter::nullField()
{
    separate();
}

void CsvWriter::endRecord()
{
    m_buffer += "\r\n";
    m_recordStarted = false;
    if (m_buffer.size() >= WriteBlock)
        flush();
}

void CsvWriter::flush()
{
    if (m_file.write(m_buffer) != m_buffer.size())
        throw AppError(QStringLiteral("不能写入文件 %1：%2").arg(m_file.fileName(), m_file.errorString()));
    m_buffer.clear();
}

} // namespace db
