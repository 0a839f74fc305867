/*
 * Checks how StockLedger::intake folds a receipt into a family's stock table. The first intake of
 * a key adds a row, and later intakes add their pieces and quantity to that row, with the Outcome
 * telling which happened. Each test starts from a reset TestDatabase, calls intake through a
 * ledger on its connection and reads the table back through stockRows in rowid order. Data-driven
 * cases run once per Family: colour fabric merges receipts of different suppliers into one row,
 * while auxiliary material keeps a row per supplier. Unreadable numbers must throw AppError and
 * leave the table as it was, and on PostgreSQL two concurrent workstations must both be counted.
 */
#include "TestDatabase.h"
#include "TwoWorkstations.h"

#include "db/AppError.h"
#include "stock/StockLedger.h"

#include <QSqlQuery>
#include <QtTest>

using stock::Family;
using stock::Receipt;
using stock::StockLedger;

// Registering both types as metatypes lets QTest data rows carry them and QFETCH read them back.
Q_DECLARE_METATYPE(stock::Family)
Q_DECLARE_METATYPE(stock::Receipt)

namespace {

// Item, colour, specification, width and unit are fixed, so receipts built here differ only in
// supplier, pieces and quantity and share one stock key unless a test changes a field.
Receipt receipt(const QString &supplier, const QString &pieces, const QString &quantity)
{
    return {supplier, QStringLiteral("PU革"), QStringLiteral("黑色"), QStringLiteral("1.2mm"),
            QStringLiteral("54\""), QStringLiteral("Y"), pieces, quantity};
}

// Every stock row of the family as "supplier|pieces|quantity|unit", in stored order.
QStringList stockRows(db::Connection &connection, Family family)
{
    // The table name comes from tablesOf(family).stock, so one helper serves both families.
    // Ordering by rowid gives insertion order, which tests rely on when they check which row a
    // receipt reached.
    QSqlQuery q = connection.run(QStringLiteral("select f_name, jian, number, b2 from %1 order by rowid")
                                     .arg(stock::tablesOf(family).stock));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return rows;
}

} // namespace

// Stock intake: the receipt's pieces and quantity go into its family's stock row.
class StockLedgerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The reset runs before every test function and every data row, so rows from one case never
    // reach the next.
    void init() { m_db.reset(); }

    // Shared data table: each test whose _data slot calls this runs once per family.
    void families_data()
    {
        QTest::addColumn<Family>("family");
        QTest::newRow("colour fabric") << Family::ColourFabric;
        QTest::newRow("auxiliary material") << Family::AuxiliaryMaterial;
    }

    void firstIntakeCreatesTheRowAndTheNextAddsToIt_data() { families_data(); }
    void firstIntakeCreatesTheRowAndTheNextAddsToIt()
    {
        QFETCH(Family, family);
        StockLedger ledger(m_db.connection());
        QCOMPARE(ledger.intake(family, receipt("华丰", "2", "100")), StockLedger::Outcome::NewRow);
        QCOMPARE(stockRows(m_db.connection(), family), QStringList{"华丰|2|100|Y"});
        // The padded " 3 " is accepted, so pieces are trimmed before parsing: 2+3 gives 5 pieces
        // and 100+120.5 gives 220.5.
        QCOMPARE(ledger.intake(family, receipt("华丰", " 3 ", "120.5")), StockLedger::Outcome::AddedToRow);
        QCOMPARE(stockRows(m_db.connection(), family), QStringList{"华丰|5|220.5|Y"});
    }

    void aSecondSupplier_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("colour fabric: one row, the first supplier's")
            << Family::ColourFabric << QStringList{"华丰|5|220.5|Y"};
        QTest::newRow("auxiliary material: a row per supplier")
            << Family::AuxiliaryMaterial << QStringList{"华丰|2|100|Y", "永信|3|120.5|Y"};
    }
    // For colour fabric the second supplier's receipt adds to the first row (2+3, 100+120.5) and
    // the row keeps 华丰 as supplier; for auxiliary material 永信 gets a row of its own.
    void aSecondSupplier()
    {
        QFETCH(Family, family);
        QFETCH(QStringList, rows);
        StockLedger ledger(m_db.connection());
        ledger.intake(family, receipt("华丰", "2", "100"));
        ledger.intake(family, receipt("永信", "3", "120.5"));
        QCOMPARE(stockRows(m_db.connection(), family), rows);
    }

    // Each data row changes exactly one key field of the baseline receipt, so a new row proves
    // that field is part of the colour-fabric match.
    void anotherItemGetsARowOfItsOwn_data()
    {
        QTest::addColumn<Receipt>("other");
        const Receipt same = receipt("华丰", "1", "1");
        Receipt r = same;
        r.item = QStringLiteral("超纤革");
        QTest::newRow("item") << r;
        r = same;
        r.colour = QStringLiteral("白色");
        QTest::newRow("colour") << r;
        r = same;
        r.specification = QStringLiteral("0.8mm");
        QTest::newRow("specification") << r;
        r = same;
        r.width = QStringLiteral("44\"");
        QTest::newRow("width") << r;
    }
    void anotherItemGetsARowOfItsOwn()
    {
        QFETCH(Receipt, other);
        StockLedger ledger(m_db.connection());
        ledger.intake(Family::ColourFabric, receipt("华丰", "2", "100"));
        QCOMPARE(ledger.intake(Family::ColourFabric, other), StockLedger::Outcome::NewRow);
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), (QStringList{"华丰|2|100|Y", "华丰|1|1|Y"}));
    }

    void anEmptyKeyPartStillFindsItsRow_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<QString>("colour");
        QTest::newRow("colour fabric, no text") << Family::ColourFabric << QString();
        QTest::newRow("colour fabric, blanks") << Family::ColourFabric << QStringLiteral("  ");
        QTest::newRow("auxiliary material, no text") << Family::AuxiliaryMaterial << QString();
        QTest::newRow("auxiliary material, empty text") << Family::AuxiliaryMaterial << QStringLiteral("");
    }
    // Both intakes carry the same missing, empty or blank colour, and the second must still find
    // the first row: 2+2 gives 4 pieces and 100+100 gives 200. A null QString and an empty one are
    // tested as separate cases.
    void anEmptyKeyPartStillFindsItsRow()
    {
        QFETCH(Family, family);
        QFETCH(QString, colour);
        Receipt r = receipt("华丰", "2", "100");
        r.colour = colour;
        StockLedger ledger(m_db.connection());
        ledger.intake(family, r);
        QCOMPARE(ledger.intake(family, r), StockLedger::Outcome::AddedToRow);
        QCOMPARE(stockRows(m_db.connection(), family), QStringList{"华丰|4|200|Y"});
    }

    // The row is inserted without jian, so its pieces are null; intake counts them as 0, giving
    // 0+3=3 pieces and 40+120.5=160.5.
    void aStockRowWithoutPiecesCountsThemAsNothing()
    {
        // A stocktaking import leaves the pieces empty.
        m_db.connection().run(QStringLiteral("insert into yousekucun (f_name, pname, color, scale, number, b1, b2) "
                                             "values ('华丰', 'PU革', '黑色', '1.2mm', 40, '54\"', 'Y')"));
        StockLedger(m_db.connection()).intake(Family::ColourFabric, receipt("华丰", "3", "120.5"));
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), QStringList{"华丰|3|160.5|Y"});
    }

    // Two identical rows each hold 1 piece and 10; the receipt updates only the first in rowid
    // order to 1+3=4 and 10+5=15, and the second stays at 1|10.
    void severalMatchingRowsGiveTheReceiptToTheFirst()
    {
        for (int i = 0; i < 2; ++i)
            m_db.connection().run(QStringLiteral("insert into yousekucun (f_name, pname, color, scale, jian, number, "
                                                 "b1, b2) values ('华丰', 'PU革', '黑色', '1.2mm', 1, 10, '54\"', 'Y')"));
        StockLedger(m_db.connection()).intake(Family::ColourFabric, receipt("华丰", "3", "5"));
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), (QStringList{"华丰|4|15|Y", "华丰|1|10|Y"}));
    }

    // named is the field label the error message must contain, so the message points at the field
    // that failed. "12O" holds a letter O where a digit would be.
    void anUnreadableNumberWritesNothing_data()
    {
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("named");
        QTest::newRow("empty pieces") << "" << "120.5" << "材料件数";
        QTest::newRow("letters in pieces") << "三" << "120.5" << "材料件数";
        QTest::newRow("empty quantity") << "3" << "  " << "验收数量";
        QTest::newRow("letters in quantity") << "3" << "12O" << "验收数量";
    }
    void anUnreadableNumberWritesNothing()
    {
        QFETCH(QString, pieces);
        QFETCH(QString, quantity);
        QFETCH(QString, named);
        StockLedger ledger(m_db.connection());
        ledger.intake(Family::ColourFabric, receipt("华丰", "2", "100"));
        // A baseline row is written first; the bad intake must throw instead of returning an
        // Outcome, and afterwards the row must still read 2|100, so nothing was partly written.
        try {
            ledger.intake(Family::ColourFabric, receipt("华丰", pieces, quantity));
            QFAIL("the intake went through");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), QStringList{"华丰|2|100|Y"});
    }

    void twoWorkstationsAtOnceBothCount_data() { families_data(); }
    void twoWorkstationsAtOnceBothCount()
    {
        if (!m_db.isPostgreSQL())
            QSKIP("two writers at the same moment are a PostgreSQL matter; SQLite serialises them by its file lock");
        QFETCH(Family, family);
        // Two workstations each run 500 intakes of 1 piece and 0.5, so any lost update shows as
        // fewer than 1000 pieces or less than 500; the test expects an empty string back when both
        // finish.
        constexpr int Intakes = 500;
        QCOMPARE(onTwoWorkstationsAtOnce(m_db.url(), [&](db::Connection &connection) {
                     StockLedger ledger(connection);
                     for (int i = 0; i < Intakes; ++i)
                         ledger.intake(family, receipt("华丰", "1", "0.5"));
                 }),
                 QString());
        QCOMPARE(stockRows(m_db.connection(), family), QStringList{"华丰|1000|500|Y"});
    }

private:
    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(StockLedgerTest)
#include "tst_stockledger.moc"
