/*
 * Drives the statement window through its buttons, found by object name, and through its exclude
 * action, then checks the grid, the print preview's page texts and the billing marks in the chuhuo
 * table. Each test starts from a reset database holding two customers. Confirmations are answered
 * from m_dialogs: it is loaded with replies before the click that asks, and it records each text
 * shown. The footer test lays out the printout directly through the report engine, with no window.
 * The two-workstation test needs a second connection to a PostgreSQL server and is skipped on
 * other engines.
 */
#include "ScriptedDialogs.h"
#include "ShippingFixture.h"

#include "accounts/StatementPrintout.h"
#include "accounts/StatementWindow.h"
#include "report/PrintPreview.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QtTest>

using accounts::StatementWindow;

namespace {

// Object names of the window's buttons as button() looks them up: build the statement, print it,
// and apply the billing update.
const QString Build = QStringLiteral("SpeedButton1");
const QString Print = QStringLiteral("SpeedButton3");
const QString Bill = QStringLiteral("SpeedButton4");

// Gathers the texts of every page in page order, so a check can look across the whole printout
// wherever a line fell.
QStringList allTexts(const report::Document &document)
{
    QStringList texts;
    for (const report::Page &page : document.pages())
        texts << page.texts();
    return texts;
}

} // namespace

// The statement window: build, exclude, print with currency and heading, and
// the billing update, with the statement kept per workstation.
class StatementWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test. Clearing the scripted dialogs drops replies and texts left over from
    // the previous test. The two customers give ComboBox1 its entries, and the first is the one
    // shown when the window opens.
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        m_db.connection().run("insert into customer (id, name) values ('1', '甲鞋厂')");
        m_db.connection().run("insert into customer (id, name) values ('2', '乙鞋厂')");
    }

    void theWindowOpensEmptyWithItsChoices()
    {
        StatementWindow window(m_db.connection());
        QCOMPARE(window.grid()->rowCount(), 0);
        QCOMPARE(combo(window, "ComboBox1")->currentText(), QStringLiteral("甲鞋厂"));
        QCOMPARE(combo(window, "ComboBox2")->currentText(), QStringLiteral("NTD"));
        QCOMPARE(combo(window, "ComboBox3")->currentText(), QStringLiteral("临 江 盈 丰 达 贴 合 鞋 材 有 限 公 司"));
        QCOMPARE(window.findChild<QDateEdit *>("DateTimePicker4")->date(), QDate::currentDate());
        // Billing stays disabled until a statement has been printed.
        QVERIFY(!window.button(Bill)->isEnabled());
    }

    void printEnablesTheBillingUpdateWhichMarksTheNotesOnce()
    {
        addNote(m_db, "S-01", "甲鞋厂", "A-01", "PU", 10);
        addNote(m_db, "S-02", "甲鞋厂", "A-02", "TPU", 20);
        StatementWindow window(m_db.connection());
        window.button(Build)->click();
        QCOMPARE(window.grid()->rowCount(), 2);
        QCOMPARE(window.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("出货单号"));
        // The note and order numbers decide what is billed: they cannot be typed over.
        QVERIFY(!(window.grid()->item(0, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(window.grid()->item(0, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(window.grid()->item(0, 6)->flags() & Qt::ItemIsEditable);
        // The first exclude is declined, so the row stays. The second is confirmed and removes the
        // current row, which is the second one, S-02.
        m_dialogs.answer({false});
        window.grid()->setCurrentCell(1, 0);
        window.excludeAction()->trigger();
        QCOMPARE(window.grid()->rowCount(), 2);
        m_dialogs.answer({true});
        window.excludeAction()->trigger();
        QCOMPARE(window.grid()->rowCount(), 1);

        // Picks a different currency and the second heading. Both must appear in the preview, and
        // the excluded note must not.
        combo(window, "ComboBox2")->setCurrentText("RMB");
        combo(window, "ComboBox3")->setCurrentIndex(1);
        window.button(Print)->click();
        auto *preview = window.findChild<report::PrintPreview *>();
        QVERIFY(preview);
        const QStringList texts = allTexts(preview->document());
        QVERIFY(texts.contains("RMB"));
        QVERIFY(texts.contains("临 江 澄 景 玩 具 材 料 复 合 加 工 厂"));
        QVERIFY(!texts.contains("S-02"));
        preview->close();
        // The billing button becomes enabled only once the print has been made.
        QVERIFY(window.button(Bill)->isEnabled());

        // Declining the confirmation shows exactly one dialog and marks no note 已款. Confirming
        // then marks only the note still listed, S-01, reports success and disables the button
        // again.
        m_dialogs.clear();
        m_dialogs.answer({false});
        window.button(Bill)->click();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_db.scalar("select count(*) from chuhuo where b1='已款'").toInt(), 0);
        m_dialogs.answer({true});
        window.button(Bill)->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("修改成功!"));
        QVERIFY(!window.button(Bill)->isEnabled());
        QCOMPARE(m_db.scalar("select Accessid from chuhuo where b1='已款'").toString(), QStringLiteral("S-01"));
        // The note billed is not collected again.
        window.button(Build)->click();
        QCOMPARE(window.grid()->rowCount(), 1);
        QCOMPARE(window.grid()->item(0, 1)->text(), QStringLiteral("S-02"));
    }

    void aFailedBuildKeepsThePreviousStatement()
    {
        addNote(m_db, "S-01", "甲鞋厂", "A-01", "PU", 10);
        StatementWindow window(m_db.connection());
        window.button(Build)->click();
        QCOMPARE(window.grid()->rowCount(), 1);
        // The extra arguments to this note and the material row make the second build fail. It
        // must report one error naming S-02 and leave the grid as the first build filled it.
        addNote(m_db, "S-02", "甲鞋厂", "A-02", "TPU", 20, "代料", "1");
        addMaterial(m_db, "甲鞋厂", "A-02", "TPU", "里布", "十元");
        window.button(Build)->click();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY2(m_dialogs.last().contains("S-02"), qPrintable(m_dialogs.last()));
        QCOMPARE(window.grid()->rowCount(), 1);
        QCOMPARE(window.grid()->item(0, 1)->text(), QStringLiteral("S-01"));
    }

    void anEmptyStatementPrintsZeroSums()
    {
        StatementWindow window(m_db.connection());
        window.button(Build)->click();
        window.button(Print)->click();
        auto *preview = window.findChild<report::PrintPreview *>();
        QVERIFY(preview);
        QCOMPARE(preview->document().pageCount(), 1);
        const QStringList texts = preview->document().pages().first().texts();
        // With no lines every sum is zero, which the printout shows as .00, and at least six such
        // texts must be on the single page.
        QVERIFY2(texts.count(".00") >= 6, qPrintable(texts.join('|')));
        preview->close();
    }

    // Sixty lines of 10.00 each, 代工 and 代料 alternating, over several pages.
    void thePageFooterRunsOnOverAllLinesPrinted()
    {
        // Every three consecutive lines share note and order numbers taken from i / 3, giving 20
        // orders, A-0 to A-19. Odd i are 代料 and even i are 代工: 30 lines of 10.00 each, so each
        // kind sums to 300.00.
        QList<QVariantList> lines;
        for (int i = 0; i < 60; ++i)
            lines << QVariantList{"甲鞋厂", QStringLiteral("S-%1").arg(i / 3), QStringLiteral("A-%1").arg(i / 3), "PU",
                                  100.0, 0.1, 10.0, "2024-05-06", i % 2 ? "代料" : "代工"};
        // A sample line of 5.00. The running sum includes it, but the kind totals leave it out, as
        // the checks on the last page show.
        lines << QVariantList{"甲鞋厂", "S-99", "A-99", "PU", 1.0, 1.0, 5.0, "2024-05-06", "样品"};
        const report::Document document = report::ReportEngine::layout(
            accounts::StatementPrintout::definition("HKD", "临 江 盈 丰 达 贴 合 鞋 材 有 限 公 司",
                                                    accounts::PaymentRequestStatement::sums(lines)),
            report::TableSource(accounts::PaymentRequestStatement::fields(), lines));
        QVERIFY(document.pageCount() >= 2);
        int printed = 0;
        for (const report::Page &page : document.pages()) {
            const QStringList texts = page.texts();
            QVERIFY(texts.contains("甲鞋厂"));
            // printed counts the 10.00 lines seen so far. Every page but the last must carry a
            // running footer of printed times 10; for example, 25 such lines on page one call for
            // 250.00.
            printed += texts.count("10.00");
            if (&page != &document.pages().last()) {
                QVERIFY2(texts.contains(QStringLiteral("%L1.00").arg(printed * 10)), qPrintable(texts.join('|')));
            }
            // Each page footer repeats the sums of the whole statement.
            QVERIFY(texts.count("300.00") >= 2);
        }
        const QStringList last = document.pages().last().texts();
        QVERIFY(last.contains("605.00"));  // the running sum counts the sample line too
        QVERIFY(last.contains("600.00"));  // the total does not
        QVERIFY(last.contains("总计："));
        QCOMPARE(last.count("A-19"), 1);   // one group header per order
    }

    // Two workstations build, print and bill a customer each at the same
    // moment: each bills its own customer's notes and nothing else.
    void twoWorkstationsBillTheirOwnCustomers()
    {
        if (!m_db.isPostgreSQL())
            QSKIP("the shared server runs on PostgreSQL");
        // Five notes for each window's customer, plus one for a third customer that neither window
        // may bill. The two count queries at the end differ only by that note.
        for (int i = 0; i < 5; ++i) {
            addNote(m_db, QStringLiteral("J-%1").arg(i), "甲鞋厂", "A-01", "PU", 10);
            addNote(m_db, QStringLiteral("Y-%1").arg(i), "乙鞋厂", "B-01", "PU", 20);
        }
        addNote(m_db, "Z-1", "丙鞋厂", "C-01", "PU", 30);
        // A second connection stands for a second workstation. Both windows build and print before
        // either one bills.
        const auto second = m_db.connectAgain();
        StatementWindow first(m_db.connection());
        StatementWindow other(*second);
        combo(other, "ComboBox1")->setCurrentText("乙鞋厂");
        first.button(Build)->click();
        other.button(Build)->click();
        first.button(Print)->click();
        other.button(Print)->click();
        // Each prints its own customer's lines, though the other printed meanwhile.
        const QStringList firstPrinted = allTexts(first.findChild<report::PrintPreview *>()->document());
        QVERIFY(firstPrinted.contains("甲鞋厂") && !firstPrinted.contains("乙鞋厂"));
        const QStringList otherPrinted = allTexts(other.findChild<report::PrintPreview *>()->document());
        QVERIFY(otherPrinted.contains("乙鞋厂") && !otherPrinted.contains("甲鞋厂"));
        // One confirmation reply per window. After billing, each grid keeps its five rows, and
        // exactly the ten notes of the two customers end up 已款.
        m_dialogs.answer({true, true});
        first.button(Bill)->click();
        other.button(Bill)->click();
        QCOMPARE(first.grid()->rowCount(), 5);
        QCOMPARE(other.grid()->rowCount(), 5);
        QCOMPARE(m_db.scalar("select count(*) from chuhuo where b1='已款' and cname in ('甲鞋厂','乙鞋厂')").toInt(), 10);
        QCOMPARE(m_db.scalar("select count(*) from chuhuo where b1='已款'").toInt(), 10);
    }

private:
    // Finds a combo box among the window's children by object name, or returns null if there is no
    // such child.
    static QComboBox *combo(const StatementWindow &window, const QString &name)
    {
        return window.findChild<QComboBox *>(name);
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(StatementWindowTest)
#include "tst_statementwindow.moc"
