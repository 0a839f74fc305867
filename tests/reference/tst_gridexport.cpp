/*
 * Checks that GridExport writes a model's rows to xlsx and csv files as the model presents them:
 * its row order, its filter and the chosen columns in the chosen order, with the column titles as
 * the first row. Each test starts from a database whose youseyan table holds three inspection
 * rows. Xlsx output is read back by running unzip on the first worksheet and reducing its XML to
 * one "|"-joined line per row; csv output must start with a UTF-8 byte-order mark. Further tests
 * cancel an export through its progress callback and point it at a missing folder, which must
 * throw AppError.
 */
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "reference/GridExport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using reference::ExportColumn;
using reference::GridExport;
using reference::SheetFormat;

// Registers the format enum so it can serve as a QTest data column.
Q_DECLARE_METATYPE(reference::SheetFormat)

namespace {

// The model's columns 0 to 3, whose titles the data rows expect as 品名, 颜色, 验收数量 and 送货日期.
const QVector<db::GridColumn> InspectionColumns{{QStringLiteral("pname")}, {QStringLiteral("color")},
                                                {QStringLiteral("yanshu")}, {QStringLiteral("date")}};

// The model's columns in the given order, titled as the model titles them.
QVector<ExportColumn> columnsOf(const QAbstractItemModel &model, const QVector<int> &sections)
{
    // Every column gets width 12; the order of sections is kept, which is how a test moves
    // columns.
    QVector<ExportColumn> columns;
    for (int s : sections)
        columns.append({s, model.headerData(s, Qt::Horizontal).toString(), 12});
    return columns;
}

// Turns the letters of a cell reference into a zero-based column: "C7" gives 3 − 1 = 2, "AB3"
// gives 1 × 26 + 2 = 28, then 27. Reading stops at the first non-letter, where the row number
// begins.
int columnOfCell(const QString &reference)
{
    int column = 0;
    for (QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return column - 1;
}

// The first sheet of a workbook, a line per row, its cells "|"-separated as
// t:text (a text), n:number (a number) or d:serial (a number shown as a date).
QStringList sheetRows(const QString &path)
{
    QProcess unzip;
    // unzip -p writes the worksheet to standard output instead of extracting files.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {QStringLiteral("unreadable")};
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    QStringList rows;
    QStringList cells;
    QString kind;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            cells.clear();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            rows << cells.join(QLatin1Char('|'));
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const auto a = xml.attributes();
            column = columnOfCell(a.value(QLatin1String("r")).toString());
            // Inline strings are text; any other cell carrying a style index is taken as a date,
            // so the check relies on dates being the only styled cells.
            kind = a.value(QLatin1String("t")) == QLatin1String("inlineStr") ? QStringLiteral("t")
                 : a.hasAttribute(QLatin1String("s"))                      ? QStringLiteral("d")
                                                                            : QStringLiteral("n");
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            // Cells the writer omitted are padded as empty strings, so a row whose first cell is
            // missing reads "|t:白布".
            while (cells.size() <= column)
                cells << QString();
            // Reads either a value element or the text inside an inline string.
            cells[column] = kind + QLatin1Char(':') + xml.readElementText();
        }
    }
    return rows;
}

QString csvText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QByteArray bytes = file.readAll();
    // A file without the mark yields its own message instead of its text.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("no byte-order mark");
    return QString::fromUtf8(bytes.mid(3));
}

} // namespace

// A grid's rows written to a spreadsheet file: the rows it shows in its order,
// typed cells under the titles, and nothing left behind by a cancelled export.
class GridExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        db::TableDataSet inspections(m_db.connection(), QStringLiteral("youseyan"));
        inspections.open();
        // memo, f_name, pname, color, scale, jianshu, yanshu, chouscale, chouresult, date
        inspections.append({{}, {}, QStringLiteral("白布"), QStringLiteral("红, \"亮\""), {}, 3, 120.5, {}, {},
                            QDate(2024, 3, 5).startOfDay()});
        inspections.append({{}, {}, QStringLiteral("黑布"), QStringLiteral("蓝"), {}, 1, 7, {}, {},
                            QDate(2024, 1, 2).startOfDay()});
        inspections.append({{}, {}, QStringLiteral("白布"), QStringLiteral("绿"), {}, 2});
    }

    void tableGridWritesShownRows_data()
    {
        // With jianshu descending the rows come as 3, 2, 1; the row without 验收数量 or date ends its
        // xlsx line after 绿 but keeps ",," in csv, and the csv value with a comma is quoted with
        // its inner quotes doubled.
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QVector<int>>("sections");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("csv");
        // 2024-03-05 and 2024-01-02 are the spreadsheet's days 45356 and 45293.
        QTest::newRow("every row, by pieces descending")
            << false << QVector<int>{0, 1, 2, 3}
            << QStringList{"t:品名|t:颜色|t:验收数量|t:送货日期", "t:白布|t:红, \"亮\"|n:120.5|d:45356",
                           "t:白布|t:绿", "t:黑布|t:蓝|n:7|d:45293"}
            << "品名,颜色,验收数量,送货日期\r\n白布,\"红, \"\"亮\"\"\",120.5,2024-03-05\r\n白布,绿,,\r\n"
               "黑布,蓝,7,2024-01-02\r\n";
        // The pname filter takes effect only here, leaving the two 白布 rows.
        QTest::newRow("filtered to one item") << true << QVector<int>{0, 1, 2, 3}
            << QStringList{"t:品名|t:颜色|t:验收数量|t:送货日期", "t:白布|t:红, \"亮\"|n:120.5|d:45356", "t:白布|t:绿"}
            << "品名,颜色,验收数量,送货日期\r\n白布,\"红, \"\"亮\"\"\",120.5,2024-03-05\r\n白布,绿,,\r\n";
        // Sections {3, 0} write the date first, so a row without a date starts with an empty cell.
        QTest::newRow("columns moved and left out")
            << false << QVector<int>{3, 0}
            << QStringList{"t:送货日期|t:品名", "d:45356|t:白布", "|t:白布", "d:45293|t:黑布"}
            << "送货日期,品名\r\n2024-03-05,白布\r\n,白布\r\n2024-01-02,黑布\r\n";
    }

    void tableGridWritesShownRows()
    {
        QFETCH(bool, filtered);
        QFETCH(QVector<int>, sections);
        QFETCH(QStringList, sheet);
        QFETCH(QString, csv);
        db::TableDataSet inspections(m_db.connection(), QStringLiteral("youseyan"));
        inspections.setOrder({{QStringLiteral("jianshu"), true}});
        inspections.setFilter(db::RowFilter::equals(QStringLiteral("pname"), QStringLiteral("白布")));
        // The filter is set in every case; setFiltered decides whether it applies.
        inspections.setFiltered(filtered);
        inspections.open();
        db::DataSetModel model(inspections, InspectionColumns);
        const GridExport exporter(model, columnsOf(model, sections));
        // expectedRows counts data rows only, one fewer than the sheet's lines because of the
        // title row.
        QCOMPARE(exporter.expectedRows(), qint64(sheet.size() - 1));

        QVERIFY(exporter.write(file("shown.xlsx"), SheetFormat::Xlsx, everyRow));
        QCOMPARE(sheetRows(file("shown.xlsx")), sheet);
        // The same exporter writes both formats from the same model.
        QVERIFY(exporter.write(file("shown.csv"), SheetFormat::Csv, everyRow));
        QCOMPARE(csvText(file("shown.csv")), csv);
    }

    // A statement's grid is read again, in the order the grid shows, also
    // after a click on a title sorted it.
    void queryGridWritesItsResult()
    {
        db::QueryModel model(m_db.connection());
        db::Query query(m_db.connection());
        // Titles come from the column aliases, and jianshu stays numeric, so its cells read n:.
        query.setText(QStringLiteral("select pname 品名, jianshu 件数 from youseyan where pname = :Q1 order by jianshu"));
        query.setParam(QStringLiteral("Q1"), QStringLiteral("白布"));
        model.open(query);
        const GridExport exporter(model, columnsOf(model, {0, 1}));
        QVERIFY(exporter.write(file("query.xlsx"), SheetFormat::Xlsx, everyRow));
        QCOMPARE(sheetRows(file("query.xlsx")), (QStringList{"t:品名|t:件数", "t:白布|n:2", "t:白布|n:3"}));

        // Sorting after the exporter was built still changes the written order to 3, 2, so rows
        // are read from the model at write time.
        model.sort(1, Qt::DescendingOrder);
        QVERIFY(exporter.write(file("query.csv"), SheetFormat::Csv, everyRow));
        QCOMPARE(csvText(file("query.csv")), QStringLiteral("品名,件数\r\n白布,3\r\n白布,2\r\n"));
    }

    void cancelledExportLeavesNoFile_data()
    {
        QTest::addColumn<SheetFormat>("format");
        QTest::newRow("xlsx") << SheetFormat::Xlsx;
        QTest::newRow("csv") << SheetFormat::Csv;
    }

    void cancelledExportLeavesNoFile()
    {
        QFETCH(SheetFormat, format);
        // 2500 generated rows plus the three from init make 2503, so a callback that stops the
        // export must see a count between 0 and 2503.
        m_db.connection().run(QStringLiteral("insert into youseyan (pname, jianshu) "
                                             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500) "
                                             "select '布' || i, i from n"));
        db::TableDataSet inspections(m_db.connection(), QStringLiteral("youseyan"));
        inspections.open();
        db::DataSetModel model(inspections, InspectionColumns);
        const GridExport exporter(model, columnsOf(model, {0, 1, 2, 3}));
        QTemporaryDir folder;
        const QString fresh = folder.filePath(QStringLiteral("fresh"));
        qint64 reported = 0;
        // The callback gets the number of rows written so far and stops the export by returning
        // false, and write then returns false.
        QVERIFY(!exporter.write(fresh, format, [&](qint64 written) {
            reported = written;
            return false;
        }));
        // Shows the callback ran with a positive count and the export stopped before every row was
        // written.
        QVERIFY(reported > 0 && reported < 2503);
        // A cancelled export to a new path leaves no file.
        QVERIFY(!QFile::exists(fresh));

        const QString earlier = folder.filePath(QStringLiteral("earlier"));
        QFile old(earlier);
        // A file that already exists, holding "kept".
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("kept") == 4);
        old.close();
        QVERIFY(!exporter.write(earlier, format, [](qint64) { return false; }));
        // Listing hidden files too shows nothing else was left in the folder, and the old file
        // keeps its four bytes.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier"});
        QFile kept(earlier);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    void unwritableFolderIsRefused()
    {
        db::TableDataSet inspections(m_db.connection(), QStringLiteral("youseyan"));
        inspections.open();
        db::DataSetModel model(inspections, InspectionColumns);
        const GridExport exporter(model, columnsOf(model, {0}));
        // A path inside a missing folder makes write throw AppError for both formats instead of
        // returning false.
        const QString nowhere = m_folder.filePath(QStringLiteral("no such folder/out"));
        QVERIFY_THROWS_EXCEPTION(AppError, exporter.write(nowhere + ".xlsx", SheetFormat::Xlsx, everyRow));
        QVERIFY_THROWS_EXCEPTION(AppError, exporter.write(nowhere + ".csv", SheetFormat::Csv, everyRow));
    }

private:
    // Progress callback that lets every export run to the end.
    static bool everyRow(qint64) { return true; }
    // Paths inside m_folder, one temporary folder created with the test object and shared by every
    // test.
    QString file(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    TestDatabase m_db;
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_folder;
};

QTEST_MAIN(GridExportTest)
#include "tst_gridexport.moc"
