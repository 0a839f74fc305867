#include "reference/ZipWriter.h"

#include "db/AppError.h"
#include "reference/WriteFailure.h"

#include <QFileDevice>
#include <new>

namespace reference {

namespace {

constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint32 CentralHeaderSignature = 0x02014b50;
constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr quint32 EndSignature = 0x06054b50;
// 4.5: the version that reads ZIP64 records, as the local headers have them.
constexpr quint16 Version = 45;
constexpr quint16 Deflated = 8;
// 1980-01-01 00:00, the first moment a ZIP entry can carry.
constexpr quint16 DosTime = 0;
constexpr quint16 DosDate = (1 << 5) | 1;
constexpr quint16 Zip64ExtraTag = 0x0001;
// A 32-bit field holding this says the value stands in the ZIP64 record.
constexpr quint32 InZip64 = 0xFFFFFFFF;
constexpr int DeflatedChunk = 1 << 16;

// The little-endian fields of a ZIP record.
class Record {
public:
    Record &u16(quint16 value) { return put(value, 2); }
    Record &u32(quint32 value) { return put(value, 4); }
    Record &u64(quint64 value) { return put(value, 8); }
    Record &bytes(const QByteArray &value)
    {
        m_bytes += value;
        return *this;
    }
    const QByteArray &data() const { return m_bytes; }

private:
    Record &put(quint64 value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_bytes += char((value >> (8 * i)) & 0xFF);
        return *this;
    }

    QByteArray m_bytes;
};

bool needsZip64(quint64 value)
{
    return value >= InZip64;
}

quint32 field32(quint64 value)
{
    return needsZip64(value) ? InZip64 : quint32(value);
}

// The sizes stand in the ZIP64 extra field, so that they may be filled in
// beyond 4 GiB once the entry is done.
QByteArray localHeader(const QByteArray &name, quint32 crc, quint64 compressedSize, quint64 size)
{
    return Record()
        .u32(LocalHeaderSignature).u16(Version).u16(0).u16(Deflated).u16(DosTime).u16(DosDate)
        .u32(crc).u32(InZip64).u32(InZip64).u16(quint16(name.size())).u16(20)
        .bytes(name)
        .u16(Zip64ExtraTag).u16(16).u64(size).u64(compressedSize)
        .data();
}

QByteArray centralHeader(const QByteArray &name, quint32 crc, quint64 compressedSize, quint64 size, quint64 offset)
{
    const bool zip64 = needsZip64(compressedSize) || needsZip64(size) || needsZip64(offset);
    Record record;
    record.u32(CentralHeaderSignature).u16(Version).u16(Version).u16(0).u16(Deflated).u16(DosTime).u16(DosDate)
        .u32(crc).u32(zip64 ? InZip64 : quint32(compressedSize)).u32(zip64 ? InZip64 : quint32(size))
        .u16(quint16(name.size())).u16(zip64 ? 28 : 0).u16(0).u16(0).u16(0).u32(0)
        .u32(zip64 ? InZip64 : quint32(offset))
        .bytes(name);
    if (zip64)
        record.u16(Zip64ExtraTag).u16(24).u64(size).u64(compressedSize).u64(offset);
    return record.data();
}

QByteArray endRecords(quint64 entries, quint64 directoryOffset, quint64 directorySize)
{
    Record record;
    if (entries >= 0xFFFF || needsZip64(directoryOffset) || needsZip64(directorySize)) {
        const quint64 zip64End = directoryOffset + directorySize;
        record.u32(Zip64EndSignature).u64(44).u16(Version).u16(Version).u32(0).u32(0)
            .u64(entries).u64(entries).u64(directorySize).u64(directoryOffset)
            .u32(Zip64LocatorSignature).u32(0).u64(zip64End).u32(1);
    }
    const quint16 shortEntries = quint16(qMin<quint64>(entries, 0xFFFF));
    record.u32(EndSignature).u16(0).u16(0).u16(shortEntries).u16(shortEntries)
        .u32(field32(directorySize)).u32(field32(directoryOffset)).u16(0);
    return record.data();
}

} // namespace

ZipWriter::ZipWriter(QFileDevice &file) : m_file(file), m_deflated(DeflatedChunk, Qt::Uninitialized)
{
    // Raw deflate (no zlib wrapper) at the fastest level: the sheets are
    // large and repetitive, and the time goes into compressing them.
    if (deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

ZipWriter::~ZipWriter()
{
    deflateEnd(&m_stream);
}

void ZipWriter::beginEntry(const QByteArray &name)
{
    m_entries.append({name, m_position});
    append(localHeader(name, 0, 0, 0));
}

void ZipWriter::write(const char *data, qsizetype size)
{
    Entry &entry = m_entries.last();
    entry.crc = quint32(crc32_z(entry.crc, reinterpret_cast<const Bytef *>(data), size_t(size)));
    entry.size += quint64(size);
    m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    m_stream.avail_in = uInt(size);
    deflateInput(Z_NO_FLUSH);
}

// The header is written again over its first form, now with the entry's
// checksum and sizes.
void ZipWriter::endEntry()
{
    deflateInput(Z_FINISH);
    deflateReset(&m_stream);
    const Entry &entry = m_entries.last();
    seek(entry.offset);
    const QByteArray header = localHeader(entry.name, entry.crc, entry.compressedSize, entry.size);
    writeRaw(header.constData(), header.size());
    seek(m_position);
}

void ZipWriter::addEntry(const QByteArray &name, const QByteArray &data)
{
    beginEntry(name);
    write(data.constData(), data.size());
    endEntry();
}

void ZipWriter::finish()
{
    const quint64 directoryOffset = m_position;
    for (const Entry &e : std::as_const(m_entries))
        append(centralHeader(e.name, e.crc, e.compressedSize, e.size, e.offset));
    append(endRecords(quint64(m_entries.size()), directoryOffset, m_position - directoryOffset));
    if (!m_file.flush())
        throw AppError(writeFailure(m_file));
}

// Deflates what waits in the stream's input; Z_FINISH also ends the entry's
// deflated data.
void ZipWriter::deflateInput(int flush)
{
    Entry &entry = m_entries.last();
    do {
        m_stream.next_out = reinterpret_cast<Bytef *>(m_deflated.data());
        m_stream.avail_out = uInt(m_deflated.size());
        deflate(&m_stream, flush);
        const qsizetype produced = m_deflated.size() - qsizetype(m_stream.avail_out);
        append(m_deflated.constData(), produced);
        entry.compressedSize += quint64(produced);
    } while (m_stream.avail_out == 0);
}

void ZipWriter::append(const char *data, qsizetype size)
{
    writeRaw(data, size);
    m_position += quint64(size);
}

void ZipWriter::writeRaw(const char *data, qsizetype size)
{
    if (m_file.write(data, size) != size)
        throw AppError(writeFailure(m_file));
}

void ZipWriter::seek(quint64 position)
{
    if (!m_file.seek(qint64(position)))
        throw AppError(writeFailure(m_file));
}

} // namespace reference
