/*
 * Tests the greige fabric window's three tabs (receipts, stock, issues) and the GreigeStock class
 * beneath them. GreigeStock's receive adds a movement to the peicun row of its item and
 * specification, or creates that row. Its issue records a peichu row and subtracts the quantity,
 * or throws AppError naming why. The window tests drive buttons with queued answers and read
 * peicun through stockRows. The class tests call GreigeStock directly on the same connection, and
 * the last test runs it from two connections at once.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TwoWorkstations.h"

#include "reference/EntryPanel.h"
#include "stock/GreigeFabricWindow.h"
#include "stock/GreigeStock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

using stock::GreigeFabricWindow;
using stock::GreigeMovement;
using stock::GreigeStock;

namespace {

// The greige stock rows as "item|specification|quantity", in stored order.
QStringList stockRows(db::Connection &connection)
{
    QSqlQuery q = connection.run(QStringLiteral("select pname, scale, number from peicun order by rowid"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return rows;
}

} // namespace

// Greige fabric: receipts written into stock by 写入仓库, issues taken out of
// stock at once, the stock tab's search, and the refused issue.
class GreigeFabricTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        // A supplier row must exist before the window is built, so the issue lists and facname can
        // show 永信.
        m_db.connection().run(QStringLiteral("insert into factory (id, name) values ('1', '永信')"));
        m_dialogs.clear();
        m_window = std::make_unique<GreigeFabricWindow>(m_db.connection());
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    // Each press of 写入仓库 adds the receipt the fields hold; issues take
    // their quantity out, below zero too; deleting an issue gives nothing back.
    void receiptsAndIssuesMoveTheStock()
    {
        stock::GreigeReceiptsPage *r = m_window->receipts();
        enterReceipt("棉布", "1.0MM", "100");
        // The add question and the write-to-stock question each take one answer.
        m_dialogs.answer({true, true});
        r->button(QStringLiteral("BitBtn1"))->click();
        // The first write creates the stock row, with the "added" message; the second adds to it,
        // with the "changed stock" message.
        r->stockButton()->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!", "确定加入到胚布仓库中吗？",
                                                "添加资料成功!"}));
        m_dialogs.answer({true, true});
        r->button(QStringLiteral("BitBtn1"))->click();
        r->stockButton()->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("修改原有库存量成功!"));
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|200"});
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from peijin")).toInt(), 2);
        // One more write adds the fields' 100 again without a new receipt, which gives 300.
        m_dialogs.answer({true});
        r->stockButton()->click();
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|300"});

        issue("30");
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|270"});
        // An issue may take stock below zero: 270 − 300 = −30.
        issue("300");
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|-30"});
        QCOMPARE(m_dialogs.texts().mid(m_dialogs.texts().size() - 3),
                 (QStringList{"确定此次发料吗？按下YES将会从胚布库存中减去此次发料数量!", "添加资料成功!",
                              "修改原有库存量成功!"}));
        stock::GreigeIssuesPage *i = m_window->issues();
        QCOMPARE(i->table().rowCount(), 2);
        // The issue grid shows the supplier's name in facname.
        QCOMPARE(i->table().value(0, QStringLiteral("facname")).toString(), QStringLiteral("永信"));

        i->setCurrentRow(0);
        m_dialogs.answer({true});
        i->deleteRow();
        QCOMPARE(m_dialogs.last(), QStringLiteral("已成功删除！"));
        QCOMPARE(i->table().rowCount(), 1);
        // Deleting an issue row leaves the stock at −30.
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|-30"});
    }

    // The amounts of the Part: two receipts of 100 make 200; 30 out leaves 170, 200 more −30.
    void theStockFollowsReceiptsAndIssues()
    {
        // GreigeStock is driven without the window; receive reports whether it created a row or
        // added to one.
        GreigeStock greige(m_db.connection());
        QCOMPARE(greige.receive(movement("100")), GreigeStock::Outcome::NewRow);
        QCOMPARE(greige.receive(movement("100")), GreigeStock::Outcome::AddedToRow);
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|200"});
        greige.issue(movement("30"));
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|170"});
        greige.issue(movement("200"));
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|-30"});
        // Both issues are recorded: 30 + 200 = 230.
        QCOMPARE(m_db.scalar(QStringLiteral("select sum(number) from peichu")).toDouble(), 230.0);
    }

    // Each refused movement must name its cause in the AppError message: the missing item, 没有品名
    // for an unknown specification, or the issue or receipt quantity for a letter (3O, abc) or for
    // 1e13.
    void aMovementThatCannotBeMadeStoresNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("isIssue");
        QTest::addColumn<QString>("named");
        QTest::newRow("issue of an item without stock") << "麻布" << "30" << true << "麻布";
        QTest::newRow("issue of another specification") << "棉布 " << "30" << true << "没有品名";
        QTest::newRow("issue of a letter") << "棉布" << "3O" << true << "发料数量";
        QTest::newRow("issue beyond any sensible quantity") << "棉布" << "1e13" << true << "发料数量";
        QTest::newRow("receipt of a letter") << "棉布" << "abc" << false << "进料数量";
    }
    void aMovementThatCannotBeMadeStoresNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(bool, isIssue);
        QFETCH(QString, named);
        GreigeStock greige(m_db.connection());
        greige.receive(movement("100"));
        GreigeMovement m = movement(quantity);
        m.item = item;
        // Only this data row changes the specification, to 2.0MM, for which no stock row exists.
        if (QTest::currentDataTag() == QLatin1String("issue of another specification"))
            m.specification = QStringLiteral("2.0MM");
        try {
            // receive returns an Outcome, so void() makes both arms of the conditional void.
            isIssue ? greige.issue(m) : void(greige.receive(m));
            QFAIL("the movement went through");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        // A refused movement leaves the 100 received in setup and writes no peichu row.
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|100"});
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from peichu")).toInt(), 0);
    }

    // The window says why and keeps the issue's fields and the grid as they were.
    void theWindowRefusesAnIssueWithoutStock()
    {
        stock::GreigeIssuesPage *i = m_window->issues();
        issue("30", "麻布");
        // The refusal message names the missing item, and no success message follows.
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("麻布")), qPrintable(m_dialogs.last()));
        QVERIFY(!m_dialogs.texts().contains(QStringLiteral("添加资料成功!")));
        QCOMPARE(i->table().rowCount(), 0);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from peichu")).toInt(), 0);
        // The typed quantity stays in the field after the refusal.
        QCOMPARE(i->entryPanel()->text(QStringLiteral("Edit6")), QStringLiteral("30"));
    }

    // Mode 0 filters by item, mode 1 by specification with rows ordered by it, and mode 2 shows
    // all rows ordered by item name.
    void theStockSearch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("by item name") << 0 << "棉布" << QStringList{"棉布|2.0MM|5", "棉布|1.0MM|40.5"};
        QTest::newRow("by specification, ordered by it") << 1 << "1.0MM" << QStringList{"麻布|1.0MM|7", "棉布|1.0MM|40.5"};
        QTest::newRow("all by item name") << 2 << ""
                                          << QStringList{"麻布|1.0MM|7", "棉布|2.0MM|5", "棉布|1.0MM|40.5"};
    }
    void theStockSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        for (const char *row : {"'棉布', '2.0MM', 5", "'麻布', '1.0MM', 7", "'棉布', '1.0MM', 40.5"})
            m_db.connection().run(QStringLiteral("insert into peicun (pname, scale, number) values (%1)")
                                      .arg(QString::fromUtf8(row)));
        stock::GreigeStockPage *s = m_window->stock();
        // The stock table opens only through a search with a mode; a search before a mode is
        // chosen leaves it closed.
        QVERIFY(!s->table().isOpen());
        s->search();
        QVERIFY2(!s->table().isOpen(), "a search without a mode shows nothing");
        combo(s, "ComboBox2")->setCurrentIndex(mode);
        // The value list is hidden only in mode 2, which takes no value.
        QCOMPARE(!combo(s, "ComboBox1")->isHidden(), mode != 2);
        if (mode != 2)
            combo(s, "ComboBox1")->setCurrentText(value);
        s->button(QStringLiteral("SpeedButton2"))->click();
        QStringList shown;
        for (int r = 0; r < s->model().rowCount(); ++r)
            shown << QStringLiteral("%1|%2|%3").arg(s->model().index(r, 0).data().toString(),
                                                   s->model().index(r, 1).data().toString(),
                                                   s->model().index(r, 2).data().toString());
        // Rows of one item keep their stored order; pinyin order is not the database's.
        if (mode != 1)
            std::sort(shown.begin(), shown.end());
        QStringList expected = rows;
        if (mode != 1)
            std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        // Column 2's header must read 数量.
        QCOMPARE(s->model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("数量"));
    }

    // The stock grid is typed into and 修改 stores it; 删除 asks, then deletes.
    void theStockIsCorrectedAndDeletedInItsGrid()
    {
        m_db.connection().run(QStringLiteral("insert into peicun (pname, scale, number) values ('棉布', '1.0MM', 5)"));
        stock::GreigeStockPage *s = m_window->stock();
        m_dialogs.answer({true});
        // The stock table is not yet searched, so delete shows only the "no records" message.
        s->deleteRow();
        QCOMPARE(m_dialogs.last(), QStringLiteral("表中没有记录可删除！"));
        combo(s, "ComboBox2")->setCurrentIndex(2);
        s->search();
        s->setCurrentRow(0);
        // The quantity cell is edited in the model, as typing into the grid would do.
        QVERIFY(s->model().setData(s->model().index(0, 2), QStringLiteral("12.5"), Qt::EditRole));
        m_dialogs.clear();
        s->button(QStringLiteral("BitBtn8"))->click();
        // 修改 stores the edit without asking anything.
        QCOMPARE(m_dialogs.texts(), QStringList());
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|12.5"});
        m_dialogs.answer({true});
        s->button(QStringLiteral("BitBtn9"))->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确认删除你选择的数据吗？", "已成功删除！"}));
        QCOMPARE(stockRows(m_db.connection()), QStringList());
    }

    // Each grid fills its own tab's fields; the receipt fields keep theirs,
    // also when a stock row is picked.
    void eachGridFillsItsOwnTab()
    {
        // Stock of 棉布 100 is received directly; the 麻布 receipt below is only added, never written
        // to stock.
        GreigeStock(m_db.connection()).receive(movement("100"));
        enterReceipt("麻布", "3.0MM", "7");
        m_dialogs.answer({true});
        m_window->receipts()->button(QStringLiteral("BitBtn1"))->click();
        issue("30");
        stock::GreigeIssuesPage *i = m_window->issues();
        i->entryPanel()->setText(QStringLiteral("Edit6"), QString());
        // Edit6 was cleared first, so the 30 seen after pickRow comes from the issue row.
        i->pickRow(0);
        QCOMPARE(i->entryPanel()->text(QStringLiteral("Edit6")), QStringLiteral("30"));
        QCOMPARE(i->entryPanel()->text(QStringLiteral("ComboBox3")), QStringLiteral("永信"));
        stock::GreigeStockPage *s = m_window->stock();
        combo(s, "ComboBox2")->setCurrentIndex(2);
        s->search();
        // Stock row 0 is the 棉布 row, yet the receipt fields keep 麻布 and 7.
        s->pickRow(0);
        QCOMPARE(m_window->receipts()->entryPanel()->text(QStringLiteral("Edit1")), QStringLiteral("麻布"));
        QCOMPARE(m_window->receipts()->entryPanel()->text(QStringLiteral("Edit3")), QStringLiteral("7"));
        m_window->receipts()->entryPanel()->setText(QStringLiteral("Edit1"), QString());
        // The receipt field is cleared first, so pickRow on receipts must bring 麻布 back from the
        // receipt row.
        m_window->receipts()->pickRow(0);
        QCOMPARE(m_window->receipts()->entryPanel()->text(QStringLiteral("Edit3")), QStringLiteral("7"));
        QCOMPARE(m_window->receipts()->entryPanel()->text(QStringLiteral("Edit1")), QStringLiteral("麻布"));
    }

    // Both 退出 buttons of the receipts tab close the window, as the others do.
    void everyExitClosesTheWindow_data()
    {
        // Each row names a tab index and the exit button on that tab's page.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::newRow("receipts") << 0 << "BitBtn6";
        QTest::newRow("receipts, second") << 0 << "BitBtn7";
        QTest::newRow("stock") << 1 << "BitBtn10";
        QTest::newRow("issues") << 2 << "BitBtn15";
    }
    void everyExitClosesTheWindow()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        m_window->tabs()->setCurrentIndex(tab);
        m_window->page(tab)->button(button)->click();
        QVERIFY(!m_window->isVisible());
    }

    // The issue lists offer the greige stock and the suppliers as they are
    // each time the tab is shown.
    void theIssueListsAreReadWhenTheTabIsShown()
    {
        m_window->tabs()->setCurrentIndex(2);
        // The issue lists are read when the tab is shown; with no stock, the item list is empty.
        QCOMPARE(combo(m_window->issues(), "ComboBox7")->count(), 0);
        m_window->tabs()->setCurrentIndex(0);
        // Stock is received while another tab is shown, so switching back must read the lists
        // again.
        GreigeStock(m_db.connection()).receive(movement("100"));
        m_window->tabs()->setCurrentIndex(2);
        QCOMPARE(combo(m_window->issues(), "ComboBox7")->currentText(), QStringLiteral("棉布"));
        QCOMPARE(combo(m_window->issues(), "ComboBox9")->currentText(), QStringLiteral("1.0MM"));
        QCOMPARE(combo(m_window->issues(), "ComboBox3")->currentText(), QStringLiteral("永信"));
    }

    void searchReceiptsByItemWithinTheDates()
    {
        // Four receipts: three of 棉布 on 03-01, 03-05 and 03-10, and one of 麻布 on 03-05.
        for (const char *row : {"'棉布', '2024-03-01'", "'棉布', '2024-03-10'", "'麻布', '2024-03-05'",
                                "'棉布', '2024-03-05'"})
            m_db.connection().run(QStringLiteral("insert into peijin (pname, date) values (%1)")
                                      .arg(QString::fromUtf8(row)));
        stock::GreigeReceiptsPage *r = m_window->receipts();
        combo(r, "ComboBox8")->setCurrentIndex(0);
        combo(r, "ComboBox6")->setCurrentText(QStringLiteral("棉布"));
        r->rangeFrom()->setDate(QDate(2024, 3, 1));
        r->rangeTo()->setDate(QDate(2024, 3, 5));
        r->search();
        // 棉布 from 03-01 to 03-05 with both ends included gives 2; the 03-10 row and the 麻布 row are
        // left out.
        QCOMPARE(r->table().rowCount(), 2);
        r->refresh();
        // refresh drops the search and shows all four receipts.
        QCOMPARE(r->table().rowCount(), 4);
    }

    // Each workstation issues 500 in all, at once as the other: the stock
    // falls by exactly 1,000.
    void twoWorkstationsIssuingAtOnceBothCount_data()
    {
        QTest::addColumn<int>("issues");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("one issue of 500 each") << 1 << "500";
        QTest::newRow("500 issues of 1 each") << 500 << "1";
    }
    // Both workstations run the same issues at once on their own connections. From 2000 they must
    // leave 2000 − 2 × 500 = 1000, with one peichu row per issue. An empty returned string means
    // neither workstation failed.
    void twoWorkstationsIssuingAtOnceBothCount()
    {
        if (!m_db.isPostgreSQL())
            QSKIP("two writers at the same moment are a PostgreSQL matter; SQLite serialises them by its file lock");
        QFETCH(int, issues);
        QFETCH(QString, quantity);
        GreigeStock(m_db.connection()).receive(movement("2000"));
        QCOMPARE(onTwoWorkstationsAtOnce(m_db.url(), [&](db::Connection &connection) {
                     GreigeStock greige(connection);
                     for (int i = 0; i < issues; ++i)
                         greige.issue(movement(quantity));
                 }),
                 QString());
        QCOMPARE(stockRows(m_db.connection()), QStringList{"棉布|1.0MM|1000"});
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from peichu")).toInt(), 2 * issues);
    }

private:
    // A movement of 棉布 1.0MM on 2024-03-05 from 永信; the quantity text is passed on as given.
    static GreigeMovement movement(const QString &quantity)
    {
        return {QStringLiteral("棉布"), QStringLiteral("1.0MM"), quantity, QDate(2024, 3, 5), QStringLiteral("永信")};
    }
    static QComboBox *combo(QWidget *in, const char *name) { return in->findChild<QComboBox *>(QLatin1String(name)); }
    void enterReceipt(const QString &item, const QString &specification, const QString &quantity)
    {
        reference::EntryPanel *p = m_window->receipts()->entryPanel();
        p->setText(QStringLiteral("Edit1"), item);
        p->setText(QStringLiteral("Edit2"), specification);
        p->setText(QStringLiteral("Edit3"), quantity);
    }
    // One yes is queued for the issue's confirmation before BitBtn11 is clicked.
    void issue(const QString &quantity, const QString &item = QStringLiteral("棉布"))
    {
        stock::GreigeIssuesPage *i = m_window->issues();
        i->entryPanel()->setText(QStringLiteral("ComboBox7"), item);
        i->entryPanel()->setText(QStringLiteral("ComboBox9"), QStringLiteral("1.0MM"));
        i->entryPanel()->setText(QStringLiteral("ComboBox3"), QStringLiteral("永信"));
        i->entryPanel()->setText(QStringLiteral("Edit6"), quantity);
        m_dialogs.answer({true});
        i->button(QStringLiteral("BitBtn11"))->click();
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<GreigeFabricWindow> m_window;
};

QTEST_MAIN(GreigeFabricTest)
#include "tst_greigefabric.moc"
