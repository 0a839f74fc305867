/*
 * Tests the requisition window, whose compose sheet holds a title row over ten lines filled from
 * the entry panel. Printing asks a question first, then checks every cell, takes the next number
 * from the inc row with id '1', writes the lines to the scratch table linliaodantemp and shows a
 * preview. A no or a bad cell stops the print before a number is taken. `init` seeds two
 * departments and three processing orders and opens a fresh window before every test. The last
 * test calls `RequisitionSlips::print` from two threads, each on its own connection, and checks
 * that every number is taken once and every slip gets back only its own lines.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "production/RequisitionSlips.h"
#include "production/RequisitionWindow.h"
#include "reference/ComposeSheet.h"
#include "reference/EntryPanel.h"
#include "reference/HoverHighlight.h"
#include "report/PrintPreview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QtTest>
#include <thread>

using production::RequisitionSlips;
using production::RequisitionWindow;
using reference::ComposeCommand;

namespace {

// The index of the quantity cell in a line, matching where `line` puts it.
constexpr int QuantityColumn = 10;

QString counter(TestDatabase &db)
{
    // Read as text, so a counter stored with leading zeros shows as stored.
    return db.scalar(QStringLiteral("select linid from inc where id = '1'")).toString();
}

// A line of fourteen cells: department, class, date, customer, order, item,
// specification, colour, width, unit, quantities, captain, remark.
QStringList line(const QString &department, const QString &customer, const QString &quantity)
{
    // Cell 11 and the remark in cell 13 are left empty; the class, date, order and goods are the
    // same for every line.
    return {department, QStringLiteral("幅料"), QStringLiteral("2024-03-05"), customer, QStringLiteral("A1"),
            QStringLiteral("网布"), QStringLiteral("0.8mm"), QStringLiteral("黑"), QStringLiteral("54''"),
            QStringLiteral("Y"), quantity, QString(), QStringLiteral("老王"), QString()};
}

} // namespace

// The requisition window: composing the ten lines, the printed slip under its
// running number, and two workstations printing at once.
class RequisitionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_db.connection().run("insert into section (section_id, section_name) values ('01', '裁断部'), ('02', '贴合部')");
        m_db.connection().run("insert into indent (c_id, num, pname) values ('华丰', 'A1', '网布'), ('华丰', 'A2', '网布'), "
                              "('东升', 'B1', '皮革')");
        m_dialogs.clear();
        m_window = std::make_unique<RequisitionWindow>(m_db.connection());
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void openingFillsTheListsAndTheTitleRowAndTheCustomerChoosesTheOrders()
    {
        // The first department, 裁断部, is shown on opening; ComboBox11 and ComboBox2 open on their
        // defaults.
        QCOMPARE(text("ComboBox8"), QStringLiteral("裁断部"));
        QCOMPARE(text("ComboBox11"), QStringLiteral("幅料"));
        QCOMPARE(text("ComboBox2"), QStringLiteral("KG"));
        // The processing orders are those of the customer shown first, 东升 in list order.
        QCOMPARE(text("ComboBox5").trimmed(), QStringLiteral("东升"));
        QCOMPARE(combo("ComboBox10")->count(), 1);
        QCOMPARE(text("ComboBox10").trimmed(), QStringLiteral("B1"));
        // Another customer's orders replace them; any number may still be typed.
        QComboBox *customers = combo("ComboBox5");
        customers->setCurrentIndex(1);
        // Activation is emitted by hand, because `setCurrentIndex` alone does not raise it.
        emit customers->textActivated(customers->currentText());
        QCOMPARE(text("ComboBox5").trimmed(), QStringLiteral("华丰"));
        QCOMPARE(combo("ComboBox10")->count(), 2);
        QCOMPARE(text("ComboBox10").trimmed(), QStringLiteral("A1"));
        // The title row holds `titles()` cell by cell.
        for (int c = 0; c < RequisitionSlips::titles().size(); ++c)
            QCOMPARE(sheet().cell(0, c), RequisitionSlips::titles()[c]);
        // Print and Remove stay disabled until a line exists.
        QVERIFY(!button(ComposeCommand::Print)->isEnabled());
        QVERIFY(!button(ComposeCommand::Remove)->isEnabled());
    }

    void addWritesTheFieldsUntrimmedAndEnablesPrint_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("加入到下面") << false;
        QTest::newRow("Enter in 备注") << true;
    }
    void addWritesTheFieldsUntrimmedAndEnablesPrint()
    {
        QFETCH(bool, byEnter);
        // The padding must reach cell 12 of the sheet unchanged.
        panel().setText("Edit4", " 老王 ");
        panel().setText("Edit2", "12");
        m_dialogs.answer({true});
        if (byEnter)
            QTest::keyClick(panel().field("Edit6"), Qt::Key_Return);
        else
            button(ComposeCommand::Add)->click();
        QCOMPARE(m_dialogs.texts(), QStringList{"确定加入到下面表格中吗？"});
        QCOMPARE(sheet().lastWritten(), 1);
        QCOMPARE(sheet().cell(1, 0), QStringLiteral("裁断部"));
        // The date cell takes today's date on adding.
        QCOMPARE(sheet().cell(1, 2), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(sheet().cell(1, QuantityColumn), QStringLiteral("12"));
        QCOMPARE(sheet().cell(1, 12), QStringLiteral(" 老王 "));
        QVERIFY(button(ComposeCommand::Print)->isEnabled());
        // The fields keep their values.
        QCOMPARE(panel().text("Edit2"), QStringLiteral("12"));
    }

    // A caption turns red under the mouse; the entry group, the button panel
    // and the grid turn all captions back.
    void theButtonsLightUpUnderTheMouse_data()
    {
        QTest::addColumn<QString>("area");
        QTest::newRow("entry group") << "GroupBox1";
        QTest::newRow("button panel") << "Panel1";
        QTest::newRow("grid") << "StringGrid1";
    }
    void theButtonsLightUpUnderTheMouse()
    {
        QFETCH(QString, area);
        for (ComposeCommand command : {ComposeCommand::Clear, ComposeCommand::Add, ComposeCommand::Exit}) {
            QEvent enter(QEvent::Enter);
            // Sends an enter event to each button directly, so no real mouse is needed.
            QApplication::sendEvent(button(command), &enter);
            QVERIFY(reference::HoverHighlight::isHighlighted(button(command)));
        }
        QWidget *over = m_window->findChild<QWidget *>(area);
        if (auto *grid = qobject_cast<QTableWidget *>(over))
            over = grid->viewport();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(over, &enter);
        for (ComposeCommand command : {ComposeCommand::Clear, ComposeCommand::Add, ComposeCommand::Exit})
            QVERIFY(!reference::HoverHighlight::isHighlighted(button(command)));
    }

    void aNoAddsNothing()
    {
        m_dialogs.answer({false});
        button(ComposeCommand::Add)->click();
        // A no to the add question leaves the sheet empty and Print disabled.
        QCOMPARE(sheet().lastWritten(), 0);
        QVERIFY(!button(ComposeCommand::Print)->isEnabled());
    }

    void removeMovesTheLinesBelowUp()
    {
        addLines({"甲", "乙", "丙"});
        // A real click on row 1 selects the first line; that selection is what enables Remove.
        choose(1);
        QVERIFY(button(ComposeCommand::Remove)->isEnabled());
        button(ComposeCommand::Remove)->click();
        // Remove asks no question.
        QCOMPARE(m_dialogs.shown.size(), 0);
        QCOMPARE(departments(), (QStringList{"乙", "丙", "", "", "", "", "", "", "", ""}));
        QCOMPARE(sheet().lastWritten(), 2);
        // After the shift the next add fills the first free row, the third.
        addLines({"丁"});
        QCOMPARE(departments().mid(0, 4), (QStringList{"乙", "丙", "丁", ""}));
    }

    void anEmptyLineIsNeitherDeletableNorPrinted()
    {
        addLines({"甲", "", "丙"});
        choose(2);
        QVERIFY(!button(ComposeCommand::Remove)->isEnabled());
        // Calling `removeLine` directly on the empty line changes nothing either.
        sheet().removeLine(2);
        QCOMPARE(departments().mid(0, 3), (QStringList{"甲", "", "丙"}));
        m_dialogs.answer({true});
        button(ComposeCommand::Print)->click();
        // Only the two filled lines reach the scratch table.
        QCOMPARE(m_db.scalar("select count(*) from linliaodantemp").toInt(), 2);
    }

    void clearKeepsTheTitleRow()
    {
        addLines({"甲", "乙"});
        button(ComposeCommand::Clear)->click();
        QCOMPARE(departments(), QStringList(10, QString()));
        QCOMPARE(sheet().cell(0, 0), QStringLiteral("领料部门"));
        QCOMPARE(sheet().lastWritten(), 0);
        // Print stays enabled after Clear.
        QVERIFY(button(ComposeCommand::Print)->isEnabled());
        addLines({"丙"});
        QCOMPARE(departments().first(), QStringLiteral("丙"));
    }

    void theEleventhLineIsRefused()
    {
        const QStringList ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        addLines(ten);
        panel().setText("ComboBox8", "11");
        m_dialogs.answer({true});
        button(ComposeCommand::Add)->click();
        // Only the full-sheet message is shown, without the add question, so the size check runs
        // first.
        QCOMPARE(m_dialogs.texts(), QStringList{reference::ComposeSheet::FullMessage});
        QCOMPARE(departments(), ten);
        QCOMPARE(sheet().lastWritten(), 10);
        // A line taken out makes room again.
        choose(4);
        button(ComposeCommand::Remove)->click();
        addLines({"11"});
        QCOMPARE(departments().last(), QStringLiteral("11"));
    }

    void aQuantityTakesDigitsOnly()
    {
        QLineEdit *quantity = lineEdit("Edit2");
        quantity->setFocus();
        // The dot is refused and warned about once, leaving 15.
        QTest::keyClicks(quantity, "1.5");
        QCOMPARE(quantity->text(), QStringLiteral("15"));
        QCOMPARE(m_dialogs.texts(), QStringList{"请输入数字！"});
        QTest::keyClick(quantity, Qt::Key_Backspace);
        QCOMPARE(quantity->text(), QStringLiteral("1"));
        // Backspace deletes the 5 and raises no warning.
        QCOMPARE(m_dialogs.shown.size(), 1);
    }

    void printingTwiceTakesConsecutiveNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("left");
        QTest::newRow("plain") << "41" << "NO.41" << "NO.42" << "43";
        // The stored text prints as read, so 0007 prints as NO.0007, while the stored counter
        // becomes the plain number 8. The second print then reads NO.8, and 9 is left.
        QTest::newRow("printed as read") << "0007" << "NO.0007" << "NO.8" << "9";
    }
    void printingTwiceTakesConsecutiveNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, left);
        m_db.connection().run("update inc set linid = ? where id = '1'", {stored});
        addLines({"甲"});
        // One yes for each of the two prints.
        m_dialogs.answer({true, true});
        button(ComposeCommand::Print)->click();
        button(ComposeCommand::Print)->click();
        const QList<report::PrintPreview *> slips = previews();
        QCOMPARE(slips.size(), 2);
        QVERIFY(pageTexts(slips[0]).contains(first));
        QVERIFY(pageTexts(slips[1]).contains(second));
        QCOMPARE(counter(m_db), left);
        // The purchase-order counter is not touched.
        QCOMPARE(m_db.scalar("select linid from inc where id = '2'"), QVariant(QStringLiteral("1")));
    }

    void aNoToThePrintQuestionTakesNoNumber()
    {
        addLines({"甲"});
        m_dialogs.answer({false});
        button(ComposeCommand::Print)->click();
        QVERIFY(previews().isEmpty());
        // The counter keeps its starting value of 1, so no number was taken.
        QCOMPARE(counter(m_db), QStringLiteral("1"));
    }

    void aBadCounterTakesNoNumberAndShowsNoPreview_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("not a whole number") << "update inc set linid = '12a' where id = '1'";
        QTest::newRow("missing") << "delete from inc where id = '1'";
    }
    void aBadCounterTakesNoNumberAndShowsNoPreview()
    {
        QFETCH(QString, statement);
        m_db.connection().run(statement);
        // The counter's state is kept so the test can show the failed print left it as it was;
        // when the row is missing, the value is null both times.
        const QVariant before = m_db.scalar("select linid from inc where id = '1'");
        addLines({"甲"});
        m_dialogs.answer({true});
        button(ComposeCommand::Print)->click();
        // The print question is answered, then an error names the counter.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("领料单计数")), qPrintable(m_dialogs.last()));
        QVERIFY(previews().isEmpty());
        QCOMPARE(m_db.scalar("select linid from inc where id = '1'"), before);
    }

    void aCellThatIsNoValueStopsThePrintBeforeTheNumber_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("named");
        QTest::newRow("quantity") << QuantityColumn << "十二" << "请领数量";
        QTest::newRow("date") << 2 << "三月五日" << "领料日期";
    }
    void aCellThatIsNoValueStopsThePrintBeforeTheNumber()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QString, named);
        // A row already in the scratch table must survive a print that fails its check.
        m_db.connection().run("insert into linliaodantemp (secname) values ('别人的')");
        addLines({"甲", "乙"});
        sheet().grid()->item(2, column)->setText(cell);
        m_dialogs.answer({true});
        button(ComposeCommand::Print)->click();
        QVERIFY2(m_dialogs.last().contains(named) && m_dialogs.last().contains(QStringLiteral("第 2 行")),
                 qPrintable(m_dialogs.last()));
        QVERIFY(previews().isEmpty());
        QCOMPARE(counter(m_db), QStringLiteral("1"));
        // The bad cell stops the print before a number is taken and before the scratch table is
        // written.
        QCOMPARE(m_db.scalar("select secname from linliaodantemp").toString(), QStringLiteral("别人的"));
    }

    void theSlipHoldsTheDepartmentNumberAndLines()
    {
        m_db.connection().run("update inc set linid = '305' where id = '1'");
        panel().setText("Edit2", "12");
        // Edit3 carries 10 into both lines; the second line changes only its customer and
        // quantity.
        panel().setText("Edit3", "10");
        addLines({"贴合部"});
        panel().setText("ComboBox5", " 华丰 ");
        panel().setText("Edit2", "7");
        addLines({"贴合部"});
        m_dialogs.answer({true});
        button(ComposeCommand::Print)->click();
        const QList<report::PrintPreview *> slips = previews();
        QCOMPARE(slips.size(), 1);
        QCOMPARE(slips[0]->objectName(), QStringLiteral("KaiLinLiaoPreF"));
        const report::Document &slip = slips[0]->document();
        QCOMPARE(slip.paper().width, 217.8);
        // The slip prints on paper of 217.8 by 129.9.
        QCOMPARE(slip.paper().height, 129.9);
        QCOMPARE(slip.pageCount(), 1);
        const QStringList texts = slip.pages().first().texts();
        for (const char *t : {"临江盈丰达贴合鞋材有限公司", "领   料   单", "领料部门", "贴合部", "NO.305", "日期：",
                              "实退数量", "12", "10", "7", "华丰", "核准", "发料", "领料", "制表"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        // The customer is stored trimmed, the scratch table holds the two lines.
        QCOMPARE(m_db.scalar("select count(*) from linliaodantemp").toInt(), 2);
        // The padded customer is found under its trimmed name, with its quantity of 7.
        QCOMPARE(m_db.scalar("select qingnumber from linliaodantemp where cname = '华丰'").toDouble(), 7.0);
    }

    void anEmptySlipStillPrintsAPage()
    {
        // An empty department makes a line that is not printed, so the slip has no lines; it still
        // gets a page and the number 1.
        addLines({""});
        m_dialogs.answer({true});
        button(ComposeCommand::Print)->click();
        const QList<report::PrintPreview *> slips = previews();
        QCOMPARE(slips.size(), 1);
        QCOMPARE(slips[0]->document().pageCount(), 1);
        QVERIFY(pageTexts(slips[0]).contains(QStringLiteral("NO.1")));
    }

    // Each workstation prints its own two lines a hundred times while the
    // other does the same: every number is taken once, and every slip reads
    // back exactly its own lines.
    void twoWorkstationsPrintingAtOnceKeepNumbersAndLinesApart()
    {
        const int printsEach = 100;
        m_db.connection().run("update inc set linid = '500' where id = '1'");
        // Each thread writes only to its own index of these arrays, so no lock is needed; they are
        // read only after both threads are joined.
        QVector<int> numbers[2];
        QStringList wrong[2];
        auto workstation = [&](int w) {
            // An error must not escape its thread (that would end the whole test program).
            try {
                // Each thread opens its own connection, because a Qt database connection may be
                // used only in the thread that made it.
                db::Connection connection(m_db.url());
                connection.open();
                const QString name = QStringLiteral("工位%1").arg(w);
                for (int i = 0; i < printsEach; ++i) {
                    const QString quantity = QString::number(i);
                    const production::PrintedRequisition printed =
                        RequisitionSlips::print(connection, {line(name, "甲", quantity), line(name, "乙", quantity)});
                    numbers[w] << printed.number.toInt();
                    // The check covers both lines' department, the first line's customer and the
                    // second line's quantity, so any slip that read another thread's lines is
                    // caught.
                    const bool own = printed.lines.size() == 2 && printed.lines[0][0] == name
                                     && printed.lines[1][0] == name && printed.lines[0][3] == QStringLiteral("甲")
                                     && printed.lines[1][10].toDouble() == i;
                    if (!own)
                        wrong[w] << QStringLiteral("%1 print %2").arg(name).arg(i);
                }
            } catch (const std::exception &e) {
                wrong[w] << QString::fromUtf8(e.what());
            }
        };
        std::thread first(workstation, 0);
        std::thread second(workstation, 1);
        first.join();
        second.join();
        // An empty list means both threads finished every print and each slip read back only its
        // own lines.
        QCOMPARE(wrong[0] + wrong[1], QStringList{});
        QSet<int> all;
        for (const QVector<int> &taken : numbers)
            for (int n : taken)
                all.insert(n);
        // 200 distinct numbers, covering 500 to 699, leave the counter at 700.
        QCOMPARE(all.size(), 2 * printsEach);
        for (int n = 500; n < 500 + 2 * printsEach; ++n)
            QVERIFY2(all.contains(n), qPrintable(QString::number(n)));
        QCOMPARE(counter(m_db), QString::number(500 + 2 * printsEach));
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    reference::ComposeSheet &sheet() { return *m_window->sheet(); }
    QAbstractButton *button(ComposeCommand command) { return sheet().button(command); }
    QComboBox *combo(const char *name) { return qobject_cast<QComboBox *>(panel().field(name)); }
    QLineEdit *lineEdit(const char *name) { return qobject_cast<QLineEdit *>(panel().field(name)); }
    QString text(const char *name) { return panel().text(name); }

    // Each department becomes one line, with the other cells taken from the panel as it stands.
    // The dialogs are cleared afterwards, so the tests see only the dialogs that follow.
    void addLines(const QStringList &departmentsToAdd)
    {
        for (const QString &department : departmentsToAdd) {
            panel().setText("ComboBox8", department);
            m_dialogs.answer({true});
            button(ComposeCommand::Add)->click();
        }
        m_dialogs.clear();
    }
    void choose(int row)
    {
        QTableWidget *grid = sheet().grid();
        // Clicks the centre of the line's first cell, so selection works as it does for a user; a
        // failed check returns only from this helper.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
        QCOMPARE(grid->currentRow(), row);
    }
    QStringList departments()
    {
        QStringList cells;
        for (int r = 1; r <= reference::ComposeSheet::LineCount; ++r)
            cells << sheet().cell(r, 0);
        return cells;
    }
    // Each print that gets through adds one preview child to the window.
    QList<report::PrintPreview *> previews() { return m_window->findChildren<report::PrintPreview *>(); }
    static QStringList pageTexts(report::PrintPreview *preview) { return preview->document().pages().first().texts(); }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<RequisitionWindow> m_window;
};

QTEST_MAIN(RequisitionsTest)
#include "tst_requisitions.moc"
