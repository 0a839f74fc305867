#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVector>
#include <optional>

namespace db {

// The encodings a table's CSV file comes in: this program writes UTF-8, the
// export tools of the factory's old server mostly the Chinese code page its
// texts are stored in (GBK, read as GB 18030, its superset).
enum class CsvEncoding { Utf8, Gb18030 };

// What a file's bytes decode as: UTF-8 when the whole file is UTF-8 (a
// byte-order mark says so at once), else GB 18030 when the whole file is
// that; otherwise nothing, and the first line that neither reads.
struct CsvEncodingGuess {
    std::optional<CsvEncoding> encoding;
    qint64 badLine = 0;

    // Raises an AppError when the file cannot be opened.
    static CsvEncodingGuess of(const QString &path);
};

// One value of a record. Quotes tell an empty text ("") from a missing
// value (nothing between the separators).
struct CsvField {
    QString text;
    bool quoted = false;
};

// Reads the records of a CSV file line by line, never the whole file at
// once. The separator is a tab when the first line holds one, else a comma;
// a quoted value may hold separators, doubled quotes and line breaks.
class CsvReader {
public:
    CsvReader(QIODevice &device, CsvEncoding encoding);

    // The next record; false at the end of the file. Blank lines are passed
    // over. A quote that the file never closes raises an AppError.
    bool next(QVector<CsvField> &fields);
    // The line on which the record last read begins, counted from 1.
    qint64 line() const { return m_recordLine; }

private:
    bool readLine(QString &text);

    QIODevice &m_device;
    QStringDecoder m_decoder;
    QChar m_separator;
    qint64 m_lineCount = 0;
    qint64 m_recordLine = 0;
};

// Writes records as this program's exports carry them: UTF-8 with a
// byte-order mark, comma-separated, lines ended by CR LF.
class CsvWriter {
public:
    explicit CsvWriter(QFileDevice &file);

    void field(const QString &text);
    void nullField();
    void endRecord();
    // Hands what is buffered to the device, as endRecord does from time to
    // time; raises an AppError when it cannot be written.
    void flush();

private:
    void separate();
    void append(QStringView text);

    QFileDevice &m_file;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
    bool m_recordStarted = false;
};

} // namespace db
