/*
 * Drives ReceivablesWindow and PayablesWindow through their widgets, found by object name. Rows go
 * straight into the book's table, and ScriptedDialogs answers the questions and records every
 * message shown. The checks look at what the grid shows, the states stored in the database and the
 * texts on the printed list pages. init resets the database and the dialogs, each test opens its
 * own window through openWindow, and cleanup destroys that window after the test. Most tests take
 * their payables flag from registers_data, so every case runs against both registers.
 */
#include "ScriptedDialogs.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include "accounts/PayablesWindow.h"
#include "accounts/ReceivablesWindow.h"
#include "db/ColumnValue.h"
#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "reference/TextColours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using accounts::PayablesWindow;
using accounts::ReceivablesWindow;
using accounts::SettlementBook;
using accounts::SettlementList;
using accounts::SettlementWindow;

namespace {

// March 2024 is the period; 2024 is a leap year, so day(2, 29) is the valid day just before it.
const QDate PeriodStart(2024, 3, 1);
const QDate PeriodEnd(2024, 3, 31);

struct Settlement {
    QString partner;
    QDateTime date;
    bool settled;
    double paid;
};

// Dates default to midnight; the optional time lets a test place a settlement late on a boundary
// day.
QDateTime day(int month, int dayOfMonth, const QTime &time = QTime(0, 0))
{
    return QDateTime(QDate(2024, month, dayOfMonth), time);
}

} // namespace

// The two settlement registers, receivables and payables, run through the
// same cases: the state each command leaves, the searches by partner and by
// date, 修改状态 over the period, the amount fields and the printed lists.
class SettlementsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
    }
    // Destroying the window after every test means no window outlives the test that opened it.
    void cleanup() { m_window.reset(); }

    void registers_data()
    {
        QTest::addColumn<bool>("payables");
        QTest::newRow("receivables") << false;
        QTest::newRow("payables") << true;
    }

    void searches_data()
    {
        QTest::addColumn<bool>("payables");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("markEnabled");
        // The partner search shows only 华丰's open rows inside March: the settled 03-15 and the
        // rows dated 02-29 and 04-01 stay out.
        const QStringList byPartner{"华丰 2024-03-01", "华丰 2024-03-31"};
        // In the table's order, as the rows were stored.
        const QStringList byDate{"华丰 2024-03-01", "华丰 2024-03-15", "永信 2024-03-10", "华丰 2024-03-31"};
        const QStringList everything{"华丰 2024-02-29", "华丰 2024-03-01", "华丰 2024-03-15", "永信 2024-03-10",
                                     "华丰 2024-03-31", "华丰 2024-04-01"};
        for (bool payables : {false, true}) {
            const char *name = payables ? "payables" : "receivables";
            QTest::addRow("%s by partner: open rows of the period", name) << payables << 0 << byPartner << true;
            QTest::addRow("%s by date: both states", name) << payables << 1 << byDate << false;
            // Index -1 leaves ComboBox8 with no choice, and all six rows show whatever the period
            // is.
            QTest::addRow("%s nothing chosen: every row", name) << payables << -1 << everything << false;
        }
    }
    void searches()
    {
        QFETCH(bool, payables);
        QFETCH(int, choice);
        QFETCH(QStringList, shown);
        QFETCH(bool, markEnabled);
        openWindow(payables);
        store({{"华丰", day(2, 29), false, 1},
               {"华丰", day(3, 1), false, 2},
               {"华丰", day(3, 15), true, 3},
               {"永信", day(3, 10), false, 4},
               {"华丰", day(3, 31), false, 5},
               {"华丰", day(4, 1), false, 6}});
        // 修改状态 stays disabled until a search by partner.
        QVERIFY(!m_window->markButton()->isEnabled());
        if (choice >= 0)
            chooseSearch(choice, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        QCOMPARE(gridRows(), shown);
        QCOMPARE(m_window->markButton()->isEnabled(), markEnabled);
        // No search shows any dialog.
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    // A settlement dated on the first or the last day of the period is marked,
    // whatever time of day its date carries, and no settlement outside it.
    void markingSettlesThePartnersPeriod_data() { registers_data(); }
    void markingSettlesThePartnersPeriod()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        store({{"华丰", day(2, 29, QTime(23, 59)), false, 1},
               {"华丰", day(3, 1), false, 2},
               {"华丰", day(3, 31, QTime(16, 30)), false, 3},
               {"华丰 ", day(3, 15), false, 4},
               {"永信", day(3, 10), false, 5},
               {"华丰", day(4, 1), false, 6}});
        chooseSearch(0, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        QCOMPARE(gridRows(), (QStringList{"华丰 2024-03-01", "华丰 2024-03-31"}));
        m_dialogs.answer({true});
        clickButton("SpeedButton8");
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定将修改下面表格数据中的状态栏吗？", "修改成功!"}));
        // The grid is empty after marking, while the button stays enabled.
        QCOMPARE(gridRows(), QStringList());
        QVERIFY(m_window->markButton()->isEnabled());
        const SettlementBook &book = m_window->book();
        // The states come in paid order 1 to 6: only the 03-01 and 03-31 16:30 rows were settled.
        QCOMPARE(states(), (QStringList{book.open, book.settled, book.settled, book.open, book.open, book.open}));
    }

    // 修改状态 writes the state alone, by partner and period in the database:
    // a settlement another workstation stored after the search is marked too,
    // and the amount it changed meanwhile stays.
    void markingKeepsWhatAnotherWorkstationStored_data() { registers_data(); }
    void markingKeepsWhatAnotherWorkstationStored()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        store({{"华丰", day(3, 5), false, 1}});
        chooseSearch(0, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        QCOMPARE(gridRows(), QStringList{"华丰 2024-03-05"});
        const SettlementBook &book = m_window->book();
        // A second connection stands in for another workstation: it sets yingshou to 77 on every
        // row and adds an open 华丰 row dated 03-20 with paid 2.
        const auto other = m_db.connectAgain();
        other->run(QStringLiteral("update %1 set yingshou = 77").arg(book.table));
        other->run(QStringLiteral("insert into %1 (%2, date, shishou, state) values ('华丰', ?, 2, ?)")
                       .arg(book.table, book.partner),
                   {db::ColumnValue::dateParameter(day(3, 20)), book.open});
        m_dialogs.answer({true});
        clickButton("SpeedButton8");
        QCOMPARE(states(), (QStringList{book.settled, book.settled}));
        // The row with paid 1 keeps the 77 written meanwhile, so marking did not write the grid's
        // own amounts back.
        QCOMPARE(m_db.scalar(QStringLiteral("select yingshou from %1 where shishou = 1").arg(book.table)).toDouble(), 77.0);
        // A date search shows them settled and disables 修改状态 again.
        chooseSearch(1, "");
        clickButton("SpeedButton1");
        QCOMPARE(gridRows(), (QStringList{"华丰 2024-03-05", "华丰 2024-03-20"}));
        QVERIFY(!m_window->markButton()->isEnabled());
    }

    // Enter walks the fields; Enter in the remark adds, after the question.
    void enterInTheRemarkAdds_data() { registers_data(); }
    void enterInTheRemarkAdds()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        enter({{"ComboBox6", "华丰"}, {"Edit2", "5"}});
        m_dialogs.answer({true});
        // Return in the remark field Edit3 asks the add question; the answer yes stores the row.
        QTest::keyClick(panel().field("Edit3"), Qt::Key_Return);
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QCOMPARE(m_window->table().rowCount(), 1);
    }

    // The partner and period changed in the search row after the search do
    // not change what 修改状态 marks: the settlements the grid showed.
    void markingSettlesWhatTheSearchShowed_data() { registers_data(); }
    void markingSettlesWhatTheSearchShowed()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        store({{"华丰", day(3, 5), false, 1}, {"永信", day(3, 6), false, 2}, {"华丰", day(4, 5), false, 3}});
        chooseSearch(0, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        // These edits come after the search and must not widen what is marked.
        m_window->findChild<QComboBox *>("ComboBox2")->setCurrentText("永信");
        setPeriod(PeriodStart, QDate(2024, 4, 30));
        m_dialogs.answer({true});
        clickButton("SpeedButton8");
        const SettlementBook &book = m_window->book();
        // Only 华丰's 03-05 row is settled; 永信 and the April row stay open.
        QCOMPARE(states(), (QStringList{book.settled, book.open, book.open}));
        QCOMPARE(gridRows(), QStringList());
    }

    void answeringNoMarksNothing_data() { registers_data(); }
    void answeringNoMarksNothing()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        store({{"华丰", day(3, 1), false, 1}});
        chooseSearch(0, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        m_dialogs.answer({false});
        clickButton("SpeedButton8");
        // With the answer no, only the question appears and there is no success message.
        QCOMPARE(m_dialogs.texts(), QStringList{"确定将修改下面表格数据中的状态栏吗？"});
        QCOMPARE(states(), QStringList{m_window->book().open});
        QCOMPARE(gridRows(), QStringList{"华丰 2024-03-01"});
    }

    void addingStoresAnOpenSettlement_data() { registers_data(); }
    void addingStoresAnOpenSettlement()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        // Partner and remark carry spaces around them, and Edit1 is left empty.
        enter({{"ComboBox6", " 华丰 "}, {"DateTimePicker1", "2024-03-05"}, {"ComboBox1", "RMB"},
               {"Edit4", "0.92"}, {"Edit2", "1234.50"}, {"Edit1", ""}, {"Edit3", " 三月 "}});
        m_dialogs.answer({true});
        clickButton("SpeedButton4");
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        // Stored as partner|date|currency|rate|amount|amount|remark|state: spaces are trimmed,
        // 1234.50 becomes 1234.5 and the empty Edit1 stays empty.
        QCOMPARE(settlements(), QStringList{"华丰|2024-03-05|RMB|0.92|1234.5||三月|" + m_window->book().open});
    }

    // The store converts every value first: a rate that is not a number
    // stores nothing and the general error handler names the rate.
    void aRateThatIsNoNumberStoresNothing_data() { registers_data(); }
    void aRateThatIsNoNumberStoresNothing()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        enter({{"ComboBox6", "华丰"}, {"Edit4", "七点八"}, {"Edit2", "100"}});
        m_dialogs.answer({true});
        clickButton("SpeedButton4");
        // Two dialogs appear: the question, then the critical error from the failed conversion.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown[1].icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("汇率")), qPrintable(m_dialogs.last()));
        QCOMPARE(settlements(), QStringList());
    }

    // Modify writes the fields as they stand into the current row, which
    // clicking the grid only moves: the fields keep what was typed.
    void modifyingOpensASettledRowAgain_data() { registers_data(); }
    void modifyingOpensASettledRowAgain()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        store({{"华丰", day(3, 1), true, 10}, {"永信", day(3, 2), true, 20}});
        // refresh loads the two settled rows into the grid before the fields are typed.
        m_window->refresh();
        enter({{"ComboBox6", "永信"}, {"DateTimePicker1", "2024-03-09"}, {"ComboBox1", "HKD"}, {"Edit4", "1"},
               {"Edit2", "30"}, {"Edit1", "25.5"}, {"Edit3", "改"}});
        // Clicking row 1 only moves the current row and leaves the typed fields as they were.
        QTest::mouseClick(m_window->grid()->viewport(), Qt::LeftButton, {},
                          m_window->grid()->visualRect(m_window->model().index(1, 0)).center());
        QCOMPARE(m_window->currentRow(), 1);
        QCOMPARE(panel().text("ComboBox6"), QStringLiteral("永信"));
        QCOMPARE(panel().text("Edit3"), QStringLiteral("改"));
        m_dialogs.answer({true});
        clickButton("SpeedButton5");
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定将修改加入到下面表格中吗？", "资料修改成功!"}));
        const SettlementBook &book = m_window->book();
        // Row 0 is untouched; row 1 takes every typed field, and its state goes back to open.
        QCOMPARE(settlements(), (QStringList{"华丰|2024-03-01|NTD|||10||" + book.settled,
                                            "永信|2024-03-09|HKD|1|30|25.5|改|" + book.open}));
    }

    void amountFieldsTakeUnsignedDecimals_data()
    {
        QTest::addColumn<bool>("payables");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("refusals");
        for (bool payables : {false, true})
            for (const char *field : {"Edit2", "Edit1"}) {
                const char *name = payables ? "payables" : "receivables";
                QTest::addRow("%s %s: decimal", name, field) << payables << field << "1234.50" << "1234.50" << 0;
                QTest::addRow("%s %s: whole", name, field) << payables << field << "800" << "800" << 0;
                QTest::addRow("%s %s: letter", name, field) << payables << field << "12a" << "12" << 1;
                QTest::addRow("%s %s: sign", name, field) << payables << field << "-5" << "5" << 1;
                QTest::addRow("%s %s: second point", name, field) << payables << field << "1.2.3" << "1.23" << 1;
                // Each refused character is dropped with one message: 12a keeps 12, -5 keeps 5,
                // the second point in 1.2.3 leaves 1.23, and 1,5 leaves 15.
                QTest::addRow("%s %s: comma", name, field) << payables << field << "1,5" << "15" << 1;
            }
    }
    void amountFieldsTakeUnsignedDecimals()
    {
        QFETCH(bool, payables);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, refusals);
        openWindow(payables);
        auto *edit = qobject_cast<QLineEdit *>(panel().field(field));
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        // QStringList(n, text) repeats the refusal message n times, and gives no message for zero.
        QCOMPARE(m_dialogs.texts(), QStringList(refusals, QStringLiteral("请输入实数!")));
    }

    void aPastedTextThatIsNoNumberIsRefused_data() { registers_data(); }
    void aPastedTextThatIsNoNumberIsRefused()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        auto *edit = qobject_cast<QLineEdit *>(panel().field("Edit2"));
        edit->setText("12");
        // The cursor sits at the end, so an accepted paste appends: "3.4元" is refused as a whole,
        // then "3.4" makes 123.4.
        edit->end(false);
        QApplication::clipboard()->setText(QStringLiteral("3.4元"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(m_dialogs.texts(), QStringList{"请输入实数!"});
        QApplication::clipboard()->setText(QStringLiteral("3.4"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("123.4"));
    }

    void theStateIsDrawnInItsColour_data() { registers_data(); }
    void theStateIsDrawnInItsColour()
    {
        QFETCH(bool, payables);
        openWindow(payables);
        const int section = m_window->model().sectionOf("state");
        auto *colours = qobject_cast<reference::TextColours *>(m_window->grid()->itemDelegateForColumn(section));
        QVERIFY(colours);
        // Only the state column has this delegate: green (0, 128, 0) for settled, red for open,
        // and no colour for any other text.
        QCOMPARE(colours->colourOf(m_window->book().settled), std::optional<QColor>(QColor(0, 128, 0)));
        QCOMPARE(colours->colourOf(m_window->book().open), std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(colours->colourOf(QStringLiteral("其他")), std::nullopt);
        for (int c = 0; c < m_window->model().columnCount(); ++c)
            if (c != section)
                QVERIFY(!qobject_cast<reference::TextColours *>(m_window->grid()->itemDelegateForColumn(c)));
    }

    // The receivables list reads the grid as it stands: in table order a
    // customer whose rows are not adjacent forms a group for each run.
    void theReceivablesListGroupsEachRunOfACustomer()
    {
        openWindow(false);
        store({{"华丰", day(3, 1), false, 1000},
               {"华丰", day(3, 2), true, 234.5},
               {"永信", day(3, 3), false, 50},
               {"华丰", day(3, 4), false, 2000}});
        m_window->refresh();
        clickButton("SpeedButton3");
        const QStringList texts = printedTexts("YingshouPreF");
        QCOMPARE(texts.count(QStringLiteral("华丰")), 2);
        QCOMPARE(texts.count(QStringLiteral("永信")), 1);
        QCOMPARE(texts.count(QStringLiteral("小计：")), 3);
        QVERIFY(texts.contains(QStringLiteral("1,234.50")));
        QVERIFY(texts.contains(QStringLiteral("2,000.00")));
        QVERIFY(texts.contains(QStringLiteral("3,284.50")));
        QVERIFY(texts.contains(QStringLiteral("临 江 区 盈 丰 达 贴 合 鞋 材 有 限 公 司")));
        QVERIFY(texts.contains(QStringLiteral("应 收 款 明 细 表")));
        // The first run's subtotal is printed before 永信's group begins.
        QVERIFY(texts.indexOf(QStringLiteral("1,234.50")) < texts.indexOf(QStringLiteral("永信")));
    }

    void theReceivablesListFollowsTheSearch()
    {
        openWindow(false);
        store({{"华丰", day(3, 1), false, 10}, {"华丰", day(3, 2), true, 20}, {"永信", day(3, 3), false, 40}});
        chooseSearch(0, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        clickButton("SpeedButton3");
        const QStringList texts = printedTexts("YingshouPreF");
        // The list holds only the searched rows: 永信 and the settled 20 row are absent.
        QVERIFY(!texts.contains(QStringLiteral("永信")));
        QCOMPARE(texts.count(QStringLiteral("10.00")), 3);
        QVERIFY(!texts.contains(QStringLiteral("20.00")));
        QVERIFY(m_window->printButton()->isEnabled());
    }

    // The payables list reads the period itself: a supplier's paid rows too,
    // and by date one group per supplier; 打印 serves once per search.
    void thePayablesListReadsThePeriod_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("by supplier") << 0 << "确认打印选定的客户时间范围的所有应付款明细数据吗?"
                                     << QStringList{"华丰", "2024-03-31", "2024-03-15", "2024-03-01", "小计："};
        QTest::newRow("by date") << 1 << "确认打印选定的时间范围的所有应付款明细数据吗?"
                                 << QStringList{"华丰", "2024-03-31", "2024-03-15", "2024-03-01", "小计：",
                                                "永信", "2024-03-10", "小计："};
    }
    void thePayablesListReadsThePeriod()
    {
        QFETCH(int, choice);
        QFETCH(QString, question);
        QFETCH(QStringList, lines);
        openWindow(true);
        store({{"华丰", day(3, 1), false, 1},
               {"永信", day(3, 10), false, 2},
               {"华丰", day(3, 15), true, 4},
               {"华丰", day(3, 31), false, 8},
               {"华丰", day(4, 1), false, 16}});
        QVERIFY(!m_window->printButton()->isEnabled());
        chooseSearch(choice, "华丰");
        setPeriod(PeriodStart, PeriodEnd);
        clickButton("SpeedButton1");
        QVERIFY(m_window->printButton()->isEnabled());
        m_dialogs.answer({true});
        clickButton("SpeedButton3");
        QCOMPARE(m_dialogs.texts(), QStringList{question});
        QStringList printed;
        for (const QString &text : printedTexts("YingFuPreF"))
            if (lines.contains(text))
                printed << text;
        QCOMPARE(printed, lines);
        // Once printed, 打印 stays disabled until the next search.
        QVERIFY(!m_window->printButton()->isEnabled());
    }

    void answeringNoToThePayablesQuestionPrintsNothing()
    {
        openWindow(true);
        store({{"华丰", day(3, 1), false, 1}});
        chooseSearch(1, "");
        clickButton("SpeedButton1");
        m_dialogs.answer({false});
        clickButton("SpeedButton3");
        // Answering no creates no list and leaves 打印 enabled.
        QVERIFY(!m_window->findChild<SettlementList *>());
        QVERIFY(m_window->printButton()->isEnabled());
        QCOMPARE(states(), QStringList{m_window->book().open});
    }

private:
    void openWindow(bool payables)
    {
        if (payables)
            m_window = std::make_unique<PayablesWindow>(m_db.connection());
        else
            m_window = std::make_unique<ReceivablesWindow>(m_db.connection());
        m_window->show();
    }

    reference::EntryPanel &panel() { return *m_window->entryPanel(); }

    void store(const QVector<Settlement> &rows)
    {
        const SettlementBook &book = m_window->book();
        for (const Settlement &s : rows)
            m_db.connection().run(QStringLiteral("insert into %1 (%2, date, bibie, shishou, state) values (?, ?, ?, ?, ?)")
                                      .arg(book.table, book.partner),
                                  {s.partner, db::ColumnValue::dateParameter(s.date), QStringLiteral("NTD"), s.paid,
                                   s.settled ? book.settled : book.open});
    }

    void enter(const QVector<QPair<QString, QString>> &fields)
    {
        for (const auto &[control, text] : fields)
            panel().setText(control, text);
    }

    void chooseSearch(int choice, const QString &partner)
    {
        // ComboBox8 holds the search choice: 0 searches by partner, 1 by date and -1 chooses
        // nothing; only the partner search reads ComboBox2.
        m_window->findChild<QComboBox *>("ComboBox8")->setCurrentIndex(choice);
        if (choice == 0)
            m_window->findChild<QComboBox *>("ComboBox2")->setCurrentText(partner);
    }

    void setPeriod(const QDate &from, const QDate &to)
    {
        m_window->rangeFrom()->setDate(from);
        m_window->rangeTo()->setDate(to);
    }

    void clickButton(const QString &name)
    {
        QAbstractButton *b = m_window->button(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
    }

    // "partner date" of each row the grid shows, in its order.
    QStringList gridRows() const
    {
        const db::TableDataSet &t = m_window->table();
        QStringList rows;
        for (int r = 0; r < t.rowCount(); ++r)
            rows << t.value(r, 0).toString() + " " + db::shortDate(t.value(r, 1).toDateTime());
        return rows;
    }

    QStringList states()
    {
        QStringList result;
        // Ordering by shishou relies on each test giving its rows distinct paid amounts.
        QSqlQuery q = m_db.connection().run(QStringLiteral("select state from %1 order by shishou").arg(m_window->book().table));
        while (q.next())
            result << q.value(0).toString();
        return result;
    }


    // The stored settlements by partner.
    QStringList settlements() { return storedRows(m_db.connection(), m_window->book().table, m_window->book().partner); }

    QStringList printedTexts(const QString &instance) const
    {
        auto *list = m_window->findChild<SettlementList *>(instance);
        // When no list was printed, the result is an empty list.
        if (!list)
            return {};
        QStringList texts;
        // The texts of every page are joined in page order.
        for (const report::Page &page : list->document().pages())
            texts << page.texts();
        return texts;
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<SettlementWindow> m_window;
};

QTEST_MAIN(SettlementsTest)
#include "tst_settlements.moc"
