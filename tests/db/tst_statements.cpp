/*
 * Runs statements written in the application's own style on the engine of the test run. They go
 * through Query, RowStream, Connection::run, runKept and transaction, and through TableDataSet row
 * filters. init resets the database and stores one yousekucun row with jian 2 and number 100,
 * which the sums and products below build on. Failures arrive as AppError. Slots check its
 * message, its isDuplicateKey flag, and that the same Query or Connection keeps working after a
 * refusal.
 */
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/Query.h"
#include "db/RowStream.h"
#include "db/TableDataSet.h"

#include <QtTest>

using namespace db;

// Statements in the form the windows write them run with the same meaning on
// the engine of the test run: mixed-case table names, named parameters, dates
// as parameters, numbers written as quoted texts, delete naming the table.
class StatementsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The values fill f_name, pname, color, scale, jian, number and b1, as the queries below
        // read them, with a last value "Y".
        m_db.reset();
        TableDataSet stock(m_db.connection(), QStringLiteral("yousekucun"));
        stock.open();
        stock.append({QStringLiteral("甲厂"), QStringLiteral("尼龙布"), QStringLiteral("黑"), QStringLiteral("0.5MM"),
                      2.0, 100.0, QStringLiteral("54''"), QStringLiteral("Y")});
    }

    void mixedCaseTablesAndNamedParameters()
    {
        Query q(m_db.connection());
        q.clear();
        // YouSeKuCun in mixed case must reach the table yousekucun, and :Q1 to :Q4 are bound by
        // name without the colon.
        q.add(QStringLiteral("select jian,number from YouSeKuCun where pname=:Q1 and color=:Q2 and scale=:Q3 and b1=:Q4"));
        q.setParam(QStringLiteral("Q1"), QStringLiteral("尼龙布"));
        q.setParam(QStringLiteral("Q2"), QStringLiteral("黑"));
        q.setParam(QStringLiteral("Q3"), QStringLiteral("0.5MM"));
        q.setParam(QStringLiteral("Q4"), QStringLiteral("54''"));
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 2.0);
        // valueText shows 100.0 as "100", with no decimal part, and exactly one row matches.
        QCOMPARE(q.valueText(1), QStringLiteral("100"));
        QVERIFY(!q.next());
    }

    void numbersWrittenAsQuotedTexts()
    {
        Query update(m_db.connection());
        update.add(QStringLiteral("UPDATE YouSeKuCun"));
        // jian and number get quoted texts. The sum 220.5 + 5 = 225.5 shows they were stored as
        // numbers rather than kept as text.
        update.add(QStringLiteral("set jian='5',number='220.5'"));
        update.add(QStringLiteral("where pname=:Q1 and color=:Q2 "));
        update.setParam(QStringLiteral("Q1"), QStringLiteral("尼龙布"));
        update.setParam(QStringLiteral("Q2"), QStringLiteral("黑"));
        update.exec();
        QCOMPARE(update.rowsAffected(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select number + jian from yousekucun")).toDouble(), 225.5);
    }

    void datesAsParametersWithBothEndsIncluded()
    {
        TableDataSet inspections(m_db.connection(), QStringLiteral("youseyan"));
        inspections.open();
        // The four inspections get yanshu 1, 2, 4 and 8 (1 << i), so every sum names the days it
        // took in. 1 is only the day before the range. 6 = 2 + 4 is both ends of the range,
        // without the day after.
        const QVector<QDate> days{QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 4, 1)};
        for (int i = 0; i < days.size(); ++i)
            inspections.append({QStringLiteral("PO1"), QStringLiteral("甲厂"), QStringLiteral("尼龙布"), QStringLiteral("黑"),
                                QStringLiteral("0.5MM"), 1, double(1 << i), QString(), QString(), days[i]});
        auto sum = [&](const QString &condition) {
            Query q(m_db.connection());
            q.setText(QStringLiteral("select sum(yanshu) from youseyan where pname=:Q1 and ") + condition);
            q.setParam(QStringLiteral("Q1"), QStringLiteral("尼龙布"));
            // Q6 is bound even for the condition that uses only Q5, so binding a parameter the
            // text does not name must not be an error.
            q.setParam(QStringLiteral("Q5"), QDate(2026, 3, 1));
            q.setParam(QStringLiteral("Q6"), QDate(2026, 3, 31));
            q.open();
            q.next();
            return q.value(0).toDouble();
        };
        QCOMPARE(sum(QStringLiteral("date<:Q5")), 1.0);
        QCOMPARE(sum(QStringLiteral("date>=:Q5 and date<=:Q6")), 2.0 + 4.0);
    }

    void deleteNamingTheTable()
    {
        Query q(m_db.connection());
        // The table name follows delete with no from, and the row must still be gone.
        q.setText(QStringLiteral("delete  YouSeKuCun"));
        q.exec();
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun")).toInt(), 0);
    }

    // A fixed-width column holds its text padded with blanks; statements,
    // distinct and the row filter compare it with texts as typed.
    void fixedWidthColumnsCompareWithoutTheirPadding()
    {
        TableDataSet orders(m_db.connection(), QStringLiteral("indent"));
        orders.open();
        orders.append({QStringLiteral("甲厂"), QStringLiteral("A001"), QStringLiteral("尼龙布"), {}, {}, {}, {}, {}, {},
                       {}, {}, QStringLiteral("代料X")});
        // num is stored padded with blanks to ten characters, as the raw select shows.
        QCOMPARE(m_db.scalar(QStringLiteral("select num from indent")).toString(), QStringLiteral("A001      "));
        const QMap<QString, QVariant> order{{QStringLiteral("Q1"), QStringLiteral("甲厂")},
                                            {QStringLiteral("Q2"), QStringLiteral("A001")},
                                            {QStringLiteral("Q3"), QStringLiteral("尼龙布")}};
        // Bound texts without padding still match the padded num.
        QCOMPARE(Query::texts(m_db.connection(),
                              QStringLiteral("select distinct c_order from indent where c_id=:Q1 and num=:Q2 and pname=:Q3"),
                              order),
                 QStringList{QStringLiteral("代料X")});
        // "甲" is a prefix of the stored c_id and finds nothing: the padding is ignored, but no
        // other part of the text is.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from indent where c_id = ?"), {QStringLiteral("甲")}).toInt(), 0);

        // The same order written by a statement, unpadded, is the same order.
        m_db.connection().run(QStringLiteral("insert into indent (c_id, num, pname, c_order) values (?, ?, ?, ?)"),
                              {QStringLiteral("甲厂"), QStringLiteral("A001"), QStringLiteral("尼龙布"),
                               QStringLiteral("代料X")});
        // The padded row and the unpadded row from the statement count as one distinct num.
        QCOMPARE(Query::texts(m_db.connection(), QStringLiteral("select distinct num from indent")).size(), 1);
        // With the parameter on the left of the =, both rows still match.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from indent where ? = c_id"), {QStringLiteral("甲厂")}).toInt(),
                 2);

        // The filter joins two equalities with &&. setFiltered switches it on, and reopen reloads
        // under it, giving both rows.
        orders.setFilter(RowFilter::equals(QStringLiteral("c_id"), QStringLiteral("甲厂"))
                         && RowFilter::equals(QStringLiteral("num"), QStringLiteral("A001")));
        orders.setFiltered(true);
        orders.reopen();
        QCOMPARE(orders.rowCount(), 2);
        // A typed text longer than the column never equals what the column holds.
        orders.append({QStringLiteral("甲厂甲厂甲厂"), QStringLiteral("A002")});
        orders.setFilter(RowFilter::equals(QStringLiteral("c_id"), QStringLiteral("甲厂甲厂甲厂")));
        orders.reopen();
        // The appended c_id was cut to the column width when stored, so the full typed text finds
        // no row.
        QCOMPARE(orders.rowCount(), 0);
        // An empty text finds the orders whose number is blanks or nothing.
        orders.append({QStringLiteral("乙厂"), QString()});
        orders.append({QStringLiteral("乙厂"), QVariant()});
        orders.setFilter(RowFilter::equals(QStringLiteral("num"), QString()));
        orders.reopen();
        // The blank num from QString() and the null from QVariant() both count.
        QCOMPARE(orders.rowCount(), 2);
    }

    void aKeyIsTheSameWithOrWithoutPadding()
    {
        TableDataSet sections(m_db.connection(), QStringLiteral("section"));
        sections.open();
        sections.append({QStringLiteral("01"), QStringLiteral("裁断")});
        // The same key through a plain statement, unpadded, collides with the padded one the data
        // set wrote, and the statement throws. The select then finds only the first name.
        QVERIFY_THROWS_EXCEPTION(AppError, m_db.connection().run(
                                               QStringLiteral("insert into section (section_id, section_name) values (?, ?)"),
                                               {QStringLiteral("01"), QStringLiteral("贴合")}));
        QCOMPARE(Query::texts(m_db.connection(), QStringLiteral("select section_name from section where section_id=:Q1"),
                              {{QStringLiteral("Q1"), QStringLiteral("01")}}),
                 QStringList{QStringLiteral("裁断")});
    }

    void aMissingParameterIsAClearError()
    {
        Query q(m_db.connection());
        q.setText(QStringLiteral("select linid from inc where id=:Q1"));
        // Q1 is never bound, so open throws instead of running the statement.
        QVERIFY_THROWS_EXCEPTION(AppError, q.open());
    }

    // A stream reads what the query reads: texts (Chinese and quoted), a null
    // as an empty text and no value, numbers, a named parameter used twice.
    void aRowStreamReadsTheQuerysRows()
    {
        Query q(m_db.connection());
        q.setText(QStringLiteral("select pname, b1, f_name, null, number, jian * 2 from yousekucun "
                                 "where pname = :Q1 or color = :Q1 order by pname"));
        q.setParam(QStringLiteral("Q1"), QStringLiteral("尼龙布"));
        // Building the stream runs the query, which is why the two refusals below throw from the
        // constructor. Q1 appears twice in the text but is bound once.
        RowStream rows(q);
        QVERIFY(rows.next());
        QCOMPARE(rows.text(0), QStringLiteral("尼龙布"));
        QCOMPARE(rows.text(1), QStringLiteral("54''"));
        QByteArray key;
        // appendUtf8 adds each column's UTF-8 bytes with no separator, so the item and then the
        // factory make one key.
        rows.appendUtf8(0, key);
        rows.appendUtf8(2, key);
        QCOMPARE(key, QStringLiteral("尼龙布甲厂").toUtf8());
        // Column 3 is the literal null: isNull is true, its text is empty and its number is 0.
        // Column 5 is jian 2 * 2 = 4.
        QVERIFY(rows.isNull(3));
        QVERIFY(!rows.isNull(4));
        QCOMPARE(rows.text(3), QString());
        QCOMPARE(rows.number(3), 0.0);
        QCOMPARE(rows.number(4), 100.0);
        QCOMPARE(rows.number(5), 4.0);
        // Only the one stock row matches either condition.
        QVERIFY(!rows.next());

        Query missing(m_db.connection());
        missing.setText(QStringLiteral("select pname from yousekucun where pname = :Q1 and color = :Q2"));
        missing.setParam(QStringLiteral("Q1"), QStringLiteral("尼龙布"));
        // An unbound Q2 and an unknown table both throw AppError when the stream is built.
        QVERIFY_THROWS_EXCEPTION(AppError, RowStream{missing});

        Query refused(m_db.connection());
        refused.setText(QStringLiteral("select pname from no_such_table"));
        QVERIFY_THROWS_EXCEPTION(AppError, RowStream{refused});
    }

    // A kept statement runs again with other values, also after the
    // database refused it, and gives its rows with their values' types.
    void aKeptStatementRunsAgainAfterARefusal()
    {
        Connection &connection = m_db.connection();
        const QString add = QStringLiteral("insert into section (section_id, section_name) values (?, ?)");
        // runKept binds positional ? values. After the duplicate-key refusal, the same text runs
        // again with "02" and a typed null name.
        connection.runKept(add, {QStringLiteral("01"), QStringLiteral("裁断")});
        try {
            connection.runKept(add, {QStringLiteral("01"), QStringLiteral("贴合")});
            QFAIL("the statement ran");
        } catch (const AppError &e) {
            QVERIFY(e.isDuplicateKey());
        }
        connection.runKept(add, {QStringLiteral("02"), QVariant(QMetaType::fromType<QString>())});
        const QString read = QStringLiteral("select section_id, section_name, length(section_id) * 1.5, "
                                            "count(*) over () from section where section_id >= ? order by section_id");
        // Column 2 is length("01") × 1.5 = 3.0, count(*) over () is the 2 rows of the result, and
        // the second row's name is the null written above.
        const auto rows = connection.runKept(read, {QStringLiteral("01")});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString().trimmed(), QStringLiteral("01"));
        QCOMPARE(rows[0][1].toString(), QStringLiteral("裁断"));
        QCOMPARE(rows[0][2].toDouble(), 3.0);
        QCOMPARE(rows[0][3].toLongLong(), 2);
        QVERIFY(rows[1][1].isNull());
        // Run again from "02", the statement returns only the one row at or after it.
        QCOMPARE(connection.runKept(read, {QStringLiteral("02")}).size(), 1);
    }

    void aFailedStatementRaisesTheDatabasesText()
    {
        Query q(m_db.connection());
        q.setText(QStringLiteral("select nosuchcolumn from inc"));
        try {
            q.open();
            QFAIL("the statement ran");
        } catch (const AppError &e) {
            // The message carries the database's text naming the column. The same Query then takes
            // a new text and runs.
            QVERIFY(e.message().contains(QStringLiteral("nosuchcolumn")));
        }
        q.setText(QStringLiteral("select count(*) from inc"));
        q.open();
        QVERIFY(q.next());
    }

    // Only a key already stored is a duplicate; every refusal says in Chinese
    // what happened before the database's own text.
    void refusalsAreToldApart_data()
    {
        // Each row holds a statement that fails once '01' is stored, whether that failure counts
        // as a duplicate key, and the Chinese sentence the message must open with.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("key already stored") << "insert into section (section_id, section_name) values ('01', '贴合')"
                                            << true << "数据库中已有相同键值的记录";
        QTest::newRow("no such column") << "insert into section (section_id, nosuchcolumn) values ('02', '贴合')"
                                        << false << "数据库拒绝了这项操作：";
        QTest::newRow("no such table") << "select * from nosuchtable" << false << "数据库拒绝了这项操作：";
    }
    void refusalsAreToldApart()
    {
        QFETCH(QString, sql);
        QFETCH(bool, duplicate);
        QFETCH(QString, sentence);
        // '01' is stored first, so the "key already stored" row collides with it. An unknown
        // column and an unknown table are refusals of other kinds.
        m_db.connection().run(QStringLiteral("insert into section (section_id, section_name) values ('01', '裁断')"));
        try {
            m_db.connection().run(sql);
            QFAIL("the statement ran");
        } catch (const AppError &e) {
            QCOMPARE(e.isDuplicateKey(), duplicate);
            QVERIFY2(e.message().startsWith(sentence), qPrintable(e.message()));
        }
    }

    void transactionsRollBackWhatTheyWrote()
    {
        // The lambda deletes the stock row and then throws. transaction passes the AppError on and
        // the delete is rolled back, so the one row from init remains.
        QVERIFY_THROWS_EXCEPTION(AppError, m_db.connection().transaction([&] {
            m_db.connection().run(QStringLiteral("delete from yousekucun"));
            throw AppError(QStringLiteral("stop"));
        }));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun")).toInt(), 1);
    }

private:
    // The test database that init resets; every statement here runs on its connection.
    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
