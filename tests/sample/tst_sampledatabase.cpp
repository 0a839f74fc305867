/*
 * Builds one sample database file with SampleFactory for a fixed day, opens it once, and checks it
 * against the program's rules. The checks cover row counts, movement dates within the year up to
 * that day, stock equal to receipts less issues, gapless document numbers with their counters,
 * billing and settlement states, and the demo operator's sign-in. The helpers value and sums run
 * SQL through the shared connection m_db, so every check after initTestCase depends on that
 * connection having opened. A second file made on the same day is compared row by row through
 * contents. Every file lives in a temporary folder that is removed with the test object.
 */
#include "db/AppError.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "sample/SampleFactory.h"
#include "shell/OperatorAccounts.h"
#include "stock/MaterialFamily.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <numeric>

using sample::SampleFactory;

namespace {

// The day passed to every create call. The date checks below measure the sample's span against it,
// so changing it moves every bound they test.
const QDate Today(2026, 12, 13);

// Names a local database file by setting only the path; every other field of the URL keeps its
// default.
db::DatabaseUrl fileUrl(const QString &path)
{
    db::DatabaseUrl url;
    url.path = path;
    return url;
}

// Every row of every table, in stored order, as text; the accounts'
// passwords are left out, since each hash has a salt of its own.
QStringList contents(db::Connection &connection)
{
    // One entry per row, all tables together, so a missing, extra or reordered row anywhere shows
    // up as a difference between two lists.
    QStringList rows;
    // Tables are taken in the order Schema lists them, so two databases built from the same schema
    // yield their rows in the same sequence.
    for (const db::Table &table : db::Schema::tables()) {
        // Ordering by rowid follows insertion order, so comparing two lists also checks that both
        // samples wrote their rows in the same order.
        QSqlQuery query = connection.run(QStringLiteral("select * from %1 order by rowid").arg(table.name));
        while (query.next()) {
            QStringList values{table.name};
            // A row of inc counts as an account only when its sa column holds the text sa. Other
            // inc rows keep their linid in the comparison, since documentNumbersAreConsecutive
            // reads it as a counter.
            const bool account = table.name == QLatin1String("inc") && query.value(QStringLiteral("sa")).toString() == QLatin1String("sa");
            for (int c = 0; c < query.record().count(); ++c) {
                const QString field = query.record().fieldName(c);
                // The salt of the demo password and the change log's clock
                // are the only things that differ between two samples.
                const bool varies = (account && field == QLatin1String("linid"))
                    || (table.name == QLatin1String("oplog") && field == QLatin1String("logtime"));
                // A varying field still adds an empty entry, so column positions stay aligned
                // between the two samples.
                values << (varies ? QString() : query.value(c).toString());
            }
            // The table name leads the row and the values follow it, all joined with '|'.
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

} // namespace

// The sample factory: a database that keeps every rule of the program, made
// the same way twice on one day.
class SampleDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other test function. It makes sample.db and opens the connection that
    // value and sums share, so every later check reads this one file.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        SampleFactory::create(path("sample.db"), Today);
        m_db = std::make_unique<db::Connection>(fileUrl(path("sample.db")));
        m_db->open();
    }

    // A small file is written first, so the factory finds the path already taken. The test expects
    // AppError and then reads the file back, proving that it was neither truncated nor
    // overwritten.
    void anExistingFileIsRefusedAndKept()
    {
        QFile file(path("taken.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        QVERIFY_THROWS_EXCEPTION(AppError, SampleFactory::create(path("taken.db"), Today));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep"));
    }

    void theFileIsIntact()
    {
        // SQLite's integrity_check returns the single row "ok" for a sound file, and value reads
        // only that first row.
        QCOMPARE(value("pragma integrity_check").toString(), QStringLiteral("ok"));
    }

    // least and most bound a row count. Equal bounds demand an exact count, while the reference
    // and movement tables only need at least one row under a loose ceiling.
    void theFactoryHasItsRecords_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::newRow("customers") << "customer" << 30 << 30;
        QTest::newRow("suppliers") << "factory" << 15 << 15;
        QTest::newRow("customer orders") << "indent" << 200 << 200;
        QTest::newRow("purchase-order lines") << "procureform" << 400 << 400;
        for (const char *table : {"section", "ptype", "color", "width", "standard", "exchange", "payway", "cpriceform",
                                  "fpriceform", "youseyan", "fuliaoyan", "linliaoshen", "linliaoshenfu", "pandiancun",
                                  "pandiancunfuliao", "chuhuo", "chuhuodailiao", "yingshou", "yingfu"})
            QTest::newRow(table) << table << 1 << 100000;
    }
    void theFactoryHasItsRecords()
    {
        QFETCH(QString, table);
        QFETCH(int, least);
        QFETCH(int, most);
        // QVERIFY2 prints the actual count when it falls outside the bounds.
        const int rows = value(QStringLiteral("select count(*) from %1").arg(table)).toInt();
        QVERIFY2(rows >= least && rows <= most, qPrintable(QString::number(rows)));
    }

    void movementsLieInTheYearUpToToday_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *table : {"youseyan", "fuliaoyan", "linliaoshen", "linliaoshenfu", "procureform", "indent", "chuhuo", "yingshou"})
            QTest::newRow(table) << table;
    }
    void movementsLieInTheYearUpToToday()
    {
        QFETCH(QString, table);
        // procureform and indent keep their dates in d_date and i_date; every other listed table
        // uses a column named date.
        const QString column = table == QLatin1String("procureform") ? QStringLiteral("d_date")
                             : table == QLatin1String("indent")      ? QStringLiteral("i_date")
                                                                     : QStringLiteral("date");
        // min and max give the earliest and latest movement. left(10) keeps the yyyy-MM-dd part,
        // so a stored value that carries a time still compares as text against an ISO date.
        const QString first = value(QStringLiteral("select min(%1) from %2").arg(column, table)).toString().left(10);
        const QString last = value(QStringLiteral("select max(%1) from %2").arg(column, table)).toString().left(10);
        // ISO dates order correctly as strings. The span must therefore start no earlier than one
        // year before Today and end no later than Today.
        QVERIFY2(first >= Today.addYears(-1).toString(Qt::ISODate), qPrintable(first));
        QVERIFY2(last <= Today.toString(Qt::ISODate), qPrintable(last));
    }

    // Each item's stock rows hold exactly what its inspections brought in
    // less what its approved requisition lines took out.
    void everyItemsStockIsItsReceiptsLessItsIssues_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QString>("issues");
        for (const stock::Family family : {stock::Family::ColourFabric, stock::Family::AuxiliaryMaterial}) {
            const stock::FamilyTables &t = stock::tablesOf(family);
            QTest::newRow(qPrintable(t.stock)) << t.stock << t.inspection << t.issues;
        }
    }
    void everyItemsStockIsItsReceiptsLessItsIssues()
    {
        QFETCH(QString, stock);
        QFETCH(QString, receipts);
        QFETCH(QString, issues);
        // Each map key is pname|b1|scale|color. The issue lines' width column takes the place of
        // b1 as the second key part.
        const QMap<QString, double> held = sums(QStringLiteral("select pname, b1, scale, color, sum(number) from %1 group by 1, 2, 3, 4").arg(stock));
        QMap<QString, double> moved = sums(QStringLiteral("select pname, b1, scale, color, sum(yanshu) from %1 group by 1, 2, 3, 4").arg(receipts));
        const QMap<QString, double> out = sums(QStringLiteral("select pname, width, scale, color, sum(shinumber) from %1 group by 1, 2, 3, 4").arg(issues));
        // Subtracting through operator[] creates an entry for an item that was issued but never
        // received. Such an item must then appear in held with the same negative amount for the
        // comparison to pass.
        for (auto o = out.begin(); o != out.end(); ++o)
            moved[o.key()] -= o.value();
        // More than five keys rules out two empty or near-empty maps, which would compare equal
        // without proving anything.
        QVERIFY(held.size() > 5);
        // QMap compares keys and double values exactly, so both sides must sum to identical
        // values.
        QCOMPARE(held, moved);
    }

    // Numbers taken from a counter run from 1 without a gap, and the counter
    // stands at the next one; the shipping notes are numbered the same way.
    void documentNumbersAreConsecutive_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("counter");
        QTest::newRow("purchase orders") << "select distinct id from procureform" << "2";
        QTest::newRow("requisitions") << "select id from linliaoshen union select id from linliaoshenfu" << "1";
        // substr from position 3 drops the first two characters of Accessid and keeps the rest as
        // the note's number.
        QTest::newRow("shipping notes") << "select distinct substr(Accessid, 3) from chuhuo" << "";
    }
    void documentNumbersAreConsecutive()
    {
        QFETCH(QString, numbers);
        QFETCH(QString, counter);
        QVector<int> taken;
        QSqlQuery query = m_db->run(numbers);
        while (query.next())
            taken << query.value(0).toString().trimmed().toInt();
        std::sort(taken.begin(), taken.end());
        QVERIFY(taken.size() > 10);
        QVector<int> expected(taken.size());
        // iota fills expected with 1, 2, …, n. With 12 numbers taken, for example, expected runs
        // from 1 to 12, and the counter below must read 13.
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(taken, expected);
        // The shipping-note row has no counter, so only its sequence is checked.
        if (!counter.isEmpty())
            QCOMPARE(value(QStringLiteral("select linid from inc where id = '%1'").arg(counter)).toString().toInt(),
                     taken.size() + 1);
    }

    // Statements were made at every month-end before this month: the notes
    // shipped by the last of them are billed, the later ones not yet.
    void notesAreBilledUpToTheLastMonthEnd()
    {
        // The first day of Today's month minus one day gives the last day of the previous month,
        // whatever that month's length.
        const QString lastMonthEnd = QDate(Today.year(), Today.month(), 1).addDays(-1).toString(Qt::ISODate);
        QCOMPARE(value(QStringLiteral("select count(*) from chuhuo where date <= '%1' and b1 <> '已款'").arg(lastMonthEnd)).toInt(), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from chuhuo where date > '%1' and b1 <> '未请款'").arg(lastMonthEnd)).toInt(), 0);
        // Requiring at least one later note keeps the check just above from passing on an empty
        // set.
        QVERIFY(value(QStringLiteral("select count(*) from chuhuo where date > '%1'").arg(lastMonthEnd)).toInt() > 0);
        // Every line with customer material has its material line.
        QCOMPARE(value("select count(*) from chuhuo c where b2 = '1' and not exists (select 1 from chuhuodailiao d "
                       "where d.Accessid = c.Accessid and d.prename = c.pname)").toInt(), 0);
    }

    void theSettlementsOfOldMonthsAreSettled_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("settled");
        QTest::newRow("receivables") << "yingshou" << "已收款";
        QTest::newRow("payables") << "yingfu" << "已付款";
    }
    void theSettlementsOfOldMonthsAreSettled()
    {
        QFETCH(QString, table);
        QFETCH(QString, settled);
        // Rows dated before the day two months ahead of Today must all be in the settled state.
        // The next check then demands some unsettled row, so the sample also holds open items.
        const QString twoMonthsAgo = Today.addMonths(-2).toString(Qt::ISODate);
        QCOMPARE(value(QStringLiteral("select count(*) from %1 where date < '%2' and state <> '%3'").arg(table, twoMonthsAgo, settled)).toInt(), 0);
        QVERIFY(value(QStringLiteral("select count(*) from %1 where state <> '%2'").arg(table, settled)).toInt() > 0);
    }

    void theDemoOperatorSignsIn()
    {
        // The demo account signs in with the password demo, and accounts lists exactly that one
        // account.
        QVERIFY(shell::OperatorAccounts(*m_db).signIn(QStringLiteral("demo"), QStringLiteral("demo")));
        QCOMPARE(shell::OperatorAccounts(*m_db).accounts(), QStringList{"demo"});
    }

    void aSecondSampleOfTheSameDayIsTheSame()
    {
        // The second file is made in the same folder under another name on the same day. Every
        // value except the blanked ones must then match the first sample, and QCOMPARE reports the
        // first row that differs.
        SampleFactory::create(path("again.db"), Today);
        db::Connection again(fileUrl(path("again.db")));
        again.open();
        QCOMPARE(contents(again), contents(*m_db));
    }

private:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // rows; toInt and toString turn that into 0 or an empty string.
    QVariant value(const QString &sql)
    {
        QSqlQuery query = m_db->run(sql);
        return query.next() ? query.value(0) : QVariant();
    }

    // Adds column 4 into the entry keyed by columns 0 to 3 joined with '|'. Rows that share a key
    // accumulate, and a new key starts from 0 through operator[].
    QMap<QString, double> sums(const QString &sql)
    {
        QMap<QString, double> result;
        QSqlQuery query = m_db->run(sql);
        while (query.next())
            result[QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                               query.value(3).toString()}.join(QLatin1Char('|'))] += query.value(4).toDouble();
        return result;
    }

    // Removed with the test object, and sample.db, taken.db and again.db go with it.
    QTemporaryDir m_folder;
    // Opened in initTestCase and shared by value and sums.
    std::unique_ptr<db::Connection> m_db;
};

QTEST_GUILESS_MAIN(SampleDatabaseTest)
#include "tst_sampledatabase.moc"
