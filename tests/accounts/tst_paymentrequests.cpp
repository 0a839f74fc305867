/*
 * Tests PaymentRequestStatement without a window. collect gathers one customer's unbilled notes up
 * to a date, together with the material lines of the notes it draws them for. throughScratchTable
 * copies lines into the qingkuanlinshi scratch table, and sums adds their amounts by kind.
 * markBilled sets the state of the notes on the statement and returns how many rows changed. A
 * line is a QStringList of customer, note, order, product, quantity, price, amount, date and kind.
 * The database is reset before each test.
 */
#include "ShippingFixture.h"

#include "accounts/PaymentRequestStatement.h"
#include "db/AppError.h"

#include <QtTest>

using accounts::PaymentRequestStatement;

namespace {

// The cut-off is inclusive: S-00, dated exactly 2024-05-31, is collected, while S-06 on 2024-06-01
// is not.
const QDate UpTo(2024, 5, 31);

// Each line as "note/order/product".
QStringList notesOf(const QVector<QStringList> &lines)
{
    QStringList texts;
    for (const QStringList &line : lines)
        texts << line[1] + '/' + line[2] + '/' + line[3];
    return texts;
}

} // namespace

// The statement's lines, its sums and the billing of its notes, without a window.
class PaymentRequestsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_db.reset(); }

    void theBuildCollectsTheCustomersUnbilledNotes()
    {
        // Notes are added out of voucher order, so the expected list also fixes the order in which
        // collect returns lines.
        addNote(m_db, "S-03", "甲鞋厂", "A-01", "PU", 30);
        addNote(m_db, "S-01", "甲鞋厂", "A-01", "TPU", 10, "代料", "1");
        addNote(m_db, "S-02", "甲鞋厂", "A-02", "布", 20, "代工", "2", "已款");
        addNote(m_db, "S-04", "甲鞋厂", "A-03", "皮", 40, "代工", "3");
        addNote(m_db, "S-05", "乙鞋厂", "A-01", "TPU", 50, "代料", "1");
        addNote(m_db, "S-06", "甲鞋厂", "A-04", "网布", 60, "代工", "2", "未请款", "2024-06-01");
        addNote(m_db, "S-00", "甲鞋厂", "A-05", "网布", 5, "代工", "2", "未请款", "2024-05-31");
        addMaterial(m_db, "甲鞋厂", "A-01", "TPU", "里布", "15");
        addMaterial(m_db, "甲鞋厂", "A-01", "TPU", "海绵", "25");
        addMaterial(m_db, "甲鞋厂", "A-01", "PU", "泡棉", "35");
        addMaterial(m_db, "乙鞋厂", "A-01", "TPU", "网布", "45");
        // S-03's own 泡棉 material is not collected because S-03 is an ordinary note; 乙鞋厂's 网布 row
        // for the same order and product stays out as well.
        const QVector<QStringList> lines = PaymentRequestStatement::collect(m_db.connection(), "甲鞋厂", UpTo);
        // Billed notes, other customers, marks other than 1 and 2 and later days stay out; a
        // note marked 1 brings its own materials right after it, an ordinary note none.
        QCOMPARE(notesOf(lines), (QStringList{"S-00/A-05/网布", "S-01/A-01/TPU", "M/A-01/里布", "M/A-01/海绵",
                                              "S-03/A-01/PU"}));
        // The note line keeps the fixture's quantity 100 and price 2.5, with the amount 10 at
        // index 6 and the kind last.
        QCOMPARE(lines[1], (QStringList{"甲鞋厂", "S-01", "A-01", "TPU", "100", "2.5", "10", "2024-05-06", "代料"}));
        // A material line carries its money at index 6: 15 for 里布.
        QCOMPARE(lines[2][6], QStringLiteral("15"));
    }

    void aMaterialAmountThatIsNoNumberNamesItsNote()
    {
        addNote(m_db, "S-01", "甲鞋厂", "A-01", "PU", 10);
        // S-02 is marked 1, so collect reads its material and meets the money 十五元; the error must
        // name both the note and the bad text.
        addNote(m_db, "S-02", "甲鞋厂", "A-02", "TPU", 10, "代料", "1");
        addMaterial(m_db, "甲鞋厂", "A-02", "TPU", "里布", "十五元");
        try {
            PaymentRequestStatement::collect(m_db.connection(), "甲鞋厂", UpTo);
            QFAIL("the build went on");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains("S-02") && e.message().contains("十五元"), qPrintable(e.message()));
        }
    }

    void theSumsCountOnlyTheirOwnKind_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<double>("customerMaterial");
        QTest::addColumn<double>("processing");
        QTest::newRow("empty") << QStringList{} << QList<double>{} << 0.0 << 0.0;
        // Worked through: 代料 sums 10.5 + 0.25 = 10.75, 代工 gives 20, and 其他 (1000) and the empty
        // kind (7) count in neither sum, so the total is 30.75.
        QTest::newRow("both kinds and another") << QStringList{"代料", "代工", "代料", "其他", ""}
                                                << QList<double>{10.5, 20, 0.25, 1000, 7} << 10.75 << 20.0;
    }
    void theSumsCountOnlyTheirOwnKind()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QList<double>, amounts);
        QFETCH(double, customerMaterial);
        QFETCH(double, processing);
        QVector<QStringList> lines;
        for (int i = 0; i < kinds.size(); ++i)
            lines << QStringList{"甲鞋厂", "S", "A", "PU", "1", "1", QString::number(amounts[i]), "2024-05-06", kinds[i]};
        // The lines go through the scratch table before they are summed, so the sums come from
        // what was stored.
        const auto sums = PaymentRequestStatement::sums(PaymentRequestStatement::throughScratchTable(m_db.connection(), lines));
        QCOMPARE(sums.customerMaterial, customerMaterial);
        QCOMPARE(sums.processing, processing);
        QCOMPARE(sums.total(), customerMaterial + processing);
    }

    void aCellThatIsNoNumberLeavesTheScratchTableAsItWas()
    {
        // The second call fails on 三 in the amount column; reading back S-1 shows that the failed
        // call did not replace the scratch table's earlier content.
        PaymentRequestStatement::throughScratchTable(m_db.connection(), {{"甲鞋厂", "S-1", "A", "PU", "1", "2", "3", "", ""}});
        QVERIFY_THROWS_EXCEPTION(AppError, PaymentRequestStatement::throughScratchTable(
                                               m_db.connection(), {{"乙鞋厂", "S-2", "A", "PU", "1", "2", "三", "", ""}}));
        QCOMPARE(m_db.scalar("select accessid from qingkuanlinshi").toString(), QStringLiteral("S-1"));
    }

    // Excluding a line leaves its note unbilled only when no other line of
    // the note and order stays on the statement.
    void billingMarksEveryLineOfTheNotesOnTheStatement_data()
    {
        QTest::addColumn<int>("excluded");
        QTest::addColumn<QStringList>("billed");
        QTest::newRow("nothing excluded") << -1 << QStringList{"PU", "TPU", "布"};
        QTest::newRow("one of two lines of a note") << 0 << QStringList{"PU", "TPU", "布"};
        // Collected in the order PU, TPU, 布: dropping PU still bills it, because TPU of the same
        // note and order stays, whereas dropping 布 leaves order A-02 with no line on the
        // statement.
        QTest::newRow("the last line of an order") << 2 << QStringList{"PU", "TPU"};
    }
    void billingMarksEveryLineOfTheNotesOnTheStatement()
    {
        QFETCH(int, excluded);
        QFETCH(QStringList, billed);
        addNote(m_db, "S-01", "甲鞋厂", "A-01", "PU", 10);
        addNote(m_db, "S-01", "甲鞋厂", "A-01", "TPU", 20);
        addNote(m_db, "S-01", "甲鞋厂", "A-02", "布", 30);
        // 乙鞋厂's line shares voucher S-01 but is never collected for 甲鞋厂 and is never billed.
        addNote(m_db, "S-01", "乙鞋厂", "A-03", "皮", 40);
        QVector<QStringList> lines = PaymentRequestStatement::collect(m_db.connection(), "甲鞋厂", UpTo);
        QCOMPARE(lines.size(), 3);
        if (excluded >= 0)
            lines.remove(excluded);
        // The returned count is the number of note rows whose state changed.
        QCOMPARE(PaymentRequestStatement::markBilled(m_db.connection(), lines), billed.size());
        QCOMPARE(billedProducts(), billed);
        // A second update marks nothing, and billed notes are not collected again.
        QCOMPARE(PaymentRequestStatement::markBilled(m_db.connection(), lines), 0);
        // Only the notes left unbilled come back on a second collect.
        QCOMPARE(PaymentRequestStatement::collect(m_db.connection(), "甲鞋厂", UpTo).size(), 3 - billed.size());
    }

private:
    QStringList billedProducts()
    {
        QStringList products;
        // The fixture puts the state in b1; ordering by rowid gives insertion order.
        QSqlQuery rows = m_db.connection().run("select pname from chuhuo where b1='已款' order by rowid");
        while (rows.next())
            products << rows.value(0).toString();
        return products;
    }

    TestDatabase m_db;
};

QTEST_MAIN(PaymentRequestsTest)
#include "tst_paymentrequests.moc"
