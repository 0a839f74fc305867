/*
 * Tests CSV import and export of the whole schema against a reset database. Fixture folders are
 * written byte by byte, mostly GBK-encoded, with mixed separators, line ends and column-name case.
 * They are imported either into an empty database or by appending, and the report lists the tables
 * read, the files ignored and the refusals, each naming file, line and column. rows() reads chosen
 * columns back in rowid order and renders each value through comparable(), so checks are plain
 * strings; everyRow() does this for every table, comparing a database before export with the same
 * database after re-import.
 */
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/ColumnValue.h"
#include "db/CsvExport.h"
#include "db/CsvImport.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "purchasing/PurchaseOrderNumbers.h"
#include "shell/OperatorAccounts.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QtTest>

using db::CsvImport;

namespace {

// A file as the old server's export tools write it: in the Chinese code page.
QByteArray gbk(const QString &text)
{
    // GB18030 is a superset of GBK, so text in the GBK range encodes to the same bytes.
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// Prefixes the UTF-8 byte order mark, which the export's own header check below also expects.
QByteArray utf8WithMark(const QString &text)
{
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// A failing QVERIFY here returns from this helper only, so the calling test goes on after a failed
// open.
void writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each value as one text, whatever type the engine hands back: null as ∅,
// numbers in their shortest exact form, dates as the data layer stores them.
QString comparable(const db::Column &column, const QVariant &stored)
{
    if (stored.isNull())
        return QStringLiteral("∅");
    // Numbers are compared in their shortest round-trip double form, whether the engine returns an
    // integer, a double or text. For example, 0.1 + 0.2 gives 0.30000000000000004, and a stored
    // 1e3 gives 1000.
    if (column.isNumber())
        return QString::number(stored.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Date columns are re-rendered in the form used for date parameters. Anything else compares as
    // its text with padding included, so ten-character keys such as C001 come back with six
    // trailing spaces.
    const QVariant moment = db::ColumnValue::fromStored(column, stored);
    if (moment.typeId() == QMetaType::QDateTime)
        return db::ColumnValue::dateParameter(moment.toDateTime()).toString();
    return stored.toString();
}

// A folder with a few rows in several tables, as an old installation's export
// leaves them: GBK, comma and tab files, CR LF line ends, quoted commas and
// line breaks, dates written yyyy/M/d, column names in any case and some left out.
void writeFixture(const QString &folder)
{
    // Customer.CSV has upper-case file and column names, CR LF line ends, a quoted comma, doubled
    // quotes, a line break inside quotes, and empty values both quoted and unquoted.
    writeFile(folder, QStringLiteral("Customer.CSV"),
              gbk(QStringLiteral("ID,Name,address,TEL\r\n"
                                 "C001,临江鞋业,\"工业园区 8 号, 三楼\",0000-1\r\n"
                                 "C002,\"盈丰\"\"二厂\"\"\",\"仓库：\r\n北门\",\r\n"
                                 "C003,\"\",,\"\"\r\n")));
    // color.csv is tab-separated with LF line ends, and the memo of R01 is empty.
    writeFile(folder, QStringLiteral("color.csv"),
              gbk(QStringLiteral("color_id\tcolor_name\tcolor_memo\n"
                                 "R01\t大红\t\n"
                                 "B02\t藏青\t常用, 深色\n")));
    // youseyan.csv leaves out several columns, has a blank jianshu, and writes its dates both as
    // 2024/3/5 and as a full date-time.
    writeFile(folder, QStringLiteral("youseyan.csv"),
              gbk(QStringLiteral("memo\tf_name\tpname\tyanshu\tjianshu\tdate\tb1\n"
                                 "PO-7\t东莞布厂\t贴合布\t120.5\t3\t2024/3/5\t54''\n"
                                 "PO-7\t东莞布厂\t贴合布\t-0.25\t\t2024-03-06 08:30:00\t44''\n")));
    // yingshou.csv is UTF-8 with the byte order mark, and its amount uses exponent notation.
    writeFile(folder, QStringLiteral("yingshou.csv"),
              utf8WithMark(QStringLiteral("cname,date,bibie,yingshou,state\r\n"
                                          "临江鞋业,2024-12-31,RMB,1e3,未收款\r\n")));
}

} // namespace

// A whole database brought in from a folder of CSV files and written out to
// one: what is stored, what is refused with its place, and that nothing is
// stored unless every file passes.
class CsvTransferTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_db.reset(); }

    void aFixtureFolderIsImportedExactly()
    {
        QTemporaryDir folder;
        writeFixture(folder.path());
        // A .csv whose name is no table goes to otherFiles and does not stop the import.
        writeFile(folder.path(), QStringLiteral("readme.csv"), "not a table\n");
        const db::CsvImportReport report = CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::IntoEmpty);
        QVERIFY2(report.stored(), qPrintable(report.lines().join(QLatin1Char('\n'))));
        QCOMPARE(report.otherFiles, QStringList{QStringLiteral("readme.csv")});
        QStringList counts;
        for (const db::CsvTableCount &t : report.read)
            counts << QStringLiteral("%1=%2:%3").arg(t.table, t.file).arg(t.rows);
        QCOMPARE(counts, (QStringList{"color=color.csv:2", "customer=Customer.CSV:3", "youseyan=youseyan.csv:2",
                                      "yingshou=yingshou.csv:1"}));

        // An unquoted empty value is stored as null and a quoted one as empty text, so C003's name
        // is empty while its address is ∅. Columns absent from the file, like fax, are null.
        QCOMPARE(rows(QStringLiteral("customer"), QStringLiteral("id, name, address, tel, fax")),
                 (QStringList{"C001      |临江鞋业|工业园区 8 号, 三楼|0000-1|∅",
                              "C002      |盈丰\"二厂\"|仓库：\r\n北门|∅|∅",
                              "C003      ||∅||∅"}));
        QCOMPARE(rows(QStringLiteral("color"), QStringLiteral("color_id, color_name, color_memo")),
                 (QStringList{"R01       |大红|∅", "B02       |藏青|常用, 深色"}));
        // Dates become yyyy-MM-dd, with the time kept when one is given; f_name is not among the
        // columns compared.
        QCOMPARE(rows(QStringLiteral("youseyan"), QStringLiteral("memo, pname, yanshu, jianshu, date, b1, color")),
                 (QStringList{"PO-7|贴合布|120.5|3|2024-03-05|54''|∅", "PO-7|贴合布|-0.25|∅|2024-03-06 08:30:00|44''|∅"}));
        QCOMPARE(rows(QStringLiteral("yingshou"), QStringLiteral("cname, date, bibie, yingshou, state")),
                 (QStringList{"临江鞋业|2024-12-31|RMB       |1000|未收款"}));
        // Without an inc file the counters stay as a new database has them.
        QCOMPARE(rows(QStringLiteral("inc"), QStringLiteral("id, linid, sa")), (QStringList{"1|1|∅", "2|1|∅"}));
    }

    // The GBK bytes themselves, not only what Qt encodes: 鞋 is D0 AC, 材 B2 C4.
    void gbkBytesAreReadAsGbk()
    {
        QTemporaryDir folder;
        writeFile(folder.path(), QStringLiteral("section.csv"), "section_id,section_name\nS1,\xD0\xAC\xB2\xC4\n");
        QVERIFY(CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::IntoEmpty).stored());
        QCOMPARE(rows(QStringLiteral("section"), QStringLiteral("section_name")), QStringList{QStringLiteral("鞋材")});
    }

    void exportThenImportGivesIdenticalRows()
    {
        QTemporaryDir source;
        writeFixture(source.path());
        QVERIFY(CsvImport(m_db.connection(), source.path()).run(CsvImport::Mode::IntoEmpty).stored());
        // Values whose text forms are easily lost: a sum with 17 digits, a
        // tiny and a large number, an empty text beside a null one, quotes,
        // separators and line breaks, a date with its time, an account.
        m_db.connection().run(QStringLiteral("insert into youseyan (memo, pname, yanshu, jianshu, dingnumber, chouscale, chouresult, date) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("a\"b,c\td\ne"), QString(QLatin1String("")), 0.1 + 0.2, 1e-7, 999999999999.5,
                               QStringLiteral(" 前后有空格 "), QVariant(QMetaType::fromType<QString>()),
                               QStringLiteral("2024-02-29 23:59:59")});
        // A counter moved off its default and an operator account row, so both kinds of inc row
        // must survive the round trip.
        m_db.connection().run(QStringLiteral("update inc set linid = '57' where id = '1'"));
        m_db.connection().run(QStringLiteral("insert into inc (id, linid, sa) values ('张三', 'secret', 'sa')"));
        const QStringList before = everyRow();

        QTemporaryDir target;
        const QString folder = target.filePath(QStringLiteral("export"));
        const QVector<db::CsvTableCount> written = db::CsvExport(m_db.connection(), folder).run();
        // The export reports one count for each table in the schema, whether or not the table
        // holds rows.
        QCOMPARE(written.size(), db::Schema::tables().size());
        QFile customers(QDir(folder).filePath(QStringLiteral("customer.csv")));
        QVERIFY(customers.open(QIODevice::ReadOnly));
        // The file starts with the byte order mark, followed by the lower-case column names and CR
        // LF.
        QCOMPARE(customers.readLine(), QByteArray("\xEF\xBB\xBFid,name,firstname,address,people,tel,fax,email,manager,memo\r\n"));

        // Reset so that the re-import goes into an empty database. Every column of every table
        // must then read back exactly as before.
        m_db.reset();
        const db::CsvImportReport report = CsvImport(m_db.connection(), folder).run(CsvImport::Mode::IntoEmpty);
        QVERIFY2(report.stored(), qPrintable(report.lines().join(QLatin1Char('\n'))));
        QCOMPARE(everyRow(), before);
    }

    void exportRefusesAFolderThatHoldsATableFile()
    {
        QTemporaryDir folder;
        // A file already named for a table makes the export refuse the folder, and the existing
        // file is left as the only one.
        writeFile(folder.path(), QStringLiteral("inc.csv"), "kept");
        QVERIFY_THROWS_EXCEPTION(AppError, db::CsvExport(m_db.connection(), folder.path()).run());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("inc.csv")});
    }

    void badFilesAreListedAndNothingIsStored_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("refusals");

        // C1's 50 bytes fit exactly, while C2's added x makes 51 and is refused. Refusals count
        // lines from 1 at the header.
        const QString wide = QString(25, QChar(0x6750));   // 25 times 材: 50 GBK bytes
        QTest::newRow("text one byte over its width")
            << "customer.csv" << gbk("id,name\nC1," + wide + "\nC2," + wide + "x\n")
            << QStringList{"customer.csv 第 3 行，name 列：“" + wide + "x”有 51 个字节（GBK），超出了这一列的宽度 50 个字节"};
        // pname's width is reported in characters: 51 plain letters, one more than its 50.
        QTest::newRow("wide text one character over")
            << "youseyan.csv" << gbk("pname\n" + QString(51, QLatin1Char('a')) + "\n")
            << QStringList{"youseyan.csv 第 2 行，pname 列：“" + QString(51, QLatin1Char('a')) + "”有 51 个字符，超出了这一列的宽度 50 个字符"};
        // A trailing letter, a grouping comma and full-width digits are each refused as numbers,
        // while the fixture's exponent form 1e3 is accepted.
        QTest::newRow("number with a letter")
            << "youseyan.csv" << QByteArray("pname,yanshu\nA,12a\n")
            << QStringList{"youseyan.csv 第 2 行，yanshu 列：“验收数量”列的值“12a”不是有效的数字"};
        QTest::newRow("thousands separator")
            << "youseyan.csv" << QByteArray("pname,yanshu\nA,\"1,234\"\n")
            << QStringList{"youseyan.csv 第 2 行，yanshu 列：“验收数量”列的值“1,234”不是有效的数字"};
        QTest::newRow("full-width digits")
            << "youseyan.csv" << gbk(QStringLiteral("pname,yanshu\nA,１２\n"))
            << QStringList{"youseyan.csv 第 2 行，yanshu 列：“验收数量”列的值“１２”不是有效的数字"};
        // Month 13 fails the date check, and the message names the column by its label.
        QTest::newRow("not a date")
            << "youseyan.csv" << QByteArray("pname,date\nA,2024-13-01\n")
            << QStringList{"youseyan.csv 第 2 行，date 列：“送货日期”列的值“2024-13-01”不是有效的日期"};
        QTest::newRow("unknown column")
            << "customer.csv" << QByteArray("id,nickname\nC1,x\n")
            << QStringList{"customer.csv 第 1 行，nickname 列：表 customer 没有这一列"};
        // Column names are matched without regard to case, so NAME and name collide and the second
        // one is reported.
        QTest::newRow("column named twice")
            << "customer.csv" << QByteArray("id,NAME,name\nC1,x,y\n")
            << QStringList{"customer.csv 第 1 行，name 列：第一行中这一列出现了不止一次"};
        QTest::newRow("neither UTF-8 nor GBK")
            << "customer.csv" << QByteArray("id,name\nC1,ok\nC2,\xFF\xFE\n")
            << QStringList{"customer.csv 第 3 行：这一行既不是 UTF-8 也不是 GBK 编码的文字"};
        // With the mark present, the GBK bytes after it are not read as GBK, so the first data
        // line is refused.
        QTest::newRow("UTF-8 mark over GBK bytes")
            << "customer.csv" << "\xEF\xBB\xBF" + gbk(QStringLiteral("id,name\nC1,鞋材\n"))
            << QStringList{"customer.csv 第 2 行：这一行既不是 UTF-8 也不是 GBK 编码的文字"};
        QTest::newRow("duplicate key, padding aside")
            << "customer.csv" << QByteArray("id,name\nC1,a\nC2,b\nC1 ,c\n")
            << QStringList{"customer.csv 第 4 行，id 列：键值“C1”与第 2 行重复"};
        QTest::newRow("empty key")
            << "customer.csv" << QByteArray("id,name\n,a\n")
            << QStringList{"customer.csv 第 2 行，id 列：键值为空"};
        // inc is checked like any other table, keyed by id.
        QTest::newRow("two operator accounts of one name")
            << "inc.csv" << QByteArray("id,linid,sa\nwang,a,sa\nwang,b,sa\n")
            << QStringList{"inc.csv 第 3 行，id 列：键值“wang”与第 2 行重复"};
        QTest::newRow("values missing from a line")
            << "customer.csv" << QByteArray("id,name,tel\nC1,a\n")
            << QStringList{"customer.csv 第 2 行：这一行有 2 个值，第一行有 3 个列名"};
        QTest::newRow("a quote never closed")
            << "customer.csv" << QByteArray("id,name\nC1,\"a\nC2,b\n")
            << QStringList{"customer.csv 第 2 行：第 2 行开始的引号直到文件末尾也没有结束"};
        QTest::newRow("every refused value, each in its place")
            << "youseyan.csv" << QByteArray("pname,yanshu,date\nA,x,2024-1-1\nB,1,yesterday\n\nC,2,2024/2/30\n")
            << QStringList{"youseyan.csv 第 2 行，yanshu 列：“验收数量”列的值“x”不是有效的数字",
                           "youseyan.csv 第 3 行，date 列：“送货日期”列的值“yesterday”不是有效的日期",
                           "youseyan.csv 第 5 行，date 列：“送货日期”列的值“2024/2/30”不是有效的日期"};
    }

    void badFilesAreListedAndNothingIsStored()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, refusals);
        QTemporaryDir folder;
        writeFixture(folder.path());
        // Customer.CSV is always removed: left beside a customer.csv case, it would make two files
        // of one table, which stops the import with a folder error instead of refusals.
        QFile::remove(QDir(folder.path()).filePath(file));
        QFile::remove(QDir(folder.path()).filePath(QStringLiteral("Customer.CSV")));
        writeFile(folder.path(), file, bytes);
        const db::CsvImportReport report = CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::IntoEmpty);
        // With any refusal, nothing is stored from any file, the inc counters stay at their
        // defaults, and the report's text ends with the last refusal.
        QVERIFY(!report.stored());
        QStringList listed;
        for (const db::CsvRefusal &r : report.refusals)
            listed << r.text();
        QCOMPARE(listed, refusals);
        QVERIFY(report.lines().last().endsWith(refusals.last()));
        QCOMPARE(storedRowCount(), 0);
        QCOMPARE(rows(QStringLiteral("inc"), QStringLiteral("id, linid, sa")), (QStringList{"1|1|∅", "2|1|∅"}));
    }

    // The counters come with the old installation's inc rows: the next
    // printed purchase order goes on from its number.
    void theImportedCountersNumberTheNextDocuments()
    {
        QTemporaryDir folder;
        // The imported counter 2 starts at 120, and its empty sa becomes null. Counter 1, absent
        // from the file, is added with its default after the imported rows.
        writeFile(folder.path(), QStringLiteral("inc.csv"), gbk(QStringLiteral("id,linid,sa\n2,120,\n张三,secret,sa\n")));
        QVERIFY(CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::IntoEmpty).stored());
        db::DocumentCounter orders = purchasing::purchaseOrderNumbers(m_db.connection());
        // take hands out the stored number and stores the next one, 121.
        QCOMPARE(orders.take(), QStringLiteral("120"));
        QCOMPARE(m_db.scalar(QStringLiteral("select linid from inc where id = '2'")).toString(), QStringLiteral("121"));
        // The counter the file lacks is there as a new database has it.
        QCOMPARE(rows(QStringLiteral("inc"), QStringLiteral("id, linid, sa")),
                 (QStringList{"2|121|∅", "张三|secret|sa", "1|1|∅"}));
        // The plain-text password signs in and is then kept as a hash.
        QVERIFY(shell::OperatorAccounts(m_db.connection()).signIn(QStringLiteral("张三"), QStringLiteral("secret")));
        QVERIFY(m_db.scalar(QStringLiteral("select linid from inc where id = '张三'")).toString() != QLatin1String("secret"));
    }

    void aDatabaseWithRowsIsRefusedUnlessAppending()
    {
        // A customer row already present makes an IntoEmpty import fail outright, naming the
        // table, and leaves that row as the only one.
        m_db.connection().run(QStringLiteral("insert into customer (id, name) values ('C001', '老客户')"));
        QTemporaryDir folder;
        writeFixture(folder.path());
        try {
            CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::IntoEmpty);
            QFAIL("the import went into a database with rows");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("已有数据（表 customer）")), qPrintable(e.message()));
        }
        QCOMPARE(storedRowCount(), 1);

        // Appending, the key that is stored already is refused like any other value.
        db::CsvImportReport report = CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::Append);
        QCOMPARE(report.refusals.size(), 1);
        QCOMPARE(report.refusals[0].text(), QStringLiteral("Customer.CSV 第 2 行，id 列：键值“C001”已在数据库中"));
        QCOMPARE(storedRowCount(), 1);

        // With the stored key renamed, C001 no longer clashes and all fixture rows go in: 3
        // customers, 2 colours, 2 youseyan and 1 yingshou, plus the existing row, for 9.
        m_db.connection().run(QStringLiteral("update customer set id = 'C000'"));
        report = CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::Append);
        QVERIFY2(report.stored(), qPrintable(report.lines().join(QLatin1Char('\n'))));
        QCOMPARE(storedRowCount(), 1 + 3 + 2 + 2 + 1);
    }

    // Rows that pass every check of the import and are still refused by the
    // database (here by an index the schema lacks, met as the rows go in or
    // as the index is built after them) stop the import with the database's
    // reason; nothing is stored, and the index stays.
    void rowsTheDatabaseRefusesStopTheImport_data()
    {
        QTest::addColumn<CsvImport::Mode>("mode");
        QTest::newRow("into an empty database") << CsvImport::Mode::IntoEmpty;
        QTest::newRow("appending") << CsvImport::Mode::Append;
    }

    void rowsTheDatabaseRefusesStopTheImport()
    {
        QFETCH(CsvImport::Mode, mode);
        // A unique index on color_name makes the second red row a duplicate only for the database,
        // since the import's own checks cover keys, not this index.
        m_db.connection().run(QStringLiteral("create unique index color_one_name on color (color_name)"));
        QTemporaryDir folder;
        writeFile(folder.path(), QStringLiteral("color.csv"), "color_id,color_name\nR1,red\nR2,red\n");
        try {
            CsvImport(m_db.connection(), folder.path()).run(mode);
            QFAIL("the database stored rows that its index refuses");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("数据库中已有相同键值的记录")), qPrintable(e.message()));
        }
        QCOMPARE(storedRowCount(), 0);
        // The failed import leaves the index in place, so the test drops it itself.
        m_db.connection().run(QStringLiteral("drop index color_one_name"));
    }

    void folderErrorsStopTheImport_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        // notes.csv names no table and color.txt lacks the .csv suffix, so the first folder has no
        // table file. color.csv and COLOR.csv differ only in case, so both map to color.
        QTest::newRow("no table's file") << QStringList{"notes.csv", "color.txt"} << "中没有任何表的 CSV 文件";
        QTest::newRow("two files of one table") << QStringList{"color.csv", "COLOR.csv"} << "都是表 color 的文件";
    }

    void folderErrorsStopTheImport()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        QTemporaryDir folder;
        for (const QString &name : files)
            writeFile(folder.path(), name, "color_id\nR1\n");
        try {
            CsvImport(m_db.connection(), folder.path()).run(CsvImport::Mode::IntoEmpty);
            QFAIL("the folder was accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(storedRowCount(), 0);
    }

private:
    // Column names are split on ", " and quoted through the dialect, so callers must use exactly
    // that separator. Each row is joined with | in the order the columns were named.
    QStringList rows(const QString &table, const QString &columns)
    {
        const db::Table &t = db::Schema::table(table);
        const QStringList names = columns.split(QStringLiteral(", "));
        QStringList quoted;
        for (const QString &name : names)
            quoted << db::SqlDialect::quoted(name);
        QSqlQuery query = m_db.connection().run(
            QStringLiteral("select %1 from %2 order by rowid").arg(quoted.join(QStringLiteral(", ")), db::SqlDialect::quoted(table)));
        QStringList result;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < names.size(); ++i)
                values << comparable(t.column(names[i]), query.value(i));
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    // Prefixes each row with its table name, so a difference points to the table it lies in.
    QStringList everyRow()
    {
        QStringList all;
        for (const db::Table &t : db::Schema::tables()) {
            QStringList names;
            for (const db::Column &c : t.columns)
                names << c.name;
            for (const QString &row : rows(t.name, names.join(QStringLiteral(", "))))
                all << t.name + QLatin1Char(':') + row;
        }
        return all;
    }

    // The rows of every table but the counters of inc.
    int storedRowCount()
    {
        // Subtracts the counter rows with id 1 and 2 that a reset database holds, so an empty
        // database counts 0. An imported inc row with one of these ids is subtracted too.
        int count = 0;
        for (const db::Table &t : db::Schema::tables())
            count += m_db.scalar(QStringLiteral("select count(*) from %1").arg(db::SqlDialect::quoted(t.name))).toInt();
        return count - m_db.scalar(QStringLiteral("select count(*) from inc where id in ('1', '2')")).toInt();
    }

    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(CsvTransferTest)
#include "tst_csvtransfer.moc"
