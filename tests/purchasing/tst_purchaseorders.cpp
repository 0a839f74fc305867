/*
 * Drives the purchase-order window through its widgets against a test database that each test
 * starts from empty, with ScriptedDialogs recording every message text and handing out queued
 * answers. init rebuilds the database, the dialog record and the window in that order, then waits
 * for the window to be active so that key clicks and focus checks reach it. Tests fill the entry
 * panel by widget name, act by clicking named buttons or pressing Return, then check the messages,
 * the procureform rows, the window's table, the focus and the printout pages. The order-number
 * counter lives in table inc under id '2', and the print tests set it directly.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/TextForms.h"
#include "purchasing/PurchaseOrderPrintout.h"
#include "purchasing/PurchaseOrderWindow.h"
#include "reference/EntryPanel.h"
#include "reference/Letterhead.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using purchasing::PurchaseOrderWindow;

namespace {

// Model column of the grid holding the quantity; the refused-row test edits it and then finds the
// corrected value in procureform.mount.
constexpr int MountColumn = 10;

} // namespace

// The purchase-order window: the order number it needs, the line total, the
// search and the numbered printout.
class DinggoudanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The database is reset before the window is built so the window opens on empty tables, and
    // the dialog record is cleared so each test sees only its own messages.
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        m_window = std::make_unique<PurchaseOrderWindow>(m_db.connection());
        m_window->show();
        m_window->activateWindow();
        // Without an active window the Return key clicks and the focusWidget checks below would
        // miss their targets.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Printouts are found among the window's children, so destroying the window destroys them too
    // and the next test counts only its own.
    void cleanup() { m_window.reset(); }

    // Both ways of adding a line must run the same order-number check: the Add button and Return
    // in Edit2.
    void anOrderLineNeedsItsNumber_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("确定") << false;
        QTest::newRow("Enter in 备注") << true;
    }
    void anOrderLineNeedsItsNumber()
    {
        QFETCH(bool, byEnter);
        // An order number of two spaces is refused like an empty one, so the number is trimmed
        // before it is checked.
        panel().setText("Edit7", "  ");
        if (byEnter)
            QTest::keyClick(panel().field("Edit2"), Qt::Key_Return);
        else
            m_window->button("SpeedButton4")->click();
        // The refusal is the only message: no confirmation question comes first and no row is
        // written.
        QCOMPARE(m_dialogs.texts(), QStringList{"订购单号不能为空"});
        QCOMPARE(m_db.scalar("select count(*) from procureform").toInt(), 0);
    }

    void addStoresTheLineTrimmed()
    {
        // Quantity " 5 " and, below, supplier " 华丰 " carry spaces on purpose; the checks find 5.0
        // and 华丰 stored.
        enterLine("PO-7", " 5 ", "2.5");
        panel().setText("ComboBox5", " 华丰 ");
        panel().setText("DateTimePicker1", "2024-03-05");
        // Queues one yes for the confirmation question, after which the success message follows.
        m_dialogs.answer({true});
        QTest::keyClick(panel().field("Edit2"), Qt::Key_Return);
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QCOMPARE(m_db.scalar("select f_name from procureform").toString(), QStringLiteral("华丰"));
        QCOMPARE(m_db.scalar("select mount from procureform").toDouble(), 5.0);
        // The date is read back through the window's table, so it checks what the window shows
        // after adding, not only what was stored.
        QCOMPARE(db::shortDate(m_window->table().value(0, "d_date").toDateTime()), QStringLiteral("2024-03-05"));
    }

    void lineTotal_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");     // empty: the message, 总价 unchanged
        // Quantity must parse as a whole number and price as a real: 3 × 2.5 gives 7.5, 4 × 2.5
        // gives 10 with no ".0", while 1.5 as quantity, an empty price or the letter 三 bring the
        // message.
        QTest::newRow("whole times decimal") << "3" << "2.5" << "7.5";
        QTest::newRow("no trailing zeros") << "4" << "2.5" << "10";
        QTest::newRow("decimal quantity") << "1.5" << "2" << "";
        QTest::newRow("empty price") << "3" << "" << "";
        QTest::newRow("letters") << "三" << "2" << "";
    }
    void lineTotal()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        panel().setText("Edit3", quantity);
        panel().setText("Edit4", price);
        // A stale total, so a refused case can show that 总价 was left as it was.
        panel().setText("Edit5", "old");
        panel().field("Edit4")->setFocus();
        // Return in Edit4 computes the total; success moves focus on to Edit5, failure keeps it in
        // Edit4 for correction.
        QTest::keyClick(panel().field("Edit4"), Qt::Key_Return);
        if (total.isEmpty()) {
            QCOMPARE(m_dialogs.texts(), QStringList{"请检查送货数量和本位单价是否是整数和实数值!"});
            QCOMPARE(panel().text("Edit5"), QStringLiteral("old"));
            QCOMPARE(QApplication::focusWidget(), panel().field("Edit4"));
        } else {
            QCOMPARE(panel().text("Edit5"), total);
            QCOMPARE(QApplication::focusWidget(), panel().field("Edit5"));
        }
    }

    // The test inserts PO1 ordered today, PO1 ordered three days ago and due today, and PO2
    // ordered today. PO1 dated today finds 1 row; supplier 华丰 finds the 2 ordered today; in mode 3
    // the count of 2 matches the rows ordered today, not the single row due today.
    void searchModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        QTest::newRow("order number, dated today") << 1 << "PO1" << 1;
        QTest::newRow("supplier, dated today") << 0 << "华丰" << 2;
        QTest::newRow("订货日期") << 2 << "" << 2;
        QTest::newRow("预交日期 tests the order date too") << 3 << "" << 2;
    }
    void searchModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(int, rows);
        const QDate today = QDate::currentDate();
        for (const auto &[order, date, due] : {std::tuple{"PO1", today, today.addDays(30)},
                                               std::tuple{"PO1", today.addDays(-3), today},
                                               std::tuple{"PO2", today, today.addDays(-9)}})
            m_db.connection().run("insert into procureform (f_name, id, d_date, p_date) values ('华丰', ?, ?, ?)",
                                  {QString::fromUtf8(order), QDateTime(date, QTime(0, 0)), QDateTime(due, QTime(0, 0))});
        auto *chooser = m_window->findChild<QComboBox *>("ComboBox8");
        // The date range stays hidden until a search mode is chosen; isVisibleTo checks against
        // the window, whatever the screen shows.
        QVERIFY(!m_window->rangeFrom()->isVisibleTo(m_window.get()));
        chooser->setCurrentIndex(mode);
        QVERIFY(m_window->rangeFrom()->isVisibleTo(m_window.get()));
        // The date modes take no value, so ComboBox6 is left as it is.
        if (!value.isEmpty())
            m_window->findChild<QComboBox *>("ComboBox6")->setEditText(value);
        // search() is called directly and the result is read from the window's table.
        m_window->search();
        QCOMPARE(m_window->table().rowCount(), rows);
    }

    void consecutivePrintsShowConsecutiveNumbers()
    {
        // The counter is stored as text, here "41".
        m_db.connection().run("update inc set linid = '41' where id = '2'");
        // Each print takes the counter's value as its number and writes back the next one, so two
        // prints show 41 and 42 and leave 43.
        m_window->button("SpeedButton3")->click();
        m_window->button("SpeedButton3")->click();
        const auto previews = m_window->findChildren<purchasing::PurchaseOrderPrintout *>();
        QCOMPARE(previews.size(), 2);
        QVERIFY(previews[0]->document().pages().first().texts().contains("NO.41"));
        QVERIFY(previews[1]->document().pages().first().texts().contains("NO.42"));
        QCOMPARE(m_db.scalar("select linid from inc where id = '2'").toString(), QStringLiteral("43"));
    }

    // A counter that is not a whole number and a missing counter row must both stop the print.
    void aBadCounterShowsNoPreview_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("not a whole number") << "update inc set linid = '4a' where id = '2'";
        QTest::newRow("missing") << "delete from inc where id = '2'";
    }
    void aBadCounterShowsNoPreview()
    {
        QFETCH(QString, statement);
        m_db.connection().run(statement);
        // Captured before printing, a null value when the row is missing, to show the failed print
        // writes nothing back.
        const QVariant before = m_db.scalar("select linid from inc where id = '2'");
        m_window->button("SpeedButton3")->click();
        // Exactly one message, naming 订购单计数, and no preview window.
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("订购单计数")), qPrintable(m_dialogs.last()));
        QVERIFY(m_window->findChildren<purchasing::PurchaseOrderPrintout *>().isEmpty());
        QCOMPARE(m_db.scalar("select linid from inc where id = '2'"), before);
    }

    // Printing first stores the grid's pending edit; while that edit is refused, no number is
    // taken from the counter.
    void aRefusedGridRowTakesNoNumber()
    {
        m_db.connection().run("insert into procureform (id, f_name, pname, mount) values ('PO-7', '华丰', '网布', 5)");
        m_db.connection().run("update inc set linid = '41' where id = '2'");
        // Reloads the grid so it shows the row inserted straight into the database.
        m_window->refresh();
        QAbstractItemModel *grid = m_window->grid()->model();
        // The model accepts the text 五; the refusal comes only when the print tries to store the
        // row.
        QVERIFY(grid->setData(grid->index(0, MountColumn), QStringLiteral("五"), Qt::EditRole));
        m_window->button("SpeedButton3")->click();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_window->findChildren<purchasing::PurchaseOrderPrintout *>().isEmpty());
        // Still 41: the refused print consumed no number.
        QCOMPARE(m_db.scalar("select linid from inc where id = '2'").toString(), QStringLiteral("41"));
        // Corrected, the row is stored and the print takes the number the counter held.
        QVERIFY(grid->setData(grid->index(0, MountColumn), QStringLiteral("6"), Qt::EditRole));
        m_window->button("SpeedButton3")->click();
        const auto previews = m_window->findChildren<purchasing::PurchaseOrderPrintout *>();
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0]->document().pages().first().texts().contains("NO.41"));
        // The corrected quantity 6 reached the database when the second print stored the row.
        QCOMPARE(m_db.scalar("select mount from procureform").toDouble(), 6.0);
    }

    // With no rows the printout still carries its title, column header, closing note and the
    // firm's telephone and address lines.
    void aPrintoutWithoutRowsKeepsItsBands()
    {
        m_window->button("SpeedButton3")->click();
        const QStringList texts =
            m_window->findChild<purchasing::PurchaseOrderPrintout *>()->document().pages().first().texts();
        for (const char *text : {"订  购  单", "品        名", "产品需如附样，如有不符请自行负责。"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // Telephone and address come from reference::firmTexts(), so the expected lines follow
        // whatever letterhead it returns.
        const reference::FirmTexts &firm = reference::firmTexts();
        for (const QString &text : {QStringLiteral("电话：") + firm.telephone, QStringLiteral("厂址：") + firm.address})
            QVERIFY2(texts.contains(text), qPrintable(text));
    }

private:
    // The window's entry panel, whose fields the tests reach by names such as Edit7.
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    // Fills only the order number, quantity and price fields; the other fields keep what the
    // window opened with.
    void enterLine(const QString &order, const QString &quantity, const QString &price)
    {
        panel().setText("Edit7", order);
        panel().setText("Edit3", quantity);
        panel().setText("Edit4", price);
    }

    // Declared before the window, so on destruction the window goes first and the connection it
    // was given outlives it.
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<PurchaseOrderWindow> m_window;
};

QTEST_MAIN(DinggoudanTest)
#include "tst_purchaseorders.moc"
