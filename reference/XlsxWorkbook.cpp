#include "reference/XlsxWorkbook.h"

#include "db/TextForms.h"

#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace reference {

namespace {

// The most characters a spreadsheet cell holds.
constexpr qsizetype CellCharacters = 32767;
// The sheet's XML is gathered in a buffer of this size and deflated when the
// next cell would not fit; only a cell with a longer text makes it larger.
constexpr size_t BufferBytes = 1 << 16;
// The most bytes a cell takes beside its text: its reference, style, type
// and tags, or its number.
constexpr size_t CellBytes = 160;
// A UTF-16 code unit becomes at most "&quot;".
constexpr size_t MostBytesPerUnit = 6;

// The cell formats of styles.xml, as a cell names them.
constexpr std::string_view NoStyle;
constexpr std::string_view TitleStyle = " s=\"1\"";
constexpr std::string_view DateStyle = " s=\"2\"";
constexpr std::string_view DateTimeStyle = " s=\"3\"";

constexpr char XmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char SheetNamespaces[] = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

const QByteArray Styles = QByteArrayLiteral(
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"yyyy-mm-dd hh:mm:ss\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>");

const QByteArray PackageRelationships = QByteArrayLiteral(
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>");

// "A" for the first column, "Z", "AA", "AB" and so on after it.
std::string columnLetters(int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

char *put(char *p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

char *putNumber(char *p, double number)
{
    return std::to_chars(p, p + 32, number).ptr;
}

// The width a spreadsheet stores for a column as wide as the given number of
// digits of its default font: whole pixels, 7 a digit, and 5 of padding, in
// 1/256 of a digit. A column narrower than a digit has its padding shrunk
// with it.
double storedWidth(double digits)
{
    constexpr double DigitPixels = 7;
    constexpr double PaddingPixels = 5;
    const double pixels = digits < 1 ? std::round(digits * (DigitPixels + PaddingPixels))
                                     : std::round(digits * DigitPixels) + PaddingPixels;
    return std::floor(pixels / DigitPixels * 256) / 256;
}

// The spreadsheet counts days from 1899-12-30 with the time of day as the
// fraction, save that it takes 1900 for a leap year: its days before
// 1900-03-01 are one less. It counts nothing before 1900.
std::optional<double> daySerial(const QDate &date, const QTime &time)
{
    if (date.year() < 1900)
        return std::nullopt;
    static const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();
    qint64 days = date.toJulianDay() - dayZero;
    if (days < 61)
        --days;
    return double(days) + QTime(0, 0).secsTo(time) / 86400.0;
}

bool isXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

char *putUtf8(char *p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

// XML 1.0 allows no control character but tab, line feed and carriage return.
char *putAscii(char *p, char16_t c)
{
    switch (c) {
    case u'&':
        return put(p, "&amp;");
    case u'<':
        return put(p, "&lt;");
    case u'>':
        return put(p, "&gt;");
    case u'"':
        return put(p, "&quot;");
    case u'\t':
    case u'\n':
    case u'\r':
        *p++ = char(c);
        return p;
    default:
        if (c >= 0x20)
            *p++ = char(c);
        return p;
    }
}

// The text in UTF-8 with XML's markup characters escaped, at most
// MostBytesPerUnit bytes a code unit. What XML 1.0 does not allow is left
// out: control characters, unpaired surrogates, U+FFFE and U+FFFF.
char *putXmlText(char *p, QStringView text)
{
    const char16_t *unit = text.utf16();
    const char16_t *const end = unit + text.size();
    while (unit < end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            p = putAscii(p, c);
        } else if (QChar::isHighSurrogate(c)) {
            if (unit < end && QChar::isLowSurrogate(*unit))
                p = putUtf8(p, QChar::surrogateToUcs4(c, *unit++));
        } else if (!QChar::isLowSurrogate(c) && c < 0xFFFE) {
            p = putUtf8(p, c);
        }
    }
    return p;
}

QByteArray contentTypes(int sheets)
{
    QByteArray xml = XmlDeclaration;
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    for (int s = 1; s <= sheets; ++s)
        xml += "<Override PartName=\"/xl/worksheets/sheet" + QByteArray::number(s)
               + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    return xml + "</Types>";
}

QByteArray workbook(int sheets)
{
    QByteArray xml = XmlDeclaration;
    xml += QByteArray("<workbook ") + SheetNamespaces + "><bookViews><workbookView/></bookViews><sheets>";
    for (int s = 1; s <= sheets; ++s) {
        const QByteArray n = QByteArray::number(s);
        xml += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    return xml + "</sheets></workbook>";
}

// The sheets are rId1 to rIdN, the styles come after them.
QByteArray workbookRelationships(int sheets)
{
    QByteArray xml = XmlDeclaration;
    xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const QByteArray type = "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    for (int s = 1; s <= sheets; ++s) {
        const QByteArray n = QByteArray::number(s);
        xml += "<Relationship Id=\"rId" + n + "\" " + type + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    xml += "<Relationship Id=\"rId" + QByteArray::number(sheets + 1) + "\" " + type
           + "styles\" Target=\"styles.xml\"/>";
    return xml + "</Relationships>";
}

} // namespace

XlsxWorkbook::XlsxWorkbook(QFileDevice &file, const QVector<ExportColumn> &columns, qint64 sheetRows)
    : m_zip(file), m_columns(columns), m_sheetRows(sheetRows), m_buffer(BufferBytes)
{
    for (int c = 0; c < columns.size(); ++c)
        m_columnLetters.push_back(columnLetters(c));
}

void XlsxWorkbook::writeRow(const QVector<QVariant> &values)
{
    Q_ASSERT(values.size() == m_columns.size());
    if (m_sheets == 0 || m_row == m_sheetRows)
        startSheet();
    startRow();
    for (int c = 0; c < values.size(); ++c)
        writeCell(c, values[c]);
    endRow();
}

void XlsxWorkbook::finish()
{
    if (m_sheets == 0)
        startSheet();
    endSheet();
    writeWorkbookParts();
    m_zip.finish();
}

// Each sheet is frozen below its title row and gives each column its width.
void XlsxWorkbook::startSheet()
{
    if (m_sheets > 0)
        endSheet();
    ++m_sheets;
    m_zip.beginEntry("xl/worksheets/sheet" + QByteArray::number(m_sheets) + ".xml");
    append(XmlDeclaration);
    append(std::string("<worksheet ") + SheetNamespaces + ">");
    append("<sheetViews><sheetView workbookViewId=\"0\">"
           "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
           "<selection pane=\"bottomLeft\"/></sheetView></sheetViews>");
    if (!m_columns.isEmpty()) {
        std::string cols = "<cols>";
        for (int c = 0; c < m_columns.size(); ++c) {
            const std::string number = std::to_string(c + 1);
            char width[32];
            const std::string_view widthText(width, size_t(putNumber(width, storedWidth(m_columns[c].width)) - width));
            cols.append("<col min=\"").append(number).append("\" max=\"").append(number);
            cols.append("\" width=\"").append(widthText).append("\" customWidth=\"1\"/>");
        }
        append(cols + "</cols>");
    }
    append("<sheetData>");
    m_row = 0;
    startRow();
    for (int c = 0; c < m_columns.size(); ++c)
        writeText(c, m_columns[c].title, TitleStyle);
    endRow();
}

void XlsxWorkbook::endSheet()
{
    append("</sheetData></worksheet>");
    flush();
    m_zip.endEntry();
}

void XlsxWorkbook::startRow()
{
    ++m_row;
    m_rowNumber = std::to_string(m_row);
    append("<row r=\"");
    append(m_rowNumber);
    append("\">");
}

void XlsxWorkbook::endRow()
{
    append("</row>");
}

void XlsxWorkbook::writeCell(int column, const QVariant &value)
{
    if (value.isNull())
        return;
    switch (value.typeId()) {
    case QMetaType::QString:
        return writeText(column, *static_cast<const QString *>(value.constData()), NoStyle);
    case QMetaType::QDate:
        if (const auto serial = daySerial(value.toDate(), QTime(0, 0)))
            return writeNumber(column, *serial, DateStyle);
        break;
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (const auto serial = daySerial(moment.date(), moment.time()))
            return writeNumber(column, *serial, moment.time() == QTime(0, 0) ? DateStyle : DateTimeStyle);
        break;
    }
    default:
        if (db::isNumber(value)) {
            const double number = value.toDouble();
            if (std::isfinite(number))
                return writeNumber(column, number, NoStyle);
        }
    }
    writeText(column, db::displayText(value), NoStyle);
}

void XlsxWorkbook::writeNumber(int column, double number, std::string_view style)
{
    char *p = startCell(room(CellBytes), column, style);
    p = put(p, "><v>");
    p = putNumber(p, number);
    p = put(p, "</v></c>");
    m_used = size_t(p - m_buffer.data());
}

// Blanks at either end are kept only when the text says so.
void XlsxWorkbook::writeText(int column, QStringView text, std::string_view style)
{
    const QStringView kept = text.left(CellCharacters);
    char *p = startCell(room(CellBytes + size_t(kept.size()) * MostBytesPerUnit), column, style);
    p = put(p, " t=\"inlineStr\"><is><t");
    if (!kept.isEmpty() && (isXmlSpace(kept.front().unicode()) || isXmlSpace(kept.back().unicode())))
        p = put(p, " xml:space=\"preserve\"");
    p = put(p, ">");
    p = putXmlText(p, kept);
    p = put(p, "</t></is></c>");
    m_used = size_t(p - m_buffer.data());
}

char *XlsxWorkbook::startCell(char *p, int column, std::string_view style) const
{
    p = put(p, "<c r=\"");
    p = put(p, m_columnLetters[size_t(column)]);
    p = put(p, m_rowNumber);
    p = put(p, "\"");
    return put(p, style);
}

void XlsxWorkbook::append(std::string_view xml)
{
    m_used = size_t(put(room(xml.size()), xml) - m_buffer.data());
}

// Where the next bytes go, with room for as many: what the buffer holds is
// deflated first when they would not fit.
char *XlsxWorkbook::room(size_t bytes)
{
    if (m_used + bytes > m_buffer.size()) {
        flush();
        if (bytes > m_buffer.size())
            m_buffer.resize(bytes);
    }
    return m_buffer.data() + m_used;
}

void XlsxWorkbook::flush()
{
    m_zip.write(m_buffer.data(), qsizetype(m_used));
    m_used = 0;
}

void XlsxWorkbook::writeWorkbookParts()
{
    m_zip.addEntry("[Content_Types].xml", contentTypes(m_sheets));
    m_zip.addEntry("_rels/.rels", XmlDeclaration + PackageRelationships);
    m_zip.addEntry("xl/workbook.xml", workbook(m_sheets));
    m_zip.addEntry("xl/_rels/workbook.xml.rels", workbookRelationships(m_sheets));
    m_zip.addEntry("xl/styles.xml", XmlDeclaration + Styles);
}

} // namespace reference
