/*
 * GUI tests for ProcessingOrderWindow. They run against a TestDatabase reset before each test,
 * seeded with four indent rows, and a fresh window per test. ScriptedDialogs records every message
 * box and supplies the scripted answers. The private helpers reach the window's combo boxes by
 * object name and drive them as a user would, emitting the signals that setters alone do not send,
 * while EntryPanel reads and sets field texts by name. The slots check the chain ComboBox6 → 3 → 2
 * → 4 that fills Edit4, what Add stores in p_detail or refuses, the button panels, and the printed
 * processing list.
 */
#include "PanelCaptions.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "reference/EntryPanel.h"
#include "report/PrintPreview.h"
#include "sales/ProcessingOrderWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using sales::ProcessingOrderWindow;

namespace {

// Items are trimmed so that entries padded with blanks compare equal to the plain names.
QStringList entriesOf(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i).trimmed();
    return entries;
}

} // namespace

// The on-site processing orders: the choices chained from the customer
// orders, what Add stores or refuses, and the processing list.
class ProcessingOrdersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The database is reset before seeding, so every test starts from exactly these four
        // lines.
        m_db.reset();
        // Two materials of one item, a second order and a second customer
        // with the same item and material names.
        for (const auto &[customer, order, item, material, quantity] :
             {std::tuple{"华丰", "A1", "网布贴合", "客供PU", 1200.0}, std::tuple{"华丰", "A1", "网布贴合", "客供EVA", 800.0},
              std::tuple{"华丰", "A2", "皮革贴合", "客供PU", 300.0}, std::tuple{"东升", "B1", "网布贴合", "客供PU", 12.5}})
            m_db.connection().run("insert into indent (c_id, num, pname, c_order, i_count) values (?, ?, ?, ?, ?)",
                                  {QString::fromUtf8(customer), QString::fromUtf8(order), QString::fromUtf8(item),
                                   QString::fromUtf8(material), quantity});
        // Cleared so that dialogs from an earlier test are neither counted nor answered.
        m_dialogs.clear();
        // Built after seeding so that its customer list already holds the two customers.
        m_window = std::make_unique<ProcessingOrderWindow>(m_db.connection());
        m_window->show();
        m_window->activateWindow();
        // An active window is needed for the key clicks and the focus check in
        // addStoresTheLineTrimmed.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Destroying the window here means init always builds one that reads fresh data.
    void cleanup() { m_window.reset(); }

    void openingListsTheCustomersOnlyAndTheGridStaysEmpty()
    {
        QCOMPARE(entriesOf(combo("ComboBox6")), (QStringList{"东升", "华丰"}));
        QCOMPARE(panel().text("ComboBox6"), QString());
        for (const char *later : {"ComboBox3", "ComboBox2", "ComboBox4"})
            QCOMPARE(combo(later)->count(), 0);
        // The lower table is opened only by a later action, not by opening the window.
        QVERIFY(!m_window->table().isOpen());
    }

    void theChainFillsTheOrderedQuantityOfTheCombination_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("first material") << QStringList{"华丰", "A1", "网布贴合", "客供PU"} << "1200";
        QTest::newRow("second material") << QStringList{"华丰", "A1", "网布贴合", "客供EVA"} << "800";
        QTest::newRow("other order") << QStringList{"华丰", "A2", "皮革贴合", "客供PU"} << "300";
        QTest::newRow("other customer") << QStringList{"东升", "B1", "网布贴合", "客供PU"} << "12.5";
    }
    // A whole quantity is shown without decimals, as "1200", and a fractional one as "12.5".
    void theChainFillsTheOrderedQuantityOfTheCombination()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, quantity);
        const char *lists[] = {"ComboBox6", "ComboBox3", "ComboBox2", "ComboBox4"};
        for (int i = 0; i < 4; ++i)
            choose(lists[i], choices[i]);
        QCOMPARE(panel().text("Edit4"), quantity);
    }

    void aChoiceNarrowsTheNextListAndEmptiesTheRest()
    {
        choose("ComboBox6", "华丰");
        QCOMPARE(entriesOf(combo("ComboBox3")), (QStringList{"A1", "A2"}));
        // Choosing a customer also puts the first order, A1, into the order box's text.
        QCOMPARE(panel().text("ComboBox3").trimmed(), QStringLiteral("A1"));
        choose("ComboBox3", "A1");
        choose("ComboBox2", "网布贴合");
        QCOMPARE(entriesOf(combo("ComboBox4")), (QStringList{"客供EVA", "客供PU"}));
        choose("ComboBox4", "客供PU");
        QCOMPARE(panel().text("Edit4"), QStringLiteral("1200"));
        // Another customer: nothing of the order before is left standing.
        choose("ComboBox6", "东升");
        QCOMPARE(entriesOf(combo("ComboBox3")), QStringList{"B1"});
        QCOMPARE(combo("ComboBox2")->count(), 0);
        QCOMPARE(combo("ComboBox4")->count(), 0);
        QCOMPARE(panel().text("ComboBox4"), QString());
        QCOMPARE(panel().text("Edit4"), QString());
    }

    void aStepThatFindsNothingEmptiesTheListsAfterIt()
    {
        choose("ComboBox6", "华丰");
        choose("ComboBox3", "A1");
        choose("ComboBox2", "网布贴合");
        choose("ComboBox4", "客供PU");
        // A9 is no order of 华丰, so the lists after it are emptied, together with the quantity they
        // filled.
        typeInto("ComboBox3", "A9");
        QCOMPARE(combo("ComboBox2")->count(), 0);
        QCOMPARE(panel().text("ComboBox2"), QString());
        QCOMPARE(combo("ComboBox4")->count(), 0);
        QCOMPARE(panel().text("Edit4"), QString());
    }

    void addStoresTheLineTrimmed()
    {
        // The padded texts here and below must be stored trimmed.
        panel().setText("ComboBox6", " 华丰 ");
        panel().setText("DateTimePicker1", "2024-03-05");
        panel().setText("ComboBox3", "A1 ");
        panel().setText("ComboBox2", "网布贴合");
        panel().setText("ComboBox4", "客供PU");
        panel().setText("Edit4", "1200");
        panel().setText("Edit1", " 1150 ");
        panel().setText("Edit7", "夜班");
        // One yes answers the confirmation asked before storing.
        m_dialogs.answer({true});
        // Return in the last field, Edit7, adds the line just as the Add button does.
        QTest::keyClick(panel().field("Edit7"), Qt::Key_Return);
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QSqlQuery row = m_db.connection().run("select c_name, c_order, mount, r_mount, memo from p_detail");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("华丰"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("A1"));
        // mount takes the ordered quantity from Edit4 and r_mount the completed one from Edit1.
        QCOMPARE(row.value(2).toInt(), 1200);
        QCOMPARE(row.value(3).toInt(), 1150);
        QCOMPARE(row.value(4).toString(), QStringLiteral("夜班"));
        QCOMPARE(m_window->table().rowCount(), 1);
        // After a store, focus returns to the customer box, ready for the next line.
        QCOMPARE(QApplication::focusWidget(), panel().field("ComboBox6"));
    }

    // A quantity the integer columns cannot hold is refused with its reason,
    // and nothing of the line is stored.
    void aBadQuantityStoresNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("ordered quantity with decimals") << "Edit4" << "12.5";
        QTest::newRow("completed quantity in words") << "Edit1" << "一百";
    }
    void aBadQuantityStoresNothingAndSaysWhy()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        // Only the customer and a valid ordered quantity are set, so the one bad field is the only
        // cause of refusal.
        panel().setText("ComboBox6", "东升");
        panel().setText("Edit4", "10");
        panel().setText(field, typed);
        m_dialogs.answer({true});
        m_window->button("SpeedButton4")->click();
        // Two dialogs: the confirmation answered yes, then a critical message that names the typed
        // value.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown.last().icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs.last().contains(typed), qPrintable(m_dialogs.last()));
        QCOMPARE(m_db.scalar("select count(*) from p_detail").toInt(), 0);
    }

    void theButtonsStandInTheirPanels()
    {
        QCOMPARE(panelCaptions(m_window.get(), QStringLiteral("Panel2")), (QStringList{"确定", "修改", "删除", "退出"}));
        QCOMPARE(panelCaptions(m_window.get(), QStringLiteral("Panel3")), (QStringList{"刷新", "查询", "打印"}));
    }

    void theProcessingListPrintsTheShownLines_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("before the table is read") << false << QStringList{};
        QTest::newRow("searched by order") << true << QStringList{"A2"};
    }
    void theProcessingListPrintsTheShownLines()
    {
        QFETCH(bool, searched);
        QFETCH(QStringList, orders);
        // Lines dated today at midnight, so any date range the window uses by default includes
        // them.
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        for (const char *order : {"A1", "A2", "A2"})
            m_db.connection().run("insert into p_detail (c_name, p_date, c_order, detail, mount, r_name, r_mount) "
                                  "values ('华丰', ?, ?, '网布贴合', 1200, '客供PU', 1100)",
                                  {today, QString::fromUtf8(order)});
        // ComboBox8's second entry picks the field to search by, and ComboBox1 gives the order A2;
        // SpeedButton1 runs the query.
        if (searched) {
            combo("ComboBox8")->setCurrentIndex(1);
            combo("ComboBox1")->setCurrentIndex(combo("ComboBox1")->findText("A2"));
            m_window->button("SpeedButton1")->click();
        }
        // SpeedButton3 prints, opening the preview found below as a child of the window.
        m_window->button("SpeedButton3")->click();
        auto *list = m_window->findChild<report::PrintPreview *>();
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("XiangChangJiaPreF"));
        QCOMPARE(list->document().pageCount(), 1);
        const QStringList texts = list->document().pages().first().texts();
        for (const char *t : {"临江盈丰达鞋材贴合有限公司", "现场加工明细表", "客户：", "主管：", "制表：", "备", "注"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        // Each shown A2 line puts its order twice on the page, so the two A2 lines give four, and
        // nothing before the table is read.
        QCOMPARE(texts.count("A2"), orders.count("A2") * 2);
        QCOMPARE(texts.count("A1"), 0);
        // The customer's name and the completed quantity 1100 appear only when lines are shown,
        // the latter once for each of the two lines.
        QCOMPARE(texts.contains("华丰"), searched);
        QCOMPARE(texts.count("1100"), searched ? 2 : 0);
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    // Returns nullptr for an unknown name, which the callers' later use would expose.
    QComboBox *combo(const char *name) { return m_window->findChild<QComboBox *>(name); }

    // The user picks the entry that reads so (blank padding aside).
    void choose(const char *list, const QString &text)
    {
        QComboBox *box = combo(list);
        const int index = entriesOf(box).indexOf(text);
        // On failure QVERIFY2 leaves only this helper, and the test is still marked failed.
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no %2").arg(list, text)));
        box->setCurrentIndex(index);
        emit box->textActivated(box->currentText());
    }
    // setEditText does not emit textEdited, which comes only from user edits, so it is emitted as
    // typing would.
    void typeInto(const char *list, const QString &text)
    {
        QComboBox *box = combo(list);
        box->setEditText(text);
        emit box->lineEdit()->textEdited(text);
    }

    // Members are destroyed in reverse order, so the window goes before the dialogs and the
    // database it uses.
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ProcessingOrderWindow> m_window;
};

QTEST_MAIN(ProcessingOrdersTest)
#include "tst_processingorders.moc"
