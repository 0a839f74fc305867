/*
 * Tests the processing daily report window in four parts. The entry panel's four chained lists
 * (customer, order, detail, material) are filled from p_detail rows. The compose sheet prints its
 * lines through the scratch table jiaribaobiaotemp. Kept lines are stored in jiaribaobiao together
 * with a processed state. Two static status queries, each with its printed report, cover a date
 * range. `init` seeds four processing-order rows and opens the window before every test, so each
 * test starts on the first tab with the customer list already filled. `choose` and `typeInto`
 * raise the combo box signals a user would cause, because setting the index or text in code does
 * not raise them.
 */
#include "PanelCaptions.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/ColumnValue.h"
#include "db/TextForms.h"
#include "production/ProcessingDailyReport.h"
#include "production/ProcessingDailyReportWindow.h"
#include "reference/ComposeSheet.h"
#include "reference/EntryPanel.h"
#include "reference/ModuleWindow.h"
#include "report/PrintPreview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using production::ProcessingDailyReport;
using production::ProcessingDailyReportWindow;
using reference::ComposeCommand;

namespace {

// A one-month range; `keepStatusLines` puts lines just inside and just outside both of its bounds.
const QDate From(2024, 3, 1);
const QDate To(2024, 3, 31);

// Returns the list's items in their shown order, whatever the current item is.
QStringList entriesOf(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Builds a date parameter for a statement; the time defaults to midnight.
QVariant at(const QDate &date, const QTime &time = QTime(0, 0))
{
    return db::ColumnValue::dateParameter(QDateTime(date, time));
}

} // namespace

// The processing daily report: the entry panel filled from the processing
// orders, the composed daily sheet, the kept lines with their state, and the
// two production status reports over a date range.
class DailyReportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        // 华丰 has order A1 with two materials and order A2 with one, and 东升 has B1. mount, r_mount
        // and memo are what Edit4, Edit1 and Edit7 show once a material is chosen.
        for (const auto &[customer, order, detail, material, mount, done, memo] :
             {std::tuple{"华丰", "A1", "网布贴合", "客供PU", 1200, 1100, "夜班"},
              std::tuple{"华丰", "A1", "网布贴合", "客供EVA", 800, 780, ""},
              std::tuple{"华丰", "A2", "皮革贴合", "客供PU", 300, 300, ""},
              std::tuple{"东升", "B1", "网布贴合", "客供PU", 50, 40, "急"}})
            m_db.connection().run("insert into p_detail (c_name, c_order, detail, r_name, mount, r_mount, memo) "
                                  "values (?, ?, ?, ?, ?, ?, ?)",
                                  {QString::fromUtf8(customer), QString::fromUtf8(order), QString::fromUtf8(detail),
                                   QString::fromUtf8(material), mount, done, QString::fromUtf8(memo)});
        m_dialogs.clear();
        m_window = std::make_unique<ProcessingDailyReportWindow>(m_db.connection());
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void openingShowsTheSheetAndTheCustomers()
    {
        // The window opens on the first tab.
        QCOMPARE(m_window->tabs()->currentIndex(), 0);
        QVERIFY(!panel2()->isVisible());
        // 东升 comes first although 华丰 was inserted first, so the list is not in insertion order.
        QCOMPARE(entriesOf(combo("ComboBox6")), (QStringList{"东升", "华丰"}));
        QCOMPARE(text("ComboBox6"), QStringLiteral("东升"));
        // The later lists stay empty until the list before them gets a choice.
        for (const char *later : {"ComboBox3", "ComboBox2", "ComboBox4"})
            QCOMPARE(combo(later)->count(), 0);
        QVERIFY(kept().table().isOpen());
        QCOMPARE(sheet().cell(0, 6), QStringLiteral("完成量"));
        // Panel2 becomes visible only once the second tab is shown.
        m_window->tabs()->setCurrentIndex(1);
        QVERIFY(panel2()->isVisible());
        QCOMPARE(panelCaptions(m_window.get(), "Panel2"), (QStringList{"确定", "修改", "删除", "刷新", "退出"}));
        QCOMPARE(panelCaptions(m_window.get(), "Panel3"), (QStringList{"查询", "打印"}));
        // The kept lines' print button starts disabled; `kept().search()` below enables it.
        QVERIFY(!kept().button("SpeedButton3")->isEnabled());
    }

    void theMaterialFillsTheFiguresOfItsProcessingOrder_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("first material") << QStringList{"华丰", "A1", "网布贴合", "客供PU"} << QStringList{"1200", "1100", "夜班"};
        QTest::newRow("second material") << QStringList{"华丰", "A1", "网布贴合", "客供EVA"} << QStringList{"800", "780", ""};
        QTest::newRow("other customer") << QStringList{"东升", "B1", "网布贴合", "客供PU"} << QStringList{"50", "40", "急"};
    }
    void theMaterialFillsTheFiguresOfItsProcessingOrder()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, figures);
        const char *lists[] = {"ComboBox6", "ComboBox3", "ComboBox2", "ComboBox4"};
        // The lists are chosen in chain order, because each choice fills the next list; the
        // material choice fills the three figures.
        for (int i = 0; i < 4; ++i)
            choose(lists[i], choices[i]);
        QCOMPARE((QStringList{text("Edit4"), text("Edit1"), text("Edit7")}), figures);
    }

    void aMaterialWithoutProcessingOrderEmptiesTheFigures()
    {
        choose("ComboBox6", "华丰");
        choose("ComboBox3", "A1");
        choose("ComboBox2", "网布贴合");
        choose("ComboBox4", "客供PU");
        // A typed material that no order has clears all three figures.
        typeInto("ComboBox4", "客供TPU");
        QCOMPARE((QStringList{text("Edit4"), text("Edit1"), text("Edit7")}), QStringList(3, QString()));
        // So does a choice further up: nothing of the order before is left standing.
        choose("ComboBox4", "客供PU");
        choose("ComboBox6", "东升");
        // Choosing another customer refills the order list with that customer's orders only and
        // empties the lists below it.
        QCOMPARE(entriesOf(combo("ComboBox3")), QStringList{"B1"});
        QCOMPARE(combo("ComboBox4")->count(), 0);
        QCOMPARE(text("Edit4"), QString());
    }

    void theSheetPrintsItsLinesThroughTheScratchTable()
    {
        // A row left by another workstation; it is gone after the print, so printing replaces the
        // scratch table's contents.
        m_db.connection().run("insert into jiaribaobiaotemp (cname) values ('别的工位')");
        // The customer and order are padded to show which cells get trimmed when the sheet is
        // written out.
        enterLine(" 华丰 ", " A1 ", "1200", "1100");
        m_dialogs.answer({true});
        // Enter in 备注 adds to the sheet, whichever tab is shown.
        m_window->tabs()->setCurrentIndex(1);
        QTest::keyClick(panel().field("Edit7"), Qt::Key_Return);
        m_window->tabs()->setCurrentIndex(0);
        // The second line has an empty completed figure, which comes back as an empty cell.
        enterLine("东升", "B1", "50", "");
        addToSheet();
        QCOMPARE(sheet().lastWritten(), 2);
        // The sheet keeps the typed padding; trimming happens only when the scratch table is
        // written.
        QCOMPARE(sheet().cell(1, 0), QStringLiteral(" 华丰 "));
        // 查询 enables the status report's 打印; printing the sheet disables it.
        kept().search();
        QVERIFY(kept().button("SpeedButton3")->isEnabled());
        // Clears the earlier dialogs, so only the print question is left to compare.
        m_dialogs.clear();
        m_dialogs.answer({true});
        sheet().button(ComposeCommand::Print)->click();
        QCOMPARE(m_dialogs.texts(), QStringList{"确定将打印下面表格中的数据吗？"});
        QVERIFY(!kept().button("SpeedButton3")->isEnabled());
        QSqlQuery rows = m_db.connection().run("select cname, ordno, number, shinumber from jiaribaobiaotemp order by cname");
        QStringList stored;
        while (rows.next())
            stored << rows.value(0).toString() + "|" + rows.value(1).toString() + "|" + db::displayText(rows.value(2))
                          + "|" + db::displayText(rows.value(3));
        // Every cell trimmed but the production order.
        QCOMPARE(stored, (QStringList{"东升|B1|50|", "华丰| A1 |1200|1100"}));
        auto *printed = m_window->findChild<report::PrintPreview *>("JiaGongRiBaoPreF");
        QVERIFY(printed);
        // The daily sheet prints on paper 120 high.
        QCOMPARE(printed->document().paper().height, 120.0);
        const QStringList texts = printed->document().pages().first().texts();
        for (const char *t : {"盈丰达贴合鞋材有限公司现场加工情况日报表", "实际完成量(明细)", "华丰", "东升", "1200", "1100",
                              "50", "日期", "课长", "组长"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    }

    void aSheetQuantityThatIsNoNumberStopsThePrint()
    {
        enterLine("华丰", "A1", "1200", "1100");
        addToSheet();
        // Grid row 1 is the first line, and column 5 holds its quantity.
        sheet().grid()->item(1, 5)->setText("一千");
        m_dialogs.answer({true});
        sheet().button(ComposeCommand::Print)->click();
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("一千")), qPrintable(m_dialogs.last()));
        QVERIFY(!m_window->findChild<report::PrintPreview *>());
        // The bad cell stops the print before anything reaches the scratch table.
        QCOMPARE(m_db.scalar("select count(*) from jiaribaobiaotemp").toInt(), 0);
    }

    void keptLinesTakeBothStates()
    {
        m_window->tabs()->setCurrentIndex(1);
        // The panel fields are shared by both tabs, so `enterLine` fills the kept lines' fields as
        // well.
        enterLine(" 华丰 ", "A1", "1200", "1100");
        m_dialogs.answer({true});
        kept().button("SpeedButton4")->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        enterLine("东升", "B1", "50", "40");
        m_dialogs.answer({true});
        kept().button("SpeedButton4")->click();
        // `states` sorts by quantity in descending order, so 华丰 with 1200 comes before 东升 with 50.
        QCOMPARE(states(), (QStringList{"华丰|未加工", "东升|未加工"}));
        // A line becomes processed by an edit of its state cell in the grid.
        QAbstractItemModel *grid = kept().grid()->model();
        // Column 7 is the state column, as the header check confirms.
        const int stateColumn = 7;
        QCOMPARE(grid->headerData(stateColumn, Qt::Horizontal).toString(), QStringLiteral("状态"));
        QVERIFY(grid->setData(grid->index(1, stateColumn), ProcessingDailyReport::Processed, Qt::EditRole));
        // The grid edit only reaches the view after a refresh, which reads the rows back.
        kept().refresh();
        QCOMPARE(states(), (QStringList{"华丰|未加工", "东升|已加工"}));
        // Modify sets it back.
        kept().setCurrentRow(1);
        // Loads the processed 东升 line into the panel; saving it unchanged still resets its state.
        kept().pickRow(1);
        QCOMPARE(text("Edit4"), QStringLiteral("50"));
        m_dialogs.answer({true});
        kept().button("SpeedButton5")->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("资料修改成功!"));
        QCOMPARE(states(), (QStringList{"华丰|未加工", "东升|未加工"}));
    }

    void theStateReadsGreenWhenProcessedAndRedWhenNot_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("processed") << ProcessingDailyReport::Processed << QColor(Qt::darkGreen);
        QTest::newRow("not processed") << ProcessingDailyReport::NotProcessed << QColor(Qt::red);
    }
    void theStateReadsGreenWhenProcessedAndRedWhenNot()
    {
        QFETCH(QString, state);
        QFETCH(QColor, colour);
        m_db.connection().run("insert into jiaribaobiao (cname, state) values ('华丰', ?)", {state});
        kept().refresh();
        QTableView *grid = kept().grid();
        // The only row inserted above is grid row 0.
        const QModelIndex cell = grid->model()->index(0, 7);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        // Paints the state cell alone into a white 120 by 24 image, using the grid's own delegate
        // for column 7.
        option.rect = QRect(0, 0, 120, 24);
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        grid->itemDelegateForColumn(7)->paint(&painter, option, cell);
        painter.end();
        int inColour = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inColour += QColor(image.pixel(x, y)) == colour;
        // More than ten pixels in exactly the expected colour means the text was drawn in it.
        QVERIFY2(inColour > 10, qPrintable(QString::number(inColour)));
    }

    void aKeptQuantityThatIsNoNumberIsNotStored()
    {
        // 很多 is no number, so the add question is answered and an error follows.
        enterLine("华丰", "A1", "很多", "1100");
        m_dialogs.answer({true});
        kept().button("SpeedButton4")->click();
        QCOMPARE(m_dialogs.shown.last().icon, QMessageBox::Critical);
        QCOMPARE(m_db.scalar("select count(*) from jiaribaobiao").toInt(), 0);
    }

    void searchIsEnabledWhileTheRangeRunsForward_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one day back") << -1 << false;
        QTest::newRow("same day") << 0 << true;
        QTest::newRow("one day on") << 1 << true;
    }
    void searchIsEnabledWhileTheRangeRunsForward()
    {
        QFETCH(int, days);
        QFETCH(bool, enabled);
        // The end is first moved five days before the start, so the next `setDate` is a real
        // change even when `days` puts it back on the current date; an unchanged date would raise
        // no signal.
        kept().rangeTo()->setDate(kept().rangeFrom()->date().addDays(-5));
        kept().rangeTo()->setDate(kept().rangeFrom()->date().addDays(days));
        QCOMPARE(kept().button("SpeedButton1")->isEnabled(), enabled);
    }

    void theStatusReportsHoldExactlyTheLinesInTheRange_data()
    {
        QTest::addColumn<QString>("customer");     // empty: all customers
        QTest::addColumn<QStringList>("lines");     // customer and order, in printed order
        QTest::addColumn<double>("sum");
        // Lines are printed newest first: A-last at 23:00 on `To`, then A-mid, then the two lines
        // on `From` with the later time first. The sum for one customer is 10 + 20 + 30 + 40 =
        // 100.
        QTest::newRow("one customer") << "华丰" << QStringList{"华丰 A-last", "华丰 A-mid", "华丰 A-first-late", "华丰 A-first"}
                                      << 10.0 + 20 + 30 + 40;
        // With all customers, 东升's lines come before 华丰's and add 5 + 6, for 111. The two 1000
        // lines outside the range would show in either sum.
        QTest::newRow("all customers") << ""
                                       << QStringList{"东升 B-last", "东升 B-first", "华丰 A-last", "华丰 A-mid",
                                                      "华丰 A-first-late", "华丰 A-first"}
                                       << 10.0 + 20 + 30 + 40 + 5 + 6;
    }
    void theStatusReportsHoldExactlyTheLinesInTheRange()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, lines);
        QFETCH(double, sum);
        keepStatusLines();
        // Row cells used here: 0 is the customer, 2 the order and 6 the completed figure.
        const QList<QVariantList> rows = customer.isEmpty()
                                             ? ProcessingDailyReport::statusOfAllCustomers(m_db.connection(), From, To)
                                             : ProcessingDailyReport::statusOfCustomer(m_db.connection(), customer, From, To);
        QStringList found;
        double total = 0;
        for (const QVariantList &row : rows) {
            found << row[0].toString() + " " + row[2].toString();
            total += row[6].toDouble();
        }
        QCOMPARE(found, lines);
        QCOMPARE(total, sum);

        // The window prints the same lines under the range and the sum.
        m_window->tabs()->setCurrentIndex(1);
        // ComboBox8 index 1 prints all customers and index 0 prints one, chosen in ComboBox1.
        combo("ComboBox8")->setCurrentIndex(customer.isEmpty() ? 1 : 0);
        if (!customer.isEmpty())
            combo("ComboBox1")->setCurrentIndex(combo("ComboBox1")->findText(customer));
        kept().rangeFrom()->setDate(From);
        kept().rangeTo()->setDate(To);
        kept().button("SpeedButton1")->click();
        QCOMPARE(kept().table().rowCount(), lines.size());
        kept().button("SpeedButton3")->click();
        QVERIFY(!kept().button("SpeedButton3")->isEnabled());
        // The two reports are told apart by their object names.
        auto *report = m_window->findChild<report::PrintPreview *>(customer.isEmpty() ? "JiaGongRiBaoPreF3" : "JiaGongRiBaoPreF2");
        QVERIFY(report);
        QCOMPARE(report->document().pageCount(), 1);
        const QStringList texts = report->document().pages().first().texts();
        QStringList orders;
        // Picks out the order texts in page order, to compare the printed order with the query's.
        for (const QString &t : texts)
            if (t.startsWith("A-") || t.startsWith("B-"))
                orders << t;
        QStringList expected;
        for (const QString &l : lines)
            expected << l.section(' ', 1);
        QCOMPARE(orders, expected);
        // The range bounds, the total caption and the 1200 quantity with a thousands separator are
        // all on the page.
        for (const char *t : {"盈丰达贴合鞋材有限公司产生情况报表", "2024-03-01", "2024-03-31", "合计：", "1,200"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        QVERIFY2(texts.contains(db::plainNumber(sum)), qPrintable(texts.join('|')));
        // Only the one-customer report prints the customer caption in its header, and only the
        // all-customers report prints it as a column title.
        QCOMPARE(texts.contains(QStringLiteral("客  户：")), !customer.isEmpty());
        QCOMPARE(texts.contains(QStringLiteral("客   户")), customer.isEmpty());
    }

    void noMethodPrintsNothing()
    {
        // A search straight after opening, with the report lists left as they are; printing then
        // shows no preview.
        kept().search();
        kept().button("SpeedButton3")->click();
        QVERIFY(!m_window->findChild<report::PrintPreview *>());
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    reference::ComposeSheet &sheet() { return *m_window->sheet(); }
    reference::ModuleWindow &kept() { return *m_window->keptLines(); }
    QWidget *panel2() { return m_window->findChild<QWidget *>("Panel2"); }
    QComboBox *combo(const char *name) { return m_window->findChild<QComboBox *>(name); }
    QString text(const char *name) { return panel().text(name); }

    void choose(const char *list, const QString &entry)
    {
        QComboBox *box = combo(list);
        // A missing entry fails here, and the failure returns only from this helper.
        const int index = box->findText(entry);
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no %2").arg(list, entry)));
        box->setCurrentIndex(index);
        // `setCurrentIndex` does not emit `textActivated`, which is what fills the next list, so
        // it is emitted by hand.
        emit box->textActivated(entry);
    }
    void typeInto(const char *list, const QString &typed)
    {
        combo(list)->setEditText(typed);
        // `setEditText` does not emit `textEdited`, so the signal that reacts to typing is raised
        // by hand.
        emit combo(list)->lineEdit()->textEdited(typed);
    }
    void enterLine(const QString &customer, const QString &order, const QString &quantity, const QString &completed)
    {
        // Detail and material are fixed; only the customer, order, quantity and completed figure
        // vary.
        panel().setText("ComboBox6", customer);
        panel().setText("ComboBox3", order);
        panel().setText("ComboBox2", "网布贴合");
        panel().setText("ComboBox4", "客供PU");
        panel().setText("Edit4", quantity);
        panel().setText("Edit1", completed);
    }
    void addToSheet()
    {
        m_dialogs.answer({true});
        sheet().button(ComposeCommand::Add)->click();
    }
    QStringList states()
    {
        QStringList found;
        // Orders by the quantity column, with the largest first.
        QSqlQuery rows = m_db.connection().run("select cname, state from jiaribaobiao order by number desc");
        while (rows.next())
            found << rows.value(0).toString() + "|" + rows.value(1).toString();
        return found;
    }
    // Lines just outside the range on either side, on its bounds, late on
    // both bound days and between them.
    void keepStatusLines()
    {
        // The lines outside the range carry 1000, so letting one of them in would change the
        // expected sum.
        for (const auto &[customer, date, time, order, completed] :
             {std::tuple{"华丰", From.addDays(-1), QTime(23, 59), "A-before", 1000.0},
              std::tuple{"华丰", From, QTime(0, 0), "A-first", 40.0},
              std::tuple{"华丰", From, QTime(15, 30), "A-first-late", 30.0},
              std::tuple{"华丰", From.addDays(14), QTime(0, 0), "A-mid", 20.0},
              std::tuple{"华丰", To, QTime(23, 0), "A-last", 10.0},
              std::tuple{"华丰", To.addDays(1), QTime(0, 0), "A-after", 1000.0},
              std::tuple{"东升", From, QTime(0, 0), "B-first", 6.0},
              std::tuple{"东升", To, QTime(0, 0), "B-last", 5.0}})
            m_db.connection().run("insert into jiaribaobiao (cname, date, ordno, detail, number, shinumber, state) "
                                  "values (?, ?, ?, '网布贴合', 1200, ?, '未加工')",
                                  {QString::fromUtf8(customer), at(date, time), QString::fromUtf8(order), completed});
        // Reloads the kept lines' grid so it shows the rows inserted directly.
        kept().refresh();
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ProcessingDailyReportWindow> m_window;
};

QTEST_MAIN(DailyReportTest)
#include "tst_dailyreport.moc"
