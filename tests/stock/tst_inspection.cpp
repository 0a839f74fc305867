/*
 * Drives the material inspection window against a database seeded with four purchase-order lines,
 * and checks each behaviour through the entry panel, the two family pages and the rows the window
 * writes. Qt Test calls init before every test slot and cleanup after it, so each test gets a
 * freshly reset database and a newly built window. ScriptedDialogs supplies the yes/no answers
 * that the window's confirmations consume in order, and it records every text shown. The choose
 * and enterReceipt helpers stand for the user's typing, and the stock helper reads back the
 * family's stock row as jian|number.
 */
#include "ListEntries.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "reference/DataSetSource.h"
#include "report/ReportEngine.h"
#include "stock/ColourFabricAcceptanceSlip.h"
#include "stock/MaterialInspectionWindow.h"
#include "stock/AuxiliaryAcceptanceSlip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QSqlQuery>
#include <QtTest>

using stock::Family;
using stock::InspectionPage;
using stock::MaterialInspectionWindow;

// Lets QTest::addColumn and QFETCH carry stock::Family in their QVariant-based data rows, which
// the family tests need in order to compile.
Q_DECLARE_METATYPE(stock::Family)

// The inspection window: lookups chained from the order number, the inspection
// row, the stock write it allows once, search and the acceptance slip.
class StuffCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window is built only after the order lines are inserted, so its lookups read them.
    // Clearing the dialogs first drops answers and texts left by the previous test.
    void init()
    {
        m_db.reset();
        // PO1 from 华丰 has PU革 54" 1.2mm in 黑色 (unit Y) and in 白色 (unit KG), plus one EVA片 line.
        // PO2 from 永信 has PU革 60" 0.8mm, the width that later shows beside PO1's.
        for (const char *line : {
                 "'华丰', 'PO1', 'PU革', '54\"', '1.2mm', '黑色', 'Y'",
                 "'华丰', 'PO1', 'PU革', '54\"', '1.2mm', '白色', 'KG'",
                 "'华丰', 'PO1', 'EVA片', '44\"', '3mm', '米黄', 'PC'",
                 "'永信', 'PO2', 'PU革', '60\"', '0.8mm', '深灰', 'SF'",
             })
            m_db.connection().run(QStringLiteral("insert into procureform (f_name, id, pname, piece, standard, color, "
                                                 "p_module) values (%1)").arg(QString::fromUtf8(line)));
        m_dialogs.clear();
        m_window = std::make_unique<MaterialInspectionWindow>(m_db.connection());
        m_window->show();
    }
    // Destroys the window after each test, before the next init resets the database it is bound
    // to.
    void cleanup() { m_window.reset(); }

    void pickingWhatWasReceivedFollowsTheOrderLines()
    {
        // The orders are offered, none is chosen for the user.
        QCOMPARE(listOf(combo("ComboBox1")), (QStringList{"PO1", "PO2"}));
        // Before an order is chosen the supplier field is empty, while the unit list already shows
        // KG.
        QCOMPARE(panel().text("ComboBox1"), QString());
        QCOMPARE(panel().text("Edit18"), QString());
        QCOMPARE(panel().text("ComboBox10"), QStringLiteral("KG"));
        // Choosing PO1 fills the supplier with 华丰 and offers PO1's two items, sorted, with none
        // selected.
        choose("ComboBox1", "PO1");
        QCOMPARE(panel().text("Edit18"), QStringLiteral("华丰"));
        QCOMPARE(panel().text("ComboBox10"), QStringLiteral("KG"));
        QCOMPARE(listOf(combo("ComboBox2")), (QStringList{"EVA片", "PU革"}));
        QCOMPARE(panel().text("ComboBox2"), QString());
        choose("ComboBox2", "PU革");
        // By item from here on: the other order's width is offered too.
        QCOMPARE(listOf(combo("ComboBox9")), (QStringList{"54\"", "60\""}));
        choose("ComboBox9", "54\"");
        // Only 1.2mm is offered, because no other PU革 line at 54" has another specification.
        QCOMPARE(listOf(combo("ComboBox4")), QStringList{"1.2mm"});
        choose("ComboBox4", "1.2mm");
        // Both PO1 colours of PU革 54" 1.2mm are offered, with 白色 before 黑色.
        QCOMPARE(listOf(combo("ComboBox3")), (QStringList{"白色", "黑色"}));
        choose("ComboBox3", "白色");
        QCOMPARE(panel().text("ComboBox10"), QStringLiteral("KG"));
        // An order number that has no line clears the supplier and empties the item and colour
        // lists rather than keeping PO1's.
        choose("ComboBox1", "PO9");
        QCOMPARE(panel().text("Edit18"), QString());
        QCOMPARE(combo("ComboBox2")->count(), 0);
        QCOMPARE(combo("ComboBox3")->count(), 0);
    }

    // The row pick writes the order and the item without refilling a list:
    // width and unit keep what the user chose.
    void aRowPickRefillsNoList()
    {
        // One inspection row is added for PO1 (PU革 54" 1.2mm 黑色). The single answer is consumed by
        // the confirmation of the add.
        InspectionPage *p = page(Family::ColourFabric);
        enterReceipt("2", "100");
        m_dialogs.answer({true});
        clickAdd(p);
        // The panel is then moved to PO2's 60" line, so the width and specification lists hold
        // that line's values before the pick.
        choose("ComboBox1", "PO2");
        choose("ComboBox2", "PU革");
        choose("ComboBox9", "60\"");
        const QStringList widths = listOf(combo("ComboBox9"));
        p->pickRow(0);
        QCOMPARE(panel().text("ComboBox1"), QStringLiteral("PO1"));
        QCOMPARE(panel().text("ComboBox3"), QStringLiteral("黑色"));
        QCOMPARE(panel().text("ComboBox9"), QStringLiteral("60\""));
        QCOMPARE(listOf(combo("ComboBox9")), widths);
        // The specification list still holds PO2's 0.8mm, not the picked row's 1.2mm, which shows
        // that no list was refilled.
        QCOMPARE(listOf(combo("ComboBox4")), QStringList{"0.8mm"});
    }

    // Shared data for the two family tests: each row pairs a family with the confirmation its page
    // asks before writing stock.
    void families_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<QString>("question");
        QTest::newRow("colour fabric") << Family::ColourFabric << "确定加入到有色材料仓库中吗？";
        QTest::newRow("auxiliary material") << Family::AuxiliaryMaterial << "确定加入到副料仓库中吗？";
    }

    // Qt Test looks for a <slot>_data function for each test, so this one forwards to the shared
    // family rows.
    void eachInspectionAllowsOneStockWrite_data() { families_data(); }
    void eachInspectionAllowsOneStockWrite()
    {
        QFETCH(Family, family);
        QFETCH(QString, question);
        InspectionPage *p = page(family);
        // No stock write is offered before an inspection row has been added.
        QVERIFY(!p->stockButton()->isEnabled());

        enterReceipt("2", "100");
        // Two answers are given: the first confirms the add, the second the stock question. The
        // success messages consume none, as the four recorded texts show.
        m_dialogs.answer({true, true});
        clickAdd(p);
        QVERIFY(p->stockButton()->isEnabled());
        p->stockButton()->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!", question, "添加资料成功!"}));
        // After one write the button is disabled, so the same inspection cannot reach stock twice.
        QVERIFY(!p->stockButton()->isEnabled());

        // A second inspection of the same item adds to the existing stock row: 2 + 3 = 5 pieces
        // and 100 + 120.5 = 220.5 in quantity. The inspection table keeps both rows.
        enterReceipt("3", "120.5");
        m_dialogs.clear();
        m_dialogs.answer({true, true});
        clickAdd(p);
        p->stockButton()->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("修改原有库存量成功!"));
        QCOMPARE(stock(family), QStringLiteral("5|220.5"));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from %1").arg(stock::tablesOf(family).inspection)).toInt(), 2);
    }

    // The panel changed after 写入验收表 does not reach stock: the inspection does.
    void theStockReceivesWhatTheInspectionRecorded_data() { families_data(); }
    void theStockReceivesWhatTheInspectionRecorded()
    {
        QFETCH(Family, family);
        InspectionPage *p = page(family);
        enterReceipt("1", "10");
        m_dialogs.answer({true, true});
        clickAdd(p);
        // These edits reach only the panel. The stock row read below holds the recorded piece
        // count, quantity and colour, with unit Y taken from the PO1 黑色 order line.
        panel().setText("Edit22", "9");
        panel().setText("Edit23", "1000");
        panel().setText("ComboBox3", "白色");
        p->stockButton()->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("添加资料成功!"));
        QSqlQuery q = m_db.connection().run(
            QStringLiteral("select color, jian, number, b1, b2 from %1").arg(stock::tablesOf(family).stock));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("黑色"));
        QCOMPARE(q.value(1).toDouble(), 1.0);
        QCOMPARE(q.value(2).toDouble(), 10.0);
        QCOMPARE(q.value(3).toString(), QStringLiteral("54\""));
        QCOMPARE(q.value(4).toString(), QStringLiteral("Y"));
        QVERIFY(!q.next());
    }

    void theInspectionRowHoldsTheEntry()
    {
        enterReceipt("2", "100");
        // The padded " 10% " comes back from chouscale as 10%.
        panel().setText("Edit26", " 10% ");
        panel().setText("Edit27", "合格");
        panel().setText("DateTimePicker1", "2024-03-05");
        m_dialogs.answer({true});
        clickAdd(page(Family::ColourFabric));
        QSqlQuery q = m_db.connection().run(QStringLiteral(
            "select memo, f_name, pname, color, scale, jianshu, yanshu, chouscale, chouresult, date, b1, b2, dingnumber "
            "from youseyan"));
        QVERIFY(q.next());
        QStringList values;
        for (int c = 0; c < 13; ++c)
            values << db::displayText(c == 9 ? QVariant(q.value(c).toDateTime()) : q.value(c));
        values[9] = values[9].left(10);
        // memo comes back holding the order number PO1, b2 holds the unit Y of the PO1 黑色 line,
        // and dingnumber reads back empty.
        QCOMPARE(values, (QStringList{"PO1", "华丰", "PU革", "黑色", "1.2mm", "2", "100", "10%", "合格",
                                      "2024-03-05", "54\"", "Y", ""}));
    }

    // Two ways the stock write must fail: the user answers No to the stock question, or the
    // inspection was recorded with no piece count.
    void aRefusedOrFailedStockWriteKeepsTheButton_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("answered No") << false << "2";
        QTest::newRow("pieces empty") << true << "";
    }
    void aRefusedOrFailedStockWriteKeepsTheButton()
    {
        QFETCH(bool, yes);
        QFETCH(QString, pieces);
        InspectionPage *p = page(Family::ColourFabric);
        enterReceipt(pieces, "100");
        // The first answer confirms the add and the second replies to the stock question. In the
        // empty-pieces row that reply is Yes, so it is the write itself that fails.
        m_dialogs.answer({true, yes});
        clickAdd(p);
        p->stockButton()->click();
        QVERIFY(p->stockButton()->isEnabled());
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yousekucun")).toInt(), 0);
        // In the No case the last text is the question itself, so the message is checked only when
        // the write was attempted.
        if (yes)
            QVERIFY2(m_dialogs.last().contains(QStringLiteral("材料件数")), qPrintable(m_dialogs.last()));
    }

    void modifyingOrDeletingAnInspectionLeavesStock()
    {
        InspectionPage *p = page(Family::ColourFabric);
        enterReceipt("2", "100");
        m_dialogs.answer({true, true});
        clickAdd(p);
        p->stockButton()->click();
        // Modifying and then deleting the inspection row after its stock write must leave the
        // stock row at its 2 pieces and 100.
        p->setCurrentRow(0);
        panel().setText("Edit23", "999");
        m_dialogs.answer({true});
        p->modifyRow();
        QCOMPARE(m_db.scalar(QStringLiteral("select yanshu from youseyan")).toDouble(), 999.0);
        m_dialogs.answer({true});
        p->deleteRow();
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from youseyan")).toInt(), 0);
        QCOMPARE(stock(Family::ColourFabric), QStringLiteral("2|100"));
    }

    void searchBySpecificationWithinTheDates()
    {
        // Three rows share 华丰 and 1.2mm on different days and one is 0.8mm, so the search has to
        // filter by both specification and date.
        for (const char *row : {"'1.2mm', '2024-03-01'", "'1.2mm', '2024-03-10'", "'0.8mm', '2024-03-05'",
                                "'1.2mm', '2024-03-05'"})
            m_db.connection().run(QStringLiteral("insert into youseyan (f_name, scale, date) values ('华丰', %1)")
                                      .arg(QString::fromUtf8(row)));
        InspectionPage *p = page(Family::ColourFabric);
        // ComboBox7 and ComboBox5 are looked up inside the page. Index 3 is the mode whose value
        // list holds the distinct specifications.
        combo("ComboBox7", p)->setCurrentIndex(3);
        QCOMPARE(listOf(combo("ComboBox5", p)), (QStringList{"0.8mm", "1.2mm"}));
        combo("ComboBox5", p)->setCurrentText("1.2mm");
        p->rangeFrom()->setDate(QDate(2024, 3, 1));
        // With 2024-03-01 to 2024-03-05 and 1.2mm, the rows of 03-01 and 03-05 match, so both ends
        // are inclusive. The 03-10 row and the 0.8mm row are left out, giving 2 rows.
        p->rangeTo()->setDate(QDate(2024, 3, 5));
        p->search();
        QCOMPARE(p->table().rowCount(), 2);

        // The slip lists what the grid shows.
        const report::Document slip = report::ReportEngine::layout(stock::ColourFabricAcceptanceSlip::definition(),
                                                                   reference::DataSetSource(p->table()));
        // The slip is laid out from the page's grid, so it carries just the two searched rows,
        // each 1.2mm once.
        const QStringList texts = slip.pages().first().texts();
        QVERIFY(texts.contains(QStringLiteral("材 料 验 收 单")));
        QCOMPARE(texts.count(QStringLiteral("1.2mm")), 2);
        QVERIFY(!texts.contains(QStringLiteral("0.8mm")));
        QVERIFY(texts.contains(QStringLiteral("华丰")));

        // refresh drops the search and shows all four rows again.
        p->refresh();
        QCOMPARE(p->table().rowCount(), 4);
    }

    void printOpensTheSlipOverTheTab()
    {
        InspectionPage *p = page(Family::AuxiliaryMaterial);
        // The auxiliary page has no inspection rows, yet its print button still opens a slip as a
        // child of the page, laid out on one page with the 经理 text.
        p->button(QStringLiteral("BitBtn16"))->click();
        auto *slip = p->findChild<stock::AuxiliaryAcceptanceSlip *>();
        QVERIFY(slip);
        QCOMPARE(slip->document().pageCount(), 1);
        QVERIFY(slip->document().pages().first().texts().contains(QStringLiteral("经理")));
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    // When a widget is given, the lookup stays within that widget's children, so the combo found
    // belongs to that page. Otherwise the whole window is searched.
    QComboBox *combo(const char *name, QWidget *in = nullptr)
    {
        return (in ? in : m_window.get())->findChild<QComboBox *>(QLatin1String(name));
    }
    // The user types the text into the list.
    void choose(const char *name, const QString &text)
    {
        // setEditText changes the text without emitting QLineEdit::textEdited, which Qt emits only
        // for user edits. Emitting it here runs the lookups that react to typing.
        combo(name)->setEditText(text);
        emit combo(name)->lineEdit()->textEdited(text);
    }
    InspectionPage *page(Family family)
    {
        // Every family other than ColourFabric maps to the auxiliary page.
        return family == Family::ColourFabric ? m_window->colourFabric() : m_window->auxiliaryMaterial();
    }
    void enterReceipt(const QString &pieces, const QString &quantity)
    {
        // The lists are chosen in this order because each choice fills the next list. The values
        // select PO1's 黑色 line.
        choose("ComboBox1", "PO1");
        choose("ComboBox2", "PU革");
        choose("ComboBox9", "54\"");
        choose("ComboBox4", "1.2mm");
        choose("ComboBox3", "黑色");
        panel().setText("Edit22", pieces);
        panel().setText("Edit23", quantity);
    }
    // The add button is found by the name the page declares for its add command.
    void clickAdd(InspectionPage *p) { p->button(p->declaration().commands.add)->click(); }
    QString stock(Family family)
    {
        QSqlQuery q = m_db.connection().run(
            QStringLiteral("select jian, number from %1").arg(stock::tablesOf(family).stock));
        // Returns the first stock row as jian|number, e.g. 5|220.5, or an empty string when the
        // table has no row.
        return q.next() ? q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() : QString();
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    // Held by pointer so that init can build a new window and cleanup can destroy it for each
    // test.
    std::unique_ptr<MaterialInspectionWindow> m_window;
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(StuffCheckTest)
#include "tst_inspection.moc"
