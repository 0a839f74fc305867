/*
 * Tests the stocktaking window. Counts entered through the shared entry panel are stored as typed
 * without touching stock; a date search that finds rows enables 导入; and 导入 replaces one family's
 * stock table by the count rows of the chosen range, or leaves it unchanged when refused or
 * failing. init resets the database, puts one old row into each family's stock table, clears the
 * scripted dialog answers and opens a fresh window, which cleanup destroys. Helpers write count
 * rows straight into the stocktaking table with SQL and read stock rows back with nulls shown as
 * "-". ScriptedDialogs answers the questions and records the texts and icons the tests check.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "reference/EntryPanel.h"
#include "stock/StockLedger.h"
#include "stock/StocktakingImport.h"
#include "stock/StocktakingSheet.h"
#include "stock/StocktakingWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QSqlQuery>
#include <QtTest>

using stock::Family;
using stock::StocktakingPage;
using stock::StocktakingWindow;

Q_DECLARE_METATYPE(stock::Family)

namespace {

// A family's stock rows, every column, in stored order.
QStringList stockRows(db::Connection &connection, Family family)
{
    // All ten columns are joined with '|' and a NULL becomes "-", so a "-" in an expected row
    // means a null column, not the text "-".
    QSqlQuery q = connection.run(
        QStringLiteral("select f_name, pname, color, scale, jian, number, b1, b2, price, money from %1 order by rowid")
            .arg(stock::tablesOf(family).stock));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < 10; ++c)
            values << (q.value(c).isNull() ? QStringLiteral("-") : q.value(c).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// values is spliced into the SQL as written, so callers double their quotes: '54''''' in the C++
// literal is the SQL literal '54''''', which stores 54''.
void insertCount(db::Connection &connection, Family family, const QString &values)
{
    connection.run(QStringLiteral("insert into %1 (facname, pname, color, scale, width, b1, kucun, pancun, price, date) "
                                  "values (%2)")
                       .arg(stock::stocktakingTable(family), values));
}

} // namespace

// Stocktaking: counts recorded as typed, the date search that opens 导入, and
// 导入, which replaces a family's stock by the count rows of a range in one
// transaction.
class StocktakingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        // This old row (2 pieces, 50 at price 2, amount 100) is what 导入 must remove; tests also
        // check that the other family keeps exactly this one row.
        for (Family family : {Family::ColourFabric, Family::AuxiliaryMaterial})
            m_db.connection().run(QStringLiteral("insert into %1 (f_name, pname, color, scale, jian, number, b1, b2, "
                                                 "price, money) values ('华丰', '旧料', '黑色', '1.2mm', 2, 50, "
                                                 "'54''''', 'Y', 2, 100)")
                                      .arg(stock::tablesOf(family).stock));
        // Answers and recorded texts from the previous test are dropped before the new window is
        // built.
        m_dialogs.clear();
        m_window = std::make_unique<StocktakingWindow>(m_db.connection());
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    // The confirmation question differs per family, so each data row carries the text the add
    // command must ask.
    void families_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<QString>("question");
        QTest::newRow("colour fabric") << Family::ColourFabric << "确定加入到下面有色材料表格中吗？";
        QTest::newRow("auxiliary material") << Family::AuxiliaryMaterial << "确定加入到下面副料表格中吗？";
    }

    void aCountIsStoredAsTypedAndChangesNoStock_data() { families_data(); }
    // The counts are typed with blanks (" 华丰 ", "年底 ") and come back trimmed, while the typed -5
    // is stored as yingkui; the add asks its question, is answered yes, and reports success.
    void aCountIsStoredAsTypedAndChangesNoStock()
    {
        QFETCH(Family, family);
        QFETCH(QString, question);
        const QStringList before = stockRows(m_db.connection(), family);
        enterCount();
        m_dialogs.answer({true});
        // The button is found through the command the page's declaration names for adding.
        page(family)->button(page(family)->declaration().commands.add)->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{question, "添加资料成功!"}));
        QSqlQuery q = m_db.connection().run(
            QStringLiteral("select facname, pname, scale, color, width, b1, kucun, pancun, yingkui, price, memo from %1")
                .arg(stock::stocktakingTable(family)));
        QVERIFY(q.next());
        QStringList values;
        // Columns are read in the select's order, so scale comes before colour here, unlike the
        // entry order.
        for (int c = 0; c < 11; ++c)
            values << q.value(c).toString();
        QCOMPARE(values, (QStringList{"华丰", "PU革", "1.2mm", "白色", "54''", "Y", "100", "95", "-5", "2.5", "年底"}));
        QVERIFY(!q.next());
        QCOMPARE(page(family)->table().rowCount(), 1);
        QCOMPARE(stockRows(m_db.connection(), family), before);
        for (Family f : {Family::ColourFabric, Family::AuxiliaryMaterial})
            QCOMPARE(stockRows(m_db.connection(), f).size(), 1);
    }

    // The row pick fills the shared fields from the tab's row; the unit keeps its text.
    void theRowPickLeavesTheUnit()
    {
        // The count row's unit is 'PC', but Edit6 holds KG before the pick and must still hold KG
        // after it, while supplier, width and book stock come from the row.
        insertCount(m_db.connection(), Family::AuxiliaryMaterial,
                    QStringLiteral("'永信', '织带', '红色', '2mm', '44''''', 'PC', 10, 9, 1, '2024-03-05'"));
        StocktakingPage *p = page(Family::AuxiliaryMaterial);
        p->refresh();
        panel().setText("Edit6", "KG");
        p->pickRow(0);
        QCOMPARE(panel().text("ComboBox1"), QStringLiteral("永信"));
        QCOMPARE(panel().text("ComboBox5"), QStringLiteral("44''"));
        QCOMPARE(panel().text("Edit2"), QStringLiteral("10"));
        QCOMPARE(panel().text("Edit6"), QStringLiteral("KG"));
    }

    // Enter walks from the date to the remark and passes the unit by.
    void enterPassesTheUnitBy()
    {
        // Focus only moves inside the active window, so the window is made active before the key
        // clicks.
        QApplication::setActiveWindow(m_window.get());
        panel().field("DateTimePicker1")->setFocus();
        QTest::keyClick(panel().field("DateTimePicker1"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), panel().field("Edit3"));
        QTest::keyClick(panel().field("Edit3"), Qt::Key_Return);
        // Edit3 is the remark; Return there must not land on the unit field Edit6.
        QVERIFY(QApplication::focusWidget() != panel().field("Edit6"));
    }

    // mode is the index in ComboBox9: 0 to 2 are non-date searches and 3 is the date search. The
    // count is dated 2024-03-05, so a range ending 03-04 finds nothing and one ending 03-05 finds
    // it, showing the end date is inclusive.
    void importIsOpenedOnlyByADateSearchWithRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("supplier") << 0 << QDate(2024, 3, 31) << false;
        QTest::newRow("item") << 1 << QDate(2024, 3, 31) << false;
        QTest::newRow("specification") << 2 << QDate(2024, 3, 31) << false;
        QTest::newRow("dates without rows") << 3 << QDate(2024, 3, 4) << false;
        QTest::newRow("dates with rows") << 3 << QDate(2024, 3, 5) << true;
    }
    void importIsOpenedOnlyByADateSearchWithRows()
    {
        QFETCH(int, mode);
        QFETCH(QDate, to);
        QFETCH(bool, enabled);
        insertCount(m_db.connection(), Family::ColourFabric,
                    QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', 100, 95, 2.5, '2024-03-05'"));
        StocktakingPage *p = page(Family::ColourFabric);
        // 导入 starts disabled, and enabling it on one tab leaves the other tab's button disabled.
        QVERIFY(!p->importButton()->isEnabled());
        combo(p, "ComboBox9")->setCurrentIndex(mode);
        p->rangeFrom()->setDate(QDate(2024, 3, 1));
        p->rangeTo()->setDate(to);
        p->search();
        QCOMPARE(p->importButton()->isEnabled(), enabled);
        QVERIFY(!page(Family::AuxiliaryMaterial)->importButton()->isEnabled());
        // Once opened it stays open, whatever is searched later.
        combo(p, "ComboBox9")->setCurrentIndex(0);
        p->search();
        p->refresh();
        QCOMPARE(p->importButton()->isEnabled(), enabled);
    }

    void importReplacesTheStockByTheCounts_data() { families_data(); }
    // Of four counts, three fall in March and the 04-01 row (外料) is left out. Each imported row
    // takes the book stock kucun, not the counted pancun (100, not 95), and the amount is quantity
    // times price: 100×2.5=250, 7×2=14, and a null price gives a null amount. The old 旧料 row is
    // gone, and the other family still has its one row.
    void importReplacesTheStockByTheCounts()
    {
        QFETCH(Family, family);
        insertCount(m_db.connection(), family,
                    QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', 100, 95, 2.5, '2024-03-01'"));
        insertCount(m_db.connection(), family,
                    QStringLiteral("'永信', 'EVA片', '米黄', '3mm', '44''''', 'PC', 8, 8, null, '2024-03-31'"));
        insertCount(m_db.connection(), family,
                    QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', 7, 7, 2, '2024-03-31'"));
        insertCount(m_db.connection(), family,
                    QStringLiteral("'华丰', '外料', '白色', '1.2mm', '54''''', 'Y', 1, 1, 1, '2024-04-01'"));
        StocktakingPage *p = openImport(family);
        // The search's dialogs are cleared so that only the import's confirmation is recorded.
        m_dialogs.clear();
        m_dialogs.answer({true});
        p->importButton()->click();
        QCOMPARE(m_dialogs.texts(), QStringList{"确认将你所选择的时间范围内的盘点数据导入到现有库存查询表中吗？\n"
                                                "这样做会把现有库存查询表中原先的数全部清空掉!"});
        // No supplier and no pieces; the same item twice stays two rows.
        QCOMPARE(stockRows(m_db.connection(), family),
                 (QStringList{"-|PU革|白色|1.2mm|-|100|54''|Y|2.5|250", "-|EVA片|米黄|3mm|-|8|44''|PC|-|-",
                              "-|PU革|白色|1.2mm|-|7|54''|Y|2|14"}));
        const Family other = family == Family::ColourFabric ? Family::AuxiliaryMaterial : Family::ColourFabric;
        QCOMPARE(stockRows(m_db.connection(), other).size(), 1);
    }

    // The first click has no answer scripted, so the confirmation is not accepted and stock stays
    // the same. The range is then moved to January 2025 with no new search; the button stays
    // enabled, and a confirmed import of that empty range empties the stock table.
    void importAnsweredNoOrOverAnEmptyRange()
    {
        insertCount(m_db.connection(), Family::ColourFabric,
                    QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', 100, 95, 2.5, '2024-03-05'"));
        StocktakingPage *p = openImport(Family::ColourFabric);
        const QStringList before = stockRows(m_db.connection(), Family::ColourFabric);
        p->importButton()->click();
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), before);
        p->rangeFrom()->setDate(QDate(2025, 1, 1));
        p->rangeTo()->setDate(QDate(2025, 1, 31));
        m_dialogs.answer({true});
        p->importButton()->click();
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), QStringList());
    }

    // Imported rows hold no pieces: a later intake of the same item adds to
    // them as to pieces of 0 instead of stopping.
    void anIntakeAfterTheImportAddsToTheImportedRow()
    {
        insertCount(m_db.connection(), Family::ColourFabric,
                    QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', 100, 95, 2.5, '2024-03-05'"));
        // replaceStockByCounts returns 1, the number of count rows imported from March.
        QCOMPARE(stock::replaceStockByCounts(m_db.connection(), Family::ColourFabric, QDate(2024, 3, 1),
                                             QDate(2024, 3, 31)),
                 1);
        stock::Receipt receipt;
        receipt.supplier = QStringLiteral("华丰");
        receipt.item = QStringLiteral("PU革");
        receipt.colour = QStringLiteral("白色");
        receipt.specification = QStringLiteral("1.2mm");
        receipt.width = QStringLiteral("54''");
        receipt.unit = QStringLiteral("Y");
        receipt.pieces = QStringLiteral("2");
        receipt.quantity = QStringLiteral("50");
        // The imported row has no supplier and null pieces, yet the colour-fabric intake finds it
        // and adds: 0+2=2 pieces and 100+50=150, while price 2.5 and amount 250 stay as imported.
        QCOMPARE(stock::StockLedger(m_db.connection()).intake(Family::ColourFabric, receipt),
                 stock::StockLedger::Outcome::AddedToRow);
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric),
                 QStringList{"-|PU革|白色|1.2mm|2|150|54''|Y|2.5|250"});
    }

    // 1e13 as book stock is reported by the row's item 末行; 1e7 quantity at price 1e7 gives an
    // amount of 1e14, reported as 金额. SQLite accepts the text 'abc' into kucun, so only there can
    // such a count row reach 导入.
    void aFailingImportLeavesThePreviousStock_data()
    {
        QTest::addColumn<QString>("lastCount");
        QTest::addColumn<QString>("named");
        QTest::newRow("book stock beyond any sensible quantity")
            << "'华丰', '末行', '白色', '1.2mm', '54''''', 'Y', 1e13, 1, 1, '2024-03-31'" << "末行";
        QTest::newRow("an amount beyond any sensible value")
            << "'华丰', '末行', '白色', '1.2mm', '54''''', 'Y', 1e7, 1, 1e7, '2024-03-31'" << "金额";
        if (!m_db.isPostgreSQL())
            QTest::newRow("a letter in the book stock")
                << "'华丰', '末行', '白色', '1.2mm', '54''''', 'Y', 'abc', 1, 1, '2024-03-31'" << "末行";
    }
    void aFailingImportLeavesThePreviousStock()
    {
        QFETCH(QString, lastCount);
        QFETCH(QString, named);
        // Three valid rows (kucun 0, 1, 2) come first, so the failure happens after earlier rows
        // were written inside the transaction; two dialogs are expected, the confirmation and a
        // critical error naming the cause and saying the stock is unchanged.
        for (int i = 0; i < 3; ++i)
            insertCount(m_db.connection(), Family::ColourFabric,
                        QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', %1, 95, 2.5, '2024-03-05'").arg(i));
        insertCount(m_db.connection(), Family::ColourFabric, lastCount);
        const QStringList before = stockRows(m_db.connection(), Family::ColourFabric);
        StocktakingPage *p = openImport(Family::ColourFabric);
        m_dialogs.clear();
        m_dialogs.answer({true});
        p->importButton()->click();
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown.last().icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs.last().contains(named), qPrintable(m_dialogs.last()));
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("现有库存没有改变")), qPrintable(m_dialogs.last()));
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), before);
    }

    // The server connection lost half-way through: the server drops the
    // transaction, the stock stays as it was, and the user is told.
    void aConnectionLostHalfWayLeavesThePreviousStock()
    {
        if (!m_db.isPostgreSQL())
            QSKIP("a server connection is a PostgreSQL matter");
        // The trigger ends the session when the import inserts the row whose item is 末行, the third
        // of three, cutting the connection in the middle of the transaction.
        m_db.connection().run(QStringLiteral(
            "create or replace function end_session_at_last_row() returns trigger as $$ begin "
            "if new.pname = '末行' then perform pg_terminate_backend(pg_backend_pid()); end if; "
            "return new; end $$ language plpgsql"));
        m_db.connection().run(QStringLiteral("create trigger end_session before insert on yousekucun "
                                             "for each row execute function end_session_at_last_row()"));
        for (const char *item : {"PU革", "EVA片", "末行"})
            insertCount(m_db.connection(), Family::ColourFabric,
                        QStringLiteral("'华丰', '%1', '白色', '1.2mm', '54''''', 'Y', 10, 10, 2, '2024-03-05'")
                            .arg(QString::fromUtf8(item)));
        const QStringList before = stockRows(m_db.connection(), Family::ColourFabric);
        StocktakingPage *p = openImport(Family::ColourFabric);
        m_dialogs.clear();
        m_dialogs.answer({true});
        p->importButton()->click();
        // The message is kept before cleanup, because the trigger and function are dropped on a
        // second connection while the first session is gone.
        const QString shown = m_dialogs.last();
        auto other = m_db.connectAgain();
        other->run(QStringLiteral("drop trigger end_session on yousekucun"));
        other->run(QStringLiteral("drop function end_session_at_last_row()"));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown.last().icon, QMessageBox::Critical);
        QVERIFY2(shown.contains(QStringLiteral("连接已中断")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("现有库存没有改变")), qPrintable(shown));
        // The rows read through the second connection equal the rows from before the import, so
        // the server discarded the partial transaction.
        QCOMPARE(stockRows(*other, Family::ColourFabric), before);
        // The next command reconnects.
        QCOMPARE(stockRows(m_db.connection(), Family::ColourFabric), before);
    }

    // The colour tab searches by item for a name with no rows and shows 0; refreshing the
    // auxiliary tab, which was not open yet, also refreshes the colour tab back to its 1 row.
    void refreshReopensBothTabs()
    {
        insertCount(m_db.connection(), Family::ColourFabric,
                    QStringLiteral("'华丰', 'PU革', '白色', '1.2mm', '54''''', 'Y', 1, 1, 1, '2024-03-05'"));
        insertCount(m_db.connection(), Family::AuxiliaryMaterial,
                    QStringLiteral("'华丰', '织带', '白色', '1.2mm', '54''''', 'Y', 1, 1, 1, '2024-03-05'"));
        StocktakingPage *colour = page(Family::ColourFabric);
        QVERIFY(!page(Family::AuxiliaryMaterial)->table().isOpen());
        combo(colour, "ComboBox9")->setCurrentIndex(1);
        combo(colour, "ComboBox6")->setCurrentText(QStringLiteral("无此品名"));
        colour->search();
        QCOMPARE(colour->table().rowCount(), 0);
        page(Family::AuxiliaryMaterial)->refresh();
        QCOMPARE(colour->table().rowCount(), 1);
        QCOMPARE(page(Family::AuxiliaryMaterial)->table().rowCount(), 1);
    }

    // 打印 prints the count rows the tab's grid shows.
    void theCountSheetListsTheRowsShown()
    {
        // ComboBox8 is the auxiliary tab's mode combo; index 1 searches by item, so only 织带 is
        // shown over March, and BitBtn14 builds a StocktakingSheet as a child of the page. The one
        // page holds the shown row's supplier, price 1.25 and date, but not 拉链, the row the search
        // left out.
        insertCount(m_db.connection(), Family::AuxiliaryMaterial,
                    QStringLiteral("'永信', '织带', '红色', '2mm', '44''''', 'PC', 10, 9, 1.25, '2024-03-05'"));
        insertCount(m_db.connection(), Family::AuxiliaryMaterial,
                    QStringLiteral("'华丰', '拉链', '红色', '2mm', '44''''', 'PC', 10, 9, 1, '2024-03-05'"));
        StocktakingPage *p = page(Family::AuxiliaryMaterial);
        combo(p, "ComboBox8")->setCurrentIndex(1);
        combo(p, "ComboBox7")->setCurrentText(QStringLiteral("织带"));
        p->rangeFrom()->setDate(QDate(2024, 3, 1));
        p->rangeTo()->setDate(QDate(2024, 3, 31));
        p->search();
        p->button(QStringLiteral("BitBtn14"))->click();
        auto *sheet = p->findChild<stock::StocktakingSheet *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->document().pageCount(), 1);
        const QStringList texts = sheet->document().pages().first().texts();
        for (const char *text : {"临江盈丰达贴合鞋材有限公司", "盘  点  资  料  表", "帐面库存", "永信", "织带", "1.25",
                                 "2024-03-05"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        QVERIFY(!texts.contains(QStringLiteral("拉链")));
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    static QComboBox *combo(QWidget *in, const char *name) { return in->findChild<QComboBox *>(QLatin1String(name)); }
    StocktakingPage *page(Family family)
    {
        // Only two families exist, so any family other than colour fabric maps to the auxiliary
        // tab.
        return family == Family::ColourFabric ? m_window->colourFabric() : m_window->auxiliaryMaterial();
    }
    void enterCount()
    {
        // The blanks around the supplier and the remark are there to show that the stored values
        // are trimmed.
        panel().setText("ComboBox1", " 华丰 ");
        panel().setText("ComboBox2", "PU革");
        panel().setText("ComboBox3", "1.2mm");
        panel().setText("ComboBox4", "白色");
        panel().setText("ComboBox5", "54''");
        panel().setText("Edit6", "Y");
        panel().setText("Edit2", "100");
        panel().setText("Edit5", "95");
        panel().setText("Edit1", "-5");
        panel().setText("Edit4", "2.5");
        panel().setText("Edit3", "年底 ");
    }
    // A date search over March that shows the counts, and the range left on March.
    StocktakingPage *openImport(Family family)
    {
        StocktakingPage *p = page(family);
        combo(p, family == Family::ColourFabric ? "ComboBox9" : "ComboBox8")->setCurrentIndex(3);
        p->rangeFrom()->setDate(QDate(2024, 3, 1));
        p->rangeTo()->setDate(QDate(2024, 3, 31));
        p->search();
        if (!p->importButton()->isEnabled())
            qFatal("the date search did not open 导入");
        return p;
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    // The window holds the database connection, so cleanup destroys it before the next init resets
    // the database.
    std::unique_ptr<StocktakingWindow> m_window;
};

QTEST_MAIN(StocktakingTest)
#include "tst_stocktaking.moc"
