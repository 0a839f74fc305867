/*
 * Tests the customer material inspection window against a test database that is reset before every
 * test. Each test stores stuffreport rows directly or through the entry panel, opens the window,
 * clicks its buttons by name, and then checks three things: the dialogs shown, the rows stored and
 * the text of the printed report page. `init` seeds two customers and clears the dialog script,
 * and `cleanup` destroys the window, so every test opens a fresh one. A test queues its answers
 * with `m_dialogs.answer` before the click that raises the question.
 */
#include "ScriptedDialogs.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include "db/ColumnValue.h"
#include "db/TextForms.h"
#include "production/CustomerMaterialInspectionReport.h"
#include "production/CustomerMaterialInspectionWindow.h"
#include "reference/EntryPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QtTest>

using production::CustomerMaterialInspectionReport;
using production::CustomerMaterialInspectionWindow;

namespace {

// The entry day most tests store and search for; `searching` adds reports one day before and one
// day after it.
const QDate Entered(2024, 5, 6);

} // namespace

// The inspection reports on customer-supplied cloth: the figures stored as the
// inspector typed them, the search by entry day and customer, and the report
// the customer signs.
class CustomerMaterialInspectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Wipes every table, so no test sees rows left by another.
        m_db.reset();
        // These two customers fill the panel's customer list, which opens on 安达 although 鸿图 is
        // inserted first.
        m_db.connection().run(QStringLiteral("insert into customer (id, name) values ('C1', '鸿图'), ('C2', '安达')"));
        m_dialogs.clear();
    }
    // Destroys the window before the next `init` resets the database it reads from.
    void cleanup() { m_window.reset(); }

    void theListsOpenOnTheirFirstEntries()
    {
        // The search list is built from the stored reports, not from the customer table, so it
        // holds exactly these two names.
        storeReport("宝成", Entered);
        storeReport("丰泰", Entered);
        openWindow();
        QCOMPARE(m_window->searchCustomer()->currentText(), QStringLiteral("宝成"));
        QCOMPARE(m_window->searchCustomer()->count(), 2);
        QCOMPARE(panel().text("ComboBox1"), QStringLiteral("安达"));
        // The search date opens on today rather than on a stored day, yet all reports are listed,
        // so opening applies no day filter.
        QCOMPARE(m_window->searchDate()->date(), QDate::currentDate());
        QCOMPARE(m_window->table().rowCount(), 2);
    }

    // 1000 yards delivered, 985 found, losses 10 and 25 in all, 975 actual:
    // nothing is derived from another figure and nothing is checked.
    void theFiguresAreStoredAsTyped()
    {
        openWindow();
        // Edit1 is typed with surrounding spaces, and the stored row below holds it trimmed.
        enterReport();
        // One yes for the add question; the success message needs no answer.
        m_dialogs.answer({true});
        clickButton("SpeedButton4");
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        // Columns run customer, cloth, width, entry day of the cloth, then the figures and remarks
        // in panel order, the entry day and the memo.
        QCOMPARE(storedRows(m_db.connection(), "stuffreport"), QStringList{"鸿图|帆布|54\"|2024-05-02|1000|12|985|短15码|布面破洞|10|25|975|"
                                           "2024-05-06|急件"});
        QCOMPARE(m_window->table().rowCount(), 1);
    }

    void aFigureThatIsNoNumberStoresNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        // Each row names one numeric field and the caption the error message must contain.
        QTest::newRow("yards delivered") << "Edit6" << "进料码数";
        QTest::newRow("processing loss") << "Edit5" << "加工损耗";
        QTest::newRow("actual yards") << "Edit11" << "实际码数";
    }
    void aFigureThatIsNoNumberStoresNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        openWindow();
        enterReport();
        // Only this field is spoiled; the other figures keep the valid values from `enterReport`.
        panel().setText(field, "约十码");
        m_dialogs.answer({true});
        clickButton("SpeedButton4");
        // The question comes first and the error second, so the figures are checked only after the
        // yes.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown[1].icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs.last().contains(caption), qPrintable(m_dialogs.last()));
        QCOMPARE(storedRows(m_db.connection(), "stuffreport"), QStringList());
    }

    void modifyingRewritesTheRow()
    {
        storeReport("鸿图", Entered);
        openWindow();
        // The row must be current before `pickRow` loads it into the panel.
        m_window->setCurrentRow(0);
        m_window->pickRow(0);
        QCOMPARE(panel().text("Edit1"), QStringLiteral("帆布"));
        // Edit2 goes from 25 to 30 and Edit11 from 975 to 970; every other figure comes back
        // unchanged.
        panel().setText("Edit2", "30");
        panel().setText("Edit11", "970");
        m_dialogs.answer({true});
        clickButton("SpeedButton5");
        QCOMPARE(m_dialogs.last(), QStringLiteral("资料修改成功!"));
        // Still one row, so modify rewrites the picked row in place. The empty cell after 短15码 is
        // a column `storeReport` leaves unset.
        QCOMPARE(storedRows(m_db.connection(), "stuffreport"), QStringList{"鸿图|帆布|54\"|2024-05-02|1000|12|985|短15码||10|30|970|2024-05-06|"});
    }

    void searching_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("customer and day") << "鸿图" << Entered << QStringList{"鸿图 2024-05-06"};
        QTest::newRow("no customer: every report of the day")
            << "" << Entered << QStringList{"鸿图 2024-05-06", "安达 2024-05-06"};
        QTest::newRow("a day without reports") << "鸿图" << Entered.addDays(2) << QStringList();
        // A partial name finds nothing.
        QTest::newRow("customer only by exact name") << "鸿" << Entered << QStringList();
    }
    void searching()
    {
        QFETCH(QString, customer);
        QFETCH(QDate, day);
        QFETCH(QStringList, shown);
        storeReport("鸿图", Entered);
        // The times test the edges of the day: 17:45 still counts as the entry day, and 23:59 the
        // day before does not.
        storeReport("安达", Entered, QTime(17, 45));
        storeReport("鸿图", Entered.addDays(1));
        storeReport("鸿图", Entered.addDays(-1), QTime(23, 59));
        openWindow();
        m_window->searchCustomer()->setCurrentText(customer);
        m_window->searchDate()->setDate(day);
        clickButton("SpeedButton1");
        QStringList rows;
        // Each shown row becomes "customer day", for a comparison in display order.
        for (int r = 0; r < m_window->table().rowCount(); ++r)
            rows << m_window->table().value(r, "cname").toString() + " "
                        + db::shortDate(m_window->table().value(r, "date").toDateTime());
        QCOMPARE(rows, shown);
        // SpeedButton2 drops the filter and shows all four reports again.
        clickButton("SpeedButton2");
        QCOMPARE(m_window->table().rowCount(), 4);
    }

    // Two customers' reports of the searched day print on one report, with
    // the remark of the last line in the box.
    void theReportHoldsTheSearchedDeliveries()
    {
        storeReport("鸿图", Entered, QTime(0, 0), "第一批");
        storeReport("安达", Entered, QTime(0, 0), "第二批");
        openWindow();
        // An empty customer searches every customer of the day.
        m_window->searchCustomer()->setCurrentText("");
        m_window->searchDate()->setDate(Entered);
        clickButton("SpeedButton1");
        clickButton("SpeedButton8");
        // The preview is a child of the window, found by its object name.
        auto *report = m_window->findChild<CustomerMaterialInspectionReport *>("yanshoupreF");
        QVERIFY(report);
        QCOMPARE(report->document().pageCount(), 1);
        const QStringList texts = report->document().pages().first().texts();
        for (const char *expected : {"临江盈丰达贴合鞋材有限公司客户材料检验报告表", "损  耗  状  况", "鸿图", "安达",
                                        "帆布", "54\"", "2024-05-02", "1000", "12", "985", "短15码", "10", "25", "975",
                                        "第二批", "总经理", "客户签收"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // Only the last line's memo reaches the box.
        QVERIFY(!texts.contains(QStringLiteral("第一批")));
        // The entry day itself is never printed; only the cloth's own date appears.
        QVERIFY(!texts.contains(QStringLiteral("2024-05-06")));
    }

    void aDayWithoutReportsPrintsTheEmptyForm()
    {
        storeReport("鸿图", Entered);
        openWindow();
        // Three days on, no report matches, so the search leaves the table empty.
        m_window->searchDate()->setDate(Entered.addDays(3));
        clickButton("SpeedButton1");
        clickButton("SpeedButton8");
        auto *report = m_window->findChild<CustomerMaterialInspectionReport *>();
        QVERIFY(report);
        QCOMPARE(report->document().pageCount(), 1);
        const QStringList texts = report->document().pages().first().texts();
        // The captions of the form are there with no data rows; 备 and 注 are stacked on two lines.
        for (const char *expected : {"实际码数", "备\n注", "经理", "制表"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!texts.contains(QStringLiteral("鸿图")));
    }

private:
    void openWindow()
    {
        // The window works on the test connection, which stays open for the whole test.
        m_window = std::make_unique<CustomerMaterialInspectionWindow>(m_db.connection());
        m_window->show();
    }

    reference::EntryPanel &panel() { return *m_window->entryPanel(); }

    void enterReport()
    {
        // Maps each panel control to the text typed into it; the figures match the numbers in the
        // comment above `theFiguresAreStoredAsTyped`.
        const QVector<QPair<QString, QString>> fields{
            {"ComboBox1", "鸿图"},      {"Edit1", " 帆布 "},        {"ComboBox3", "54\""},  {"DateTimePicker1", "2024-05-02"},
            {"Edit6", "1000"},        {"Edit7", "12"},            {"Edit8", "985"},       {"Edit3", "短15码"},
            {"Edit4", "布面破洞"},    {"Edit5", "10"},            {"Edit2", "25"},        {"Edit11", "975"},
            {"DateTimePicker2", "2024-05-06"}, {"Edit9", "急件"}};
        for (const auto &[control, text] : fields)
            panel().setText(control, text);
    }

    // Stores a report with fixed cloth and figures; only the customer, the entry day and time, and
    // the memo vary. The time defaults to midnight and the memo to empty.
    void storeReport(const QString &customer, const QDate &entered, const QTime &time = QTime(0, 0),
                     const QString &memo = {})
    {
        m_db.connection().run(
            QStringLiteral("insert into stuffreport (cname, bname, scale, jindate, manumber, jiannumber, yannumber, "
                           "buzhu, sunhao, sunhaosum, shimanumber, date, memo) values (?, '帆布', '54\"', ?, 1000, 12, "
                           "985, '短15码', 10, 25, 975, ?, ?)"),
            {customer, db::ColumnValue::dateParameter(QDateTime(QDate(2024, 5, 2), QTime(0, 0))),
             db::ColumnValue::dateParameter(QDateTime(entered, time)), memo});
    }

    void clickButton(const QString &name)
    {
        QAbstractButton *b = m_window->button(name);
        // A failed check returns only from this helper, so the calling test goes on running, but
        // the failure is already recorded.
        QVERIFY2(b, qPrintable(name));
        b->click();
    }


    // Declared before `m_window`, so the window is destroyed before the database and the dialog
    // script it uses.
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<CustomerMaterialInspectionWindow> m_window;
};

QTEST_MAIN(CustomerMaterialInspectionTest)
#include "tst_customermaterialinspection.moc"
