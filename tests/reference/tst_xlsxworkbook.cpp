/*
 * Tests the XlsxWorkbook writer by writing small workbooks into a temporary folder and reading
 * them back with the external unzip program and QXmlStreamReader. The helpers in the anonymous
 * namespace pull single parts out of the package. They turn the cell formats of styles.xml into
 * readable strings and flatten a sheet into a map from cell reference to "kind:value format". The
 * slots compare that map with expected cells for each value type, for column references past Z,
 * and for rows spilling onto further sheets along with the package's part lists. A write to
 * /dev/full must surface as an AppError.
 */
#include "db/AppError.h"
#include "reference/XlsxWorkbook.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

using reference::ExportColumn;
using reference::XlsxWorkbook;

namespace {

// exitCode stays -1 whenever the process did not exit normally, so a crash never reads as success.
struct Unzipped {
    int exitCode = -1;
    QByteArray output;
};

// Runs unzip to completion and keeps only its standard output, so warnings on standard error never
// reach a part's contents.
Unzipped unzip(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments);
    process.waitForFinished();
    // waitForFinished uses QProcess's default timeout, so a hung unzip ends the wait rather than
    // the test.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
}

// unzip -p writes the named member to standard output; a member that is absent comes back as empty
// bytes.
QByteArray part(const QString &path, const QString &name)
{
    return unzip({QStringLiteral("-p"), path, name}).output;
}

// The values of an attribute of every element of that name, in their order.
QStringList attributeValues(const QByteArray &xml, QLatin1String element, QLatin1String attribute)
{
    // Elements without the attribute still add an empty string, so the list stays aligned with the
    // elements' order.
    QXmlStreamReader reader(xml);
    QStringList values;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            values << reader.attributes().value(attribute).toString();
    return values;
}

// What a cell format of styles.xml shows: its number format code, if any,
// and "bold" for a bold font.
QStringList cellFormats(const QByteArray &styles)
{
    // codes holds only the formats that styles.xml declares, so a built-in numFmtId looks up to an
    // empty string.
    QMap<QString, QString> codes;
    // The position in boldFonts is the fontId, because fonts are appended in document order.
    QList<bool> boldFonts;
    QStringList formats;
    QXmlStreamReader xml(styles);
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // attributes() is empty for tokens that are not start elements, so reading it for every
        // token is harmless.
        const auto a = xml.attributes();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes[a.value(QLatin1String("numFmtId")).toString()] = a.value(QLatin1String("formatCode")).toString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("font"))
            boldFonts << false;
        else if (xml.isStartElement() && xml.name() == QLatin1String("b"))
            boldFonts.last() = true;
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellFormats = xml.isStartElement();
        else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formats << (QStringList{codes.value(a.value(QLatin1String("numFmtId")).toString())}
                        << (boldFonts.value(a.value(QLatin1String("fontId")).toInt()) ? QStringLiteral("bold")
                                                                                         : QString()))
                           .join(QLatin1Char(' '))
                           .trimmed();
    }
    return formats;
}

QString withFormat(const QString &cell, const QString &format)
{
    return format.isEmpty() ? cell : cell + QLatin1Char(' ') + format;
}

// The cells of a sheet by their references, each as t:text (a text) or
// n:number, followed by its format. As a spreadsheet reads them, a text
// keeps blanks at its ends only under xml:space="preserve".
QMap<QString, QString> sheetCells(const QString &path, int sheet = 1)
{
    // Cell formats are read first so that each cell's s index can be resolved as the cell is met.
    const QStringList formats = cellFormats(part(path, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader xml(part(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QMap<QString, QString> cells;
    QString reference;
    QString format;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("c")) {
            reference = a.value(QLatin1String("r")).toString();
            // A c without s reads as index 0 and takes the first cell format.
            format = formats.value(a.value(QLatin1String("s")).toInt());
        } else if (xml.name() == QLatin1String("v")) {
            // Any v is taken as a number whatever the c's t attribute says, so texts must be
            // written as inline t elements to read as text.
            cells[reference] = withFormat(QStringLiteral("n:") + xml.readElementText(), format);
        } else if (xml.name() == QLatin1String("t")) {
            // Matched by its qualified name, as the writer emits it.
            const bool preserved = a.value(QLatin1String("xml:space")) == QLatin1String("preserve");
            const QString text = xml.readElementText();
            // A cell with neither v nor t never enters the map, which is how the null case shows
            // as absent.
            cells[reference] = withFormat(QStringLiteral("t:") + (preserved ? text : text.trimmed()), format);
        }
    }
    return cells;
}

// Column c takes source index c, title 列 followed by c + 1, and 12 as its third member.
QVector<ExportColumn> numberedColumns(int count)
{
    QVector<ExportColumn> columns;
    for (int c = 0; c < count; ++c)
        columns.append({c, QStringLiteral("列%1").arg(c + 1), 12});
    return columns;
}

} // namespace

// A workbook written row by row: a package a spreadsheet opens, typed cells
// under bold titles, and rows beyond a sheet's size on further sheets.
class XlsxWorkbookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsAreWrittenByKind_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("cell");
        QTest::newRow("whole number") << QVariant(7) << "n:7";
        QTest::newRow("fraction") << QVariant(120.5) << "n:120.5";
        // The sum is not exactly 0.3, so the shortest text that reads back to the same double
        // carries all seventeen digits.
        QTest::newRow("shortest exact form") << QVariant(0.1 + 0.2) << "n:0.30000000000000004";
        // The exponent is written with at least two digits.
        QTest::newRow("small") << QVariant(1.5e-9) << "n:1.5e-09";
        QTest::newRow("large whole number") << QVariant(qlonglong(123456789012345)) << "n:123456789012345";
        QTest::newRow("negative") << QVariant(-0.25) << "n:-0.25";
        // A number a cell cannot hold falls back to its text form.
        QTest::newRow("infinity, which no cell holds") << QVariant(qInf()) << "t:inf";
        // No cell at all is expected, which the test tells apart from an empty text.
        QTest::newRow("null") << QVariant() << "";
        // The spreadsheet's day 1 is 1900-01-01; it takes 1900 for a leap
        // year, so that 1900-03-01 is day 61.
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "n:45356 yyyy-mm-dd";
        // A moment at midnight is written like a date, with the date-only format.
        QTest::newRow("moment at midnight") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                                            << "n:45356 yyyy-mm-dd";
        // The time adds 6:00:30 as a day fraction, 21630 / 86400 = 0.250347222…, on top of day
        // 45293, which is 63 days before 2024-03-05.
        QTest::newRow("moment with a time of day") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(6, 0, 30)))
                                                   << "n:45293.25034722222 yyyy-mm-dd hh:mm:ss";
        // These three rows pin the day count around the nonexistent 1900-02-29: 59 and then 61,
        // with 60 skipped.
        QTest::newRow("first day counted") << QVariant(QDate(1900, 1, 1)) << "n:1 yyyy-mm-dd";
        QTest::newRow("last day of February 1900") << QVariant(QDate(1900, 2, 28)) << "n:59 yyyy-mm-dd";
        QTest::newRow("first day of March 1900") << QVariant(QDate(1900, 3, 1)) << "n:61 yyyy-mm-dd";
        // Days before the count starts are written as ISO text, and a moment before 1900 loses its
        // time of day.
        QTest::newRow("date before 1900") << QVariant(QDate(1899, 12, 31)) << "t:1899-12-31";
        QTest::newRow("moment before 1900") << QVariant(QDateTime(QDate(1899, 6, 1), QTime(10, 0)))
                                            << "t:1899-06-01";
        QTest::newRow("text") << QVariant(QStringLiteral("白布")) << "t:白布";
        // Markup characters must come back unchanged, which shows the writer escapes them.
        QTest::newRow("markup characters") << QVariant(QStringLiteral("a & b <c> \"d\" ]]>")) << "t:a & b <c> \"d\" ]]>";
        // The literal is split so that the hex escapes stop before b and c. The characters 0x01
        // and 0x1F are not allowed in XML 1.0 and are dropped.
        QTest::newRow("control characters left out, tab and line feed kept")
            << QVariant(QStringLiteral("a\x01" "b\x1f" "c\td\ne")) << "t:abc\td\ne";
        // Lone high and low surrogates, including one at the very end, are dropped while their
        // neighbours stay.
        QTest::newRow("unpaired surrogates left out") << QVariant(QString::fromUtf16(u"x\xD800y\xDC00z\xD83D")) << "t:xyz";
        // U+FFFE and U+FFFF are not allowed in XML and are dropped; the split literal stops the
        // escape from taking in b.
        QTest::newRow("noncharacters left out") << QVariant(QString::fromUtf16(u"a\xFFFE" "b\xFFFF")) << "t:ab";
        QTest::newRow("characters beyond the first plane") << QVariant(QString::fromUtf16(u"𠀀😀")) << "t:𠀀😀";
        // The leading space and trailing tab survive only if the writer marks the text
        // xml:space="preserve", since sheetCells trims otherwise.
        QTest::newRow("blanks at the ends kept") << QVariant(QStringLiteral(" 有空格\t")) << "t: 有空格\t";
        // 32767 UTF-16 units is the longest text a cell holds, so the text is cut there.
        QTest::newRow("long text cut") << QVariant(QString(40000, QLatin1Char('x')))
                                       << QStringLiteral("t:") + QString(32767, QLatin1Char('x'));
        // 32766 units plus a two-unit emoji make 32768; cutting at 32767 would split the pair, so
        // the whole emoji goes and 32766 remain.
        QTest::newRow("long text cut within a surrogate pair")
            << QVariant(QString(32766, QLatin1Char('x')) + QString::fromUtf16(u"😀"))
            << QStringLiteral("t:") + QString(32766, QLatin1Char('x'));
        // A truth value is not a number here and is written as its text.
        QTest::newRow("truth value as text") << QVariant(true) << "t:true";
    }

    // One column titled 值 and one row: A1 must be the bold title, and A2 the value under test.
    void cellsAreWrittenByKind()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, cell);
        const QString path = file("cell.xlsx");
        write(path, {{0, QStringLiteral("值"), 10}}, {{value}});
        const QMap<QString, QString> cells = sheetCells(path);
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("t:值 bold"));
        QCOMPARE(cells.value(QStringLiteral("A2")), cell);
        // The contains check separates an absent cell from one whose text is empty.
        QCOMPARE(cells.contains(QStringLiteral("A2")), !cell.isEmpty());
    }

    // A column's reference runs from A to Z, then AA to ZZ, then AAA on.
    void cellReferencesNameColumnAndRow()
    {
        // A to Z is 26 columns and AA to ZZ another 676, so column 703 is the first three-letter
        // reference, AAA.
        const int columns = 703;
        const QString path = file("wide.xlsx");
        write(path, numberedColumns(columns), {QVector<QVariant>(columns, 1), QVector<QVariant>(columns, 2)});
        const QMap<QString, QString> cells = sheetCells(path);
        // Every cell is present: one title row and two value rows across all 703 columns.
        QCOMPARE(cells.size(), 3 * columns);
        for (const char *reference : {"A1", "Z1", "AA1", "AZ1", "BA1", "ZZ1", "AAA1"})
            QVERIFY2(cells.value(QLatin1String(reference)).startsWith(QStringLiteral("t:列")), reference);
        QCOMPARE(cells.value(QStringLiteral("AAA1")), QStringLiteral("t:列703 bold"));
        // ZZ is column 702, so ZZ2 holds the first row's 1 and AAA3 the second row's 2.
        QCOMPARE(cells.value(QStringLiteral("ZZ2")), QStringLiteral("n:1"));
        QCOMPARE(cells.value(QStringLiteral("AAA3")), QStringLiteral("n:2"));
    }

    void rowsBeyondASheetContinueOnTheNext_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("sheets");
        // Three rows to a sheet: the titles and two rows.
        QTest::newRow("no rows") << 0 << QStringList{"名称|数"};
        QTest::newRow("a full sheet") << 2 << QStringList{"名称|数,一|1,二|2"};
        QTest::newRow("one row more") << 3 << QStringList{"名称|数,一|1,二|2", "名称|数,三|3"};
        QTest::newRow("three sheets") << 5 << QStringList{"名称|数,一|1,二|2", "名称|数,三|3,四|4", "名称|数,五|5"};
    }

    void rowsBeyondASheetContinueOnTheNext()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, sheets);
        const QStringList names{"一", "二", "三", "四", "五"};
        QVector<QVector<QVariant>> values;
        for (int r = 0; r < rows; ++r)
            values.append({names[r], r + 1});
        const QString path = file("sheets.xlsx");
        // A sheet size of 3 counts the title row, so each sheet holds two data rows.
        write(path, {{0, QStringLiteral("名称"), 10}, {1, QStringLiteral("数"), 6.3}}, values, 3);

        // unzip -tq checks every member's integrity and exits 0 only when the archive is sound.
        QCOMPARE(unzip({QStringLiteral("-tq"), path}).exitCode, 0);
        // These five parts must exist whatever the number of sheets; one worksheet part per sheet
        // is added below.
        QStringList parts{"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                          "xl/workbook.xml"};
        QStringList sheetNames;
        QStringList sheetParts;
        QStringList written;
        for (int s = 1; s <= sheets.size(); ++s) {
            parts << QStringLiteral("xl/worksheets/sheet%1.xml").arg(s);
            sheetNames << QStringLiteral("Sheet%1").arg(s);
            sheetParts << QStringLiteral("/xl/worksheets/sheet%1.xml").arg(s);
            written << rowsOf(sheetCells(path, s));
            const QByteArray sheet = part(path, parts.last());
            // Each sheet freezes its title row, with a single pane whose scrolling area starts at
            // A2.
            QCOMPARE(attributeValues(sheet, QLatin1String("pane"), QLatin1String("state")), QStringList{"frozen"});
            QCOMPARE(attributeValues(sheet, QLatin1String("pane"), QLatin1String("topLeftCell")), QStringList{"A2"});
            // The widths expected for the columns requested as 10 and 6.3.
            QCOMPARE(attributeValues(sheet, QLatin1String("col"), QLatin1String("width")),
                     (QStringList{"10.7109375", "7"}));
        }
        // unzip -Z1 lists member names one per line, so sorting both lists checks that no part is
        // missing or extra.
        QStringList listed =
            QString::fromUtf8(unzip({QStringLiteral("-Z1"), path}).output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        listed.sort();
        parts.sort();
        QCOMPARE(listed, parts);
        QCOMPARE(written, sheets);
        QCOMPARE(attributeValues(part(path, QStringLiteral("xl/workbook.xml")), QLatin1String("sheet"),
                                 QLatin1String("name")),
                 sheetNames);
        // unzip reads "[" as the start of a wildcard.
        const QStringList typed = attributeValues(part(path, QStringLiteral("[[]Content_Types].xml")),
                                                  QLatin1String("Override"), QLatin1String("PartName"));
        // Content type overrides must name every worksheet part in sheet order.
        QCOMPARE(typed.filter(QStringLiteral("/worksheets/")), sheetParts);
        const QStringList targets = attributeValues(part(path, QStringLiteral("xl/_rels/workbook.xml.rels")),
                                                    QLatin1String("Relationship"), QLatin1String("Target"));
        // Relationship targets are relative to xl/, hence the stripped prefix. replaceInStrings
        // changes sheetParts in place, so this comparison must come after the one above.
        QCOMPARE(targets.filter(QStringLiteral("worksheets/")), sheetParts.replaceInStrings(QStringLiteral("/xl/"), QString()));
    }

    void failedWriteRaisesAppError()
    {
        // Every write to /dev/full fails with no space left, so the error comes from the device
        // and not from the test's own setup.
        QFile full(QStringLiteral("/dev/full"));
        // Unbuffered stops QFile's buffer from holding data back, so each write reaches the
        // device.
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        XlsxWorkbook workbook(full, numberedColumns(1));
        try {
            workbook.writeRow({1});
            workbook.finish();
            // Reached only if neither writeRow nor finish threw.
            QFAIL("a full device took the workbook");
        } catch (const AppError &e) {
            // The message must start with the path that failed; the system's reason follows the
            // colon.
            QVERIFY2(e.message().startsWith(QStringLiteral("无法写入文件 /dev/full：")), qPrintable(e.message()));
        }
    }

private:
    // Files live in m_folder, which is removed together with the test object.
    QString file(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    static void write(const QString &path, const QVector<ExportColumn> &columns,
                      const QVector<QVector<QVariant>> &rows, qint64 sheetRows = XlsxWorkbook::SheetRows)
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        XlsxWorkbook workbook(out, columns, sheetRows);
        for (const QVector<QVariant> &row : rows)
            workbook.writeRow(row);
        workbook.finish();
    }

    // A sheet's rows, "," between them, of two columns "|"-separated, by
    // their texts and numbers alone.
    static QString rowsOf(const QMap<QString, QString> &cells)
    {
        QStringList rows;
        // Stops at the first row without an A cell, so every row must have its first column
        // filled.
        for (int r = 1; cells.contains(QStringLiteral("A%1").arg(r)); ++r) {
            QStringList row;
            for (const char *column : {"A", "B"})
                row << cells.value(QLatin1String(column) + QString::number(r)).section(QLatin1Char(' '), 0, 0).mid(2);
            rows << row.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char(','));
    }

    // Created once for the test object and shared by every slot, so each file name is rewritten in
    // each data row.
    QTemporaryDir m_folder;
};

QTEST_MAIN(XlsxWorkbookTest)
#include "tst_xlsxworkbook.moc"
