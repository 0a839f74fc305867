/*
 * Tests the returns register window against a freshly reset TestDatabase. Each test queues yes/no
 * answers in ScriptedDialogs before clicking a named button, because each confirmation question
 * takes the next queued answer. Each test then checks the messages shown, the backform rows and
 * the window's grid. enterReturn types through the window's entry panel, while storeReturn inserts
 * rows behind the window's back, so a refresh is needed before the grid shows them.
 */
#include "ScriptedDialogs.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include "db/ColumnValue.h"
#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "shipping/ReturnsWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QtTest>

using shipping::ReturnsWindow;

// The register of returned defective material: rows added, modified, deleted
// and searched by customer or date; it touches no other table.
class ReturnsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The database is reset before the window is built, so the window's first load reads empty
        // tables.
        m_db.reset();
        // Clearing drops answers and messages left over from the previous test, which would
        // otherwise be consumed or counted here.
        m_dialogs.clear();
        m_window = std::make_unique<ReturnsWindow>(m_db.connection());
        m_window->show();
    }
    // Destroying the window after each test lets the next init build a new one over the reset
    // database.
    void cleanup() { m_window.reset(); }

    void addingStoresTheReturnAsTyped()
    {
        // Customer and reason carry surrounding blanks; the stored row below holds them without
        // those blanks.
        enterReturn(" 鸿图 ", "2024-06-03", "PU革", "1.2mm", "35.5", " 脱胶 ");
        // One yes per click answers each click's confirmation question; the success messages take
        // no answer.
        m_dialogs.answer({true, true});
        clickButton("SpeedButton4");
        clickButton("SpeedButton4");
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!", "确定加入到下面表格中吗？",
                                                 "添加资料成功!"}));
        // The same return may be entered twice.
        QCOMPARE(storedRows(m_db.connection(), "backform"), (QStringList{"鸿图|2024-06-03|PU革|1.2mm|35.5|脱胶", "鸿图|2024-06-03|PU革|1.2mm|35.5|脱胶"}));
        QCOMPARE(m_window->table().rowCount(), 2);
        // Adding a return must leave the shipping, stock and receivables tables empty.
        QCOMPARE(otherTablesHoldNothing(), true);
    }

    // "12kg" starts with a number, so it checks that a trailing unit makes the whole quantity
    // refused rather than read as 12.
    void aQuantityThatIsNoNumberStoresNothing_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::newRow("words") << "三卷";
        QTest::newRow("unit appended") << "12kg";
    }
    void aQuantityThatIsNoNumberStoresNothing()
    {
        QFETCH(QString, quantity);
        enterReturn("鸿图", "2024-06-03", "PU革", "1.2mm", quantity, "脱胶");
        m_dialogs.answer({true});
        clickButton("SpeedButton4");
        // The confirmation is shown and answered, then a critical error is shown, and nothing is
        // written.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown[1].icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("数量")), qPrintable(m_dialogs.last()));
        QCOMPARE(storedRows(m_db.connection(), "backform"), QStringList());
    }

    void modifyingAndDeletingTheChosenRow()
    {
        // storeReturn fixes material, scale and reason, so only customer, date and quantity tell
        // the two rows apart.
        storeReturn("鸿图", QDate(2024, 6, 1), 10);
        storeReturn("安达", QDate(2024, 6, 2), 20);
        // The rows were inserted directly, so the grid must be reloaded before a row can be
        // picked.
        m_window->refresh();
        m_window->setCurrentRow(1);
        // pickRow copies grid row 1 into the entry fields; the customer check proves the second
        // stored row was taken.
        m_window->pickRow(1);
        QCOMPARE(m_window->entryPanel()->text("ComboBox6"), QStringLiteral("安达"));
        m_window->entryPanel()->setText("Edit2", "18");
        m_window->entryPanel()->setText("Edit1", "色差");
        // Two answers are queued here: modify's question takes the first, and the delete question
        // further down takes the second.
        m_dialogs.answer({true, true});
        // Modify rewrites only the current row (row 1), so row 0 keeps quantity 10 and reason 破损.
        clickButton("SpeedButton5");
        QCOMPARE(storedRows(m_db.connection(), "backform"), (QStringList{"鸿图|2024-06-01|网布|80g|10|破损", "安达|2024-06-02|网布|80g|18|色差"}));
        m_window->setCurrentRow(0);
        clickButton("SpeedButton6");
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定将修改加入到下面表格中吗？", "资料修改成功!", "确认删除你选择的数据吗？",
                                                 "已成功删除！"}));
        QCOMPARE(storedRows(m_db.connection(), "backform"), QStringList{"安达|2024-06-02|网布|80g|18|色差"});
    }

    // Choice 0 filters by customer and date range, 1 by date range, and -1 applies no filter, so
    // the July row appears. The customer match is exact: case and inner double blanks matter, and
    // an empty customer matches the row stored with an empty name.
    void searching_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("customer in the period") << 0 << "Hong Tu" << QStringList{"Hong Tu 2024-06-01", "Hong Tu 2024-06-30"};
        QTest::newRow("customer by exact case") << 0 << "hong tu" << QStringList{"hong tu 2024-06-10"};
        QTest::newRow("blanks inside count") << 0 << "Hong  Tu" << QStringList();
        QTest::newRow("empty customer") << 0 << "" << QStringList{" 2024-06-15"};
        QTest::newRow("date") << 1 << "" << QStringList{"Hong Tu 2024-06-01", "hong tu 2024-06-10", " 2024-06-15",
                                                       "Hong Tu 2024-06-30"};
        QTest::newRow("nothing chosen") << -1 << ""
                                        << QStringList{"Hong Tu 2024-06-01", "hong tu 2024-06-10", " 2024-06-15",
                                                       "Hong Tu 2024-06-30", "Hong Tu 2024-07-01"};
    }
    void searching()
    {
        QFETCH(int, choice);
        QFETCH(QString, customer);
        QFETCH(QStringList, shown);
        storeReturn("Hong Tu", QDate(2024, 6, 1), 1);
        storeReturn("hong tu", QDate(2024, 6, 10), 2);
        storeReturn("", QDate(2024, 6, 15), 3);
        storeReturn("Hong Tu", QDate(2024, 6, 30), 4);
        storeReturn("Hong Tu", QDate(2024, 7, 1), 5);
        auto *chooser = m_window->findChild<QComboBox *>("ComboBox9");
        chooser->setCurrentIndex(choice);
        if (choice == 0) {
            auto *values = m_window->findChild<QComboBox *>("ComboBox3");
            // The customer list holds the three distinct stored names: "Hong Tu", "hong tu" and
            // the empty name. Case makes two of them different.
            QCOMPARE(values->count(), 3);
            QVERIFY(values->findText("") >= 0);
            values->setCurrentText(customer);
        }
        // The range 2024-06-01..2024-06-30 includes both ends; the row on 2024-07-01 falls outside
        // it.
        m_window->rangeFrom()->setDate(QDate(2024, 6, 1));
        m_window->rangeTo()->setDate(QDate(2024, 6, 30));
        clickButton("SpeedButton1");
        QStringList rows;
        // Each row becomes "name date", so the empty customer shows as " 2024-06-15" with a
        // leading blank.
        for (int r = 0; r < m_window->table().rowCount(); ++r)
            rows << m_window->table().value(r, "c_name").toString() + " "
                        + db::shortDate(m_window->table().value(r, "date").toDateTime());
        QCOMPARE(rows, shown);
        // A search shows no dialog, even when it finds nothing.
        QVERIFY(m_dialogs.shown.isEmpty());
    }

private:
    void enterReturn(const QString &customer, const QString &date, const QString &material, const QString &scale,
                     const QString &quantity, const QString &reason)
    {
        reference::EntryPanel &p = *m_window->entryPanel();
        p.setText("ComboBox6", customer);
        p.setText("DateTimePicker1", date);
        p.setText("ComboBox1", material);
        p.setText("ComboBox2", scale);
        p.setText("Edit2", quantity);
        p.setText("Edit1", reason);
    }

    void storeReturn(const QString &customer, const QDate &date, double quantity)
    {
        // The date is bound at midnight through dateParameter. Material, scale and reason are
        // fixed literals.
        m_db.connection().run(
            QStringLiteral("insert into backform (c_name, date, pname, scale, number, result) values (?, ?, '网布', '80g', ?, '破损')"),
            {customer, db::ColumnValue::dateParameter(QDateTime(date, QTime(0, 0))), quantity});
    }

    void clickButton(const QString &name)
    {
        QAbstractButton *b = m_window->button(name);
        // A missing button fails the test with its name as the message; the failure returns only
        // from this helper.
        QVERIFY2(b, qPrintable(name));
        b->click();
    }


    bool otherTablesHoldNothing()
    {
        // These four tables must stay empty; the first non-zero count ends the loop with false.
        for (const char *table : {"chuhuo", "yousekucun", "fuliaokucun", "yingshou"})
            if (m_db.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt() != 0)
                return false;
        return true;
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ReturnsWindow> m_window;
};

QTEST_MAIN(ReturnsTest)
#include "tst_returns.moc"
