/*
 * Checks that the tables the database holds match Schema::tables(), and that SchemaBuilder,
 * TableDataSet and the column rules behave as declared on the engine of the test run. Slots write
 * either through a TableDataSet (open, then append, update or remove) or through raw SQL on
 * m_db.connection(). They read back through m_db.scalar or the data set itself, so each check sees
 * what was actually stored. QtTest calls init before every test function and data row, and init
 * resets m_db. The row counts compared below assume the tables a slot writes to hold no rows after
 * that reset.
 */
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SqlDialect.h"
#include "db/TableDataSet.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace db;

// The schema as the database holds it, on the engine of the test run: every
// table and column in order, the width rules, the keys, the counters, and
// keyless tables that hold identical rows.
class SchemaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_db.reset(); }

    void everyTableHasItsColumnsInOrder()
    {
        for (const Table &table : Schema::tables()) {
            // "where 1=0" matches no row, yet the query's record still lists every column, so even
            // empty tables can be checked.
            QSqlQuery query = m_db.connection().run(QStringLiteral("select * from %1 where 1=0").arg(table.name));
            const QSqlRecord record = query.record();
            // The table may hold more fields than the schema declares, but the declared ones must
            // come first and in order. Field names are lowercased before they are compared with
            // sqlName().
            QVERIFY2(record.count() >= table.columns.size(), qPrintable(table.name));
            for (int c = 0; c < table.columns.size(); ++c)
                QCOMPARE(record.fieldName(c).toLower(), table.columns[c].sqlName());
        }
    }

    void initialisingTwiceChangesNothing()
    {
        // The row written first means a second pass that dropped and recreated the table would
        // show up as a count of zero instead of one.
        TableDataSet section(m_db.connection(), QStringLiteral("section"));
        section.open();
        section.append({QStringLiteral("01"), QStringLiteral("裁断")});
        // A fresh builder on the same connection must find nothing missing, and createMissing must
        // report that it created no table.
        QVERIFY(SchemaBuilder(m_db.connection()).missingTables().isEmpty());
        QCOMPARE(SchemaBuilder(m_db.connection()).createMissing(), QStringList());
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from section")).toInt(), 1);
    }

    // On start only a database without any of the tables gets the schema; a
    // database that holds some of them keeps exactly the tables it has.
    void startCreatesTheSchemaOnlyOnANewDatabase_data()
    {
        // Each row names the tables to drop and says whether createIfNew must then create exactly
        // those. Keeping even one schema table, as "all but one missing" does, marks the database
        // as not new. Dropping only Schema::addedTables() expects those tables to be created.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("created");
        QStringList all;
        for (const Table &t : Schema::tables())
            all << t.name;
        QTest::newRow("every table there") << QStringList() << false;
        QTest::newRow("two tables missing") << QStringList{"section", "color"} << false;
        QTest::newRow("all but one missing") << all.mid(1) << false;
        QTest::newRow("new database") << all << true;
        QTest::newRow("the tables added since missing") << Schema::addedTables() << true;
    }

    void startCreatesTheSchemaOnlyOnANewDatabase()
    {
        QFETCH(QStringList, dropped);
        QFETCH(bool, created);
        for (const QString &table : dropped)
            m_db.connection().run(QStringLiteral("drop table %1").arg(SqlDialect::quoted(table)));
        SchemaBuilder schema(m_db.connection());
        const QStringList made = schema.createIfNew();
        // missingTables is read before createMissing runs, so it shows what createIfNew left
        // behind.
        QStringList stillMissing = schema.missingTables();
        schema.createMissing();
        // made is compared before dropped is sorted, so createIfNew must return the tables in the
        // order they were dropped. For "new database" that is the schema order.
        QCOMPARE(made, created ? dropped : QStringList());
        // missingTables may list the tables in another order than the data row does, as with
        // "section" and "color", so both lists are sorted first.
        stillMissing.sort();
        dropped.sort();
        QCOMPARE(stillMissing, created ? QStringList() : dropped);
    }

    void countersStartAtOneAndStayOutOfTheAccounts()
    {
        // Both counter rows, ids '1' and '2', start with linid "1", read back as text.
        QCOMPARE(m_db.scalar(QStringLiteral("select linid from inc where id='1'")).toString(), QStringLiteral("1"));
        QCOMPARE(m_db.scalar(QStringLiteral("select linid from inc where id='2'")).toString(), QStringLiteral("1"));
        // "sa=sa" is false for a null sa, so the distinct list is empty only when no inc row holds
        // a non-null sa.
        QCOMPARE(Query::texts(m_db.connection(), QStringLiteral("select distinct id from inc where sa=sa")), QStringList());
    }

    void textsAreStoredByTheirWidthRules()
    {
        TableDataSet customer(m_db.connection(), QStringLiteral("customer"));
        customer.open();
        const QString longName = QStringLiteral("临江盈丰达贴合鞋材有限公司临江盈丰达贴合鞋材有限公司临江盈丰达");
        customer.append({QStringLiteral("C1"), longName});
        // The customer id is padded with blanks to ten characters, so "C1" comes back followed by
        // eight blanks. The name is cut to its first 25 characters.
        QCOMPARE(m_db.scalar(QStringLiteral("select id from customer")).toString(), QStringLiteral("C1        "));
        QCOMPARE(m_db.scalar(QStringLiteral("select name from customer")).toString(), longName.left(25));

        TableDataSet inspection(m_db.connection(), QStringLiteral("youseyan"));
        inspection.open();
        // 51 ASCII characters in memo and 60 Chinese characters in f_name both come back as 50
        // characters, so for these columns the width counts characters.
        inspection.append({QString(51, QLatin1Char('x')), QString(60, QChar(0x5BA2))});
        QCOMPARE(m_db.scalar(QStringLiteral("select memo from youseyan")).toString().size(), 50);
        QCOMPARE(m_db.scalar(QStringLiteral("select f_name from youseyan")).toString().size(), 50);
    }

    // Every text column of the schema, by its own type and width: an
    // over-long Chinese text that starts with a letter (so that a cut at an
    // even number of GBK bytes would fall inside a character) and an
    // over-long ASCII text come back cut, fixed-width ones padded.
    void everyTextColumnKeepsItsWidth_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const Table &t : Schema::tables())
            for (const Column &c : t.columns)
                if (c.isText())
                    QTest::addRow("%s.%s", qPrintable(t.name), qPrintable(c.name)) << t.name << c.name;
    }
    void everyTextColumnKeepsItsWidth()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const Table &t = Schema::table(table);
        const int target = t.columnIndex(column);
        const Column &c = t.columns[target];
        const QChar cloth(0x5E03);   // 布, two bytes in GBK

        // chinese is 'x' followed by width copies of 布, too long in any unit. ascii is width + 5
        // letters and keeps exactly width of them.
        const QString chinese = QLatin1Char('x') + QString(c.width, cloth);
        const QString ascii(c.width + 5, QLatin1Char('a'));
        QString chineseKept;
        QString asciiKept(c.width, QLatin1Char('a'));
        // WideText counts characters, so 'x' plus width - 1 characters fill it. Otherwise the
        // width counts GBK bytes. For width 10, 'x' takes one byte and (10 - 1) / 2 = 4 characters
        // take 8 more. The last byte stays free, because a fifth 布 would need two. FixedText fills
        // that 10 - 1 - 8 = 1 byte with a blank.
        if (c.type == ColumnType::WideText) {
            chineseKept = QLatin1Char('x') + QString(c.width - 1, cloth);
        } else {
            const int characters = (c.width - 1) / 2;
            chineseKept = QLatin1Char('x') + QString(characters, cloth);
            if (c.type == ColumnType::FixedText)
                chineseKept += QString(c.width - 1 - 2 * characters, QLatin1Char(' '));
        }

        const QString name = SqlDialect::quoted(t.name);
        // Each pass empties the table first, so the one appended row is row 0 and rowCount must be
        // 1.
        for (const auto &[typed, kept] : {std::pair{chinese, chineseKept}, std::pair{ascii, asciiKept}}) {
            m_db.connection().run(QStringLiteral("delete from %1").arg(name));
            TableDataSet data(m_db.connection(), table);
            data.open();
            QVector<QVariant> row(t.columns.size());
            // A keyed table needs a key value, so the key column gets "K" unless the column under
            // test is the key itself. Every other column stays a null QVariant.
            if (t.hasKey() && t.key != c.name)
                row[t.columnIndex(t.key)] = QStringLiteral("K");
            row[target] = typed;
            data.append(row);
            // reopen reads the row back from the database, so value() shows what was stored.
            data.reopen();
            QCOMPARE(data.rowCount(), 1);
            QCOMPARE(data.value(0, target).toString(), kept);
        }
    }

    void aBadNumberWritesNothingOfTheRow()
    {
        // A rate made of letters must raise an AppError whose message holds the Chinese text
        // checked below. The count of zero then shows that no part of the row was written.
        TableDataSet exchange(m_db.connection(), QStringLiteral("exchange"));
        exchange.open();
        try {
            exchange.append({QStringLiteral("01"), QStringLiteral("HKD"), QStringLiteral("abc")});
            QFAIL("a rate of letters was stored");
        } catch (const AppError &e) {
            QVERIFY(e.message().contains(QStringLiteral("汇率")));
        }
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from exchange")).toInt(), 0);
        // An empty text in the same numeric column is stored as null, not refused.
        exchange.append({QStringLiteral("01"), QStringLiteral("HKD"), QString()});
        QVERIFY(m_db.scalar(QStringLiteral("select exchange from exchange")).isNull());
    }

    void keyedTablesRefuseADuplicate_data()
    {
        QTest::addColumn<QString>("table");
        // Each listed table takes a key as its first value and a name as its second.
        for (const char *t : {"section", "ptype", "color", "width", "standard", "exchange", "payway", "customer", "factory"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void keyedTablesRefuseADuplicate()
    {
        QFETCH(QString, table);
        TableDataSet data(m_db.connection(), table);
        data.open();
        data.append({QStringLiteral("01"), QStringLiteral("甲")});
        QVERIFY_THROWS_EXCEPTION(AppError, data.append({QStringLiteral("01"), QStringLiteral("乙")}));
        // Blanks only and empty are the same key once padded.
        data.append({QStringLiteral("")});
        QVERIFY_THROWS_EXCEPTION(AppError, data.append({QStringLiteral("")}));
        // Only "01" and the empty key remain, so the table holds two rows.
        QCOMPARE(data.rowCount(), 2);
    }

    void identicalRowsInAKeylessTable()
    {
        // yousekucun has no key, so two identical appends make two rows. update and remove must
        // then act on just the loaded row they are given.
        TableDataSet stock(m_db.connection(), QStringLiteral("yousekucun"));
        stock.open();
        const QVector<QVariant> row{QStringLiteral("甲厂"), QStringLiteral("尼龙布"), QStringLiteral("黑"),
                                    QStringLiteral("0.5MM"), 2.0, 100.0, QStringLiteral("54''"), QStringLiteral("Y")};
        stock.append(row);
        stock.append(row);
        QCOMPARE(stock.rowCount(), 2);

        QVector<QVariant> changed = row;
        changed[5] = 70.0;
        // loaded(1) names the second of the identical rows. Only it changes, leaving one row at
        // number 100 and one at 70.
        stock.update(stock.loaded(1), changed);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun where number = 100")).toInt(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun where number = 70")).toInt(), 1);

        // A third identical row makes two rows at 100. Removing loaded(0), one of them, leaves one
        // row at 100 and two rows in all.
        stock.append(row);
        stock.remove(stock.loaded(0));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun where number = 100")).toInt(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun")).toInt(), 2);
    }

    void bareNumberColumnsHoldValues()
    {
        // baojialinshi has columns named by bare numbers, and the four numbers land in them by
        // position: "36" holds 1.5, "54" 3.5 and "60" 4.5.
        TableDataSet sheet(m_db.connection(), QStringLiteral("baojialinshi"));
        sheet.open();
        sheet.append({QStringLiteral("客户"), QStringLiteral("HKD"), QStringLiteral("品名"), QStringLiteral("Y"),
                      1.5, 2.5, 3.5, 4.5, QDate(2026, 3, 1)});
        QCOMPARE(sheet.value(0, QStringLiteral("54")).toDouble(), 3.5);
        // The names are quoted because a bare 36 in a select list is a numeric constant, not a
        // column.
        QSqlQuery q = m_db.connection().run(QStringLiteral("select %1, %2 from baojialinshi")
                                                .arg(SqlDialect::quoted(QStringLiteral("36")),
                                                     SqlDialect::quoted(QStringLiteral("60"))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 1.5);
        QCOMPARE(q.value(1).toDouble(), 4.5);
        // The date column reads back as a date-time, and only its date part is compared.
        QCOMPARE(sheet.value(0, QStringLiteral("date")).toDateTime().date(), QDate(2026, 3, 1));
    }

private:
    // The test database whose connection and scalar helper every slot uses; init resets it.
    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
