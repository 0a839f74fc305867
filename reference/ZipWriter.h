#pragma once

#include <QByteArray>
#include <QVector>
#include <zlib.h>

class QFileDevice;

namespace reference {

// A ZIP archive written into a file entry by entry, each entry deflated as its
// bytes come, so that no entry is ever held whole. The local header of every
// entry has ZIP64 sizes, filled in once the entry is done (the file must be
// seekable), so that an entry may grow beyond 4 GiB; the central directory
// and its end use ZIP64 records where a size or an offset needs them. A failed
// write raises an AppError.
class ZipWriter {
public:
    explicit ZipWriter(QFileDevice &file);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    void beginEntry(const QByteArray &name);
    void write(const char *data, qsizetype size);
    void endEntry();
    // An entry whose bytes are all at hand.
    void addEntry(const QByteArray &name, const QByteArray &data);
    // Writes the central directory after the last entry.
    void finish();

private:
    struct Entry {
        QByteArray name;
        quint64 offset = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
    };

    void deflateInput(int flush);
    void append(const char *data, qsizetype size);
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }
    void writeRaw(const char *data, qsizetype size);
    void seek(quint64 position);

    QFileDevice &m_file;
    z_stream m_stream{};
    QByteArray m_deflated;
    QVector<Entry> m_entries;
    quint64 m_position = 0;
};

} // namespace reference
