/*
 * Tests QueryModel against a TestDatabase that each test resets to two peicun rows. Every test
 * fills a Query with text and parameters, opens it through the model, and checks the titles, the
 * cells as display text, the row count, and the readFailed signal. Large results come from
 * fillGreige, whose zero-padded names make the expected order known in advance. Rows past the
 * first block arrive only through canFetchMore and fetchMore. The two PostgreSQL-only tests close
 * or change what a later block needs and expect the grid to keep what it already shows.
 */
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/Schema.h"
#include "db/TableDataSet.h"

#include <QSignalSpy>
#include <QtTest>

using namespace db;

// A grid over a query's result: the result's column names, aliases included,
// are the titles on both engines, and a large result is read as the view
// scrolls, whole and in order even when other statements run in between.
class QueryModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test, so each starts with exactly these two rows; the count of 1002 in the
    // scrolling test is these two plus the 1000 that fillGreige adds.
    void init()
    {
        m_db.reset();
        TableDataSet greige(m_db.connection(), QStringLiteral("peicun"));
        greige.open();
        greige.append({QStringLiteral("尼龙布"), QStringLiteral("0.5MM"), 120.0, QDate(2026, 3, 2)});
        greige.append({QStringLiteral("帆布"), QStringLiteral("1.0MM"), 40.5, QDate(2026, 3, 1)});
    }

    // Each row gives the statement, the titles expected in column order, and row 0 as display
    // text; 120.0 is expected to show as "120".
    void theResultsColumnNamesAreTheTitles_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("Chinese aliases")
            << "select pname 品名,scale 规格,number 数量  from peicun order by pname"
            << QStringList{"品名", "规格", "数量"} << QStringList{"尼龙布", "0.5MM", "120"};
        QTest::newRow("a quoted alias and an expression")
            << "select pname \"Item Name\", number * 2 twice from peicun where number > 100"
            << QStringList{"Item Name", "twice"} << QStringList{"尼龙布", "240"};
        // A select * must be titled with the schema's own column names, in schema order; ordering
        // by date puts 帆布 (2026-03-01) first.
        QStringList columns;
        for (const Column &c : Schema::table(QStringLiteral("peicun")).columns)
            columns << c.sqlName();
        QTest::newRow("every column of a keyless table")
            << "select * from peicun order by date" << columns << QStringList{"帆布", "1.0MM", "40.5", "2026-03-01"};
    }
    // The same model reads titles through headerData and cells through index().data(), so both are
    // checked on one open.
    void theResultsColumnNamesAreTheTitles()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, firstRow);
        Query query(m_db.connection());
        query.setText(sql);
        QueryModel model(m_db.connection());
        model.open(query);
        QStringList shownTitles;
        for (int c = 0; c < model.columnCount(); ++c)
            shownTitles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(shownTitles, titles);
        QStringList shownRow;
        for (int c = 0; c < model.columnCount(); ++c)
            shownRow << model.index(0, c).data().toString();
        QCOMPARE(shownRow, firstRow);
    }

    void parametersReachTheStatementAsTheyAre()
    {
        // The value holds a quote, a backslash and text that looks like the :Q2 placeholder, and
        // the test expects it back unchanged through Q1.
        const QString awkward = QStringLiteral("O'Neil \\布 :Q2");
        TableDataSet greige(m_db.connection(), QStringLiteral("peicun"));
        greige.open();
        greige.append({awkward, QStringLiteral("2MM"), 7.0, QDate(2026, 3, 5)});
        Query query(m_db.connection());
        query.setText(QStringLiteral("select pname 品名,scale 规格 from peicun where pname=:Q1 and date>=:Q2"));
        query.setParam(QStringLiteral("Q1"), awkward);
        query.setParam(QStringLiteral("Q2"), QDate(2026, 3, 5));
        QueryModel model(m_db.connection());
        model.open(query);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), awkward);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("2MM"));

        // A fixed-width column compared with a text as typed.
        TableDataSet orders(m_db.connection(), QStringLiteral("indent"));
        orders.open();
        orders.append({QStringLiteral("甲厂"), QStringLiteral("A001"), QStringLiteral("尼龙布")});
        // The same Query and model are reused: the new text rebinds Q1, and reopening must replace
        // the earlier result, so exactly one row is expected.
        query.setText(QStringLiteral("select num 订单号码, pname 品名 from indent where c_id=:Q1"));
        query.setParam(QStringLiteral("Q1"), QStringLiteral("甲厂"));
        model.open(query);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("尼龙布"));
    }

    void aLargeResultIsReadAsTheViewScrolls()
    {
        // All 1000 rows have scale 批量, so Q1 matches them and not the two rows from init.
        fillGreige(1000);
        Query query(m_db.connection());
        query.setText(QStringLiteral("select pname 品名,number 数量 from peicun where scale=:Q1 order by pname"));
        query.setParam(QStringLiteral("Q1"), QStringLiteral("批量"));
        QueryModel model(m_db.connection());
        model.open(query);
        // The first open must show some rows but not all; otherwise the loop below never runs and
        // the statementsBetween check fails.
        QVERIFY(model.rowCount() > 0);
        QVERIFY(model.rowCount() < 1000);
        QVERIFY(model.canFetchMore({}));

        // The window keeps working on the connection while the grid is half read.
        int statementsBetween = 0;
        while (model.canFetchMore({})) {
            // Between blocks, a count, an update on inc and a second Query run on the model's own
            // connection; the model must go on reading afterward.
            QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from peicun")).toInt(), 1002);
            m_db.connection().run(QStringLiteral("update inc set linid = ? where id = '1'"), {QString::number(statementsBetween)});
            Query lookup(m_db.connection());
            lookup.setText(QStringLiteral("select number from PeiCun where pname=:Q1"));
            lookup.setParam(QStringLiteral("Q1"), QStringLiteral("尼龙布"));
            lookup.open();
            QVERIFY(lookup.next());
            model.fetchMore({});
            ++statementsBetween;
        }
        QVERIFY(statementsBetween > 0);
        // Zero padding makes text order match numeric order, for example 坯布0009 before 坯布0010, so
        // row i must hold greigeName(i) and the number i.
        QCOMPARE(model.rowCount(), 1000);
        for (int i = 0; i < 1000; ++i) {
            QCOMPARE(model.index(i, 0).data().toString(), greigeName(i));
            QCOMPARE(model.index(i, 1).data().toString(), QString::number(i));
        }
    }

    void aRefusedStatementLeavesTheGridEmpty()
    {
        QueryModel model(m_db.connection());
        Query query(m_db.connection());
        query.setText(QStringLiteral("select pname 品名 from peicun"));
        model.open(query);
        QCOMPARE(model.rowCount(), 2);
        query.setText(QStringLiteral("select nosuchcolumn 品名 from peicun"));
        // A failed open throws AppError and also clears the earlier two-row result, leaving no
        // rows, no columns and nothing to fetch.
        QVERIFY_THROWS_EXCEPTION(AppError, model.open(query));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(!model.canFetchMore({}));
    }

    void aBlockThatCannotBeReadIsReported()
    {
        if (!m_db.isPostgreSQL())
            QSKIP("SQLite reads the open statement itself; nothing run beside it can take it away");
        fillGreige(1000);
        Query query(m_db.connection());
        query.setText(QStringLiteral("select pname 品名 from peicun order by pname"));
        QueryModel model(m_db.connection());
        model.open(query);
        // One block is fetched first, so the later fetch depends on an open cursor.
        model.fetchMore({});
        const int shown = model.rowCount();
        QSignalSpy failed(&model, &QueryModel::readFailed);
        // On PostgreSQL, close all closes every open cursor of the session, including the one the
        // model reads from.
        m_db.connection().run(QStringLiteral("close all"));
        // The lost cursor is expected to emit readFailed exactly once, keep the rows already shown
        // and end fetching, rather than throw.
        model.fetchMore({});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(model.rowCount(), shown);
        QVERIFY(!model.canFetchMore({}));
    }

    // The first rows come from a statement of their own, the rest from a
    // cursor declared later: when the result has changed in between, the grid
    // keeps what it shows and reads no further, instead of showing rows of
    // two different results.
    void aResultChangedBeforeTheNextBlockIsReported()
    {
        if (!m_db.isPostgreSQL())
            QSKIP("SQLite reads every block by a statement of its own");
        fillGreige(1000);
        Query query(m_db.connection());
        query.setText(QStringLiteral("select pname 品名 from peicun order by pname"));
        QueryModel model(m_db.connection());
        model.open(query);
        const int shown = model.rowCount();
        QSignalSpy failed(&model, &QueryModel::readFailed);
        // Renames the first row after the first block was read and before the next block's cursor
        // exists, so the next block would come from a different result.
        m_db.connection().run(QStringLiteral("update peicun set pname = ? where pname = ?"),
                              {QStringLiteral("坯布0000改"), greigeName(0)});
        model.fetchMore({});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(model.rowCount(), shown);
        // The row already shown keeps its old name; it is not refreshed from the changed table.
        QCOMPARE(model.index(0, 0).data().toString(), greigeName(0));
        QVERIFY(!model.canFetchMore({}));
    }

private:
    // Pads to four digits, for example 7 gives 坯布0007, so ordering by pname follows i for counts
    // up to 10000.
    static QString greigeName(int i) { return QStringLiteral("坯布%1").arg(i, 4, 10, QLatin1Char('0')); }

    void fillGreige(int count)
    {
        // All inserts run in one transaction; number is stored as double(i), and the scrolling
        // test expects it to show as QString::number(i).
        m_db.connection().transaction([&] {
            for (int i = 0; i < count; ++i)
                m_db.connection().run(QStringLiteral("insert into peicun (pname, scale, number) values (?, ?, ?)"),
                                      {greigeName(i), QStringLiteral("批量"), double(i)});
        });
    }

    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(QueryModelTest)
#include "tst_querymodel.moc"
