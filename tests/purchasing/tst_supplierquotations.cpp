/*
 * Exercises the supplier-quotation window through its widgets against a reset test database that
 * holds one supplier, 华丰 with code F01, a telephone and a fax, inserted before the window is
 * built. ScriptedDialogs records each message with its icon and answers confirmation questions
 * from a queue. Tests add a row with most fields left empty, provoke a price that does not parse,
 * type into the supplier box as an input method would to drive the lookup, search by supplier or
 * quotation date, and open the sheet for the rows the grid shows.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/TextForms.h"
#include "purchasing/SupplierQuotationSheet.h"
#include "purchasing/SupplierQuotationWindow.h"
#include "reference/EntryPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using purchasing::SupplierQuotationWindow;

namespace {

// Computed once at program start and shared by every test, both for the inserted dates and for the
// expected start date.
const QDate Today = QDate::currentDate();

} // namespace

// The supplier quotations: Add without a required field, errors with their
// reason, the supplier lookup, the search and the sheet of the rows shown.
class SupplierQuotationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        // The lookup test relies on this supplier's name, telephone and fax.
        m_db.connection().run("insert into factory (id, name, tel, fax) values ('F01', '华丰', '0595-1', '0595-2')");
        m_window = std::make_unique<SupplierQuotationWindow>(m_db.connection());
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void enterInTheFaxAddsTheRowWithNothingRequired()
    {
        // The window opens with focus on ComboBox1, and focus returns there after a successful
        // add.
        QCOMPARE(QApplication::focusWidget(), panel().field("ComboBox1"));
        // Price " 12.5 " in Edit2 lands in price_36 as 12.5, so the text is trimmed before it is
        // parsed.
        panel().setText("Edit2", " 12.5 ");
        panel().setText("DateTimePicker1", "2024-03-05");
        m_dialogs.answer({true});
        // Return in Edit7 adds the row although no other field was filled.
        QTest::keyClick(panel().field("Edit7"), Qt::Key_Return);
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QCOMPARE(QApplication::focusWidget(), panel().field("ComboBox1"));
        QCOMPARE(m_db.scalar("select price_36 from fpriceform").toDouble(), 12.5);
        // Fields left untouched store KG as p_module and HKD as piece; startdate takes today's
        // date while f_date takes the picked one.
        QCOMPARE(m_db.scalar("select p_module from fpriceform").toString(), QStringLiteral("KG"));
        QCOMPARE(m_db.scalar("select piece from fpriceform").toString(), QStringLiteral("HKD"));
        QCOMPARE(db::shortDate(m_window->table().value(0, "f_date").toDateTime()), QStringLiteral("2024-03-05"));
        QCOMPARE(db::shortDate(m_window->table().value(0, "startdate").toDateTime()), db::shortDate(Today));
    }

    void aPriceThatIsNoNumberIsShownWithItsReason()
    {
        // "12,5" uses a comma, which does not parse as a number.
        panel().setText("Edit4", "12,5");
        m_dialogs.answer({true});
        m_window->button("SpeedButton4")->click();
        // Two messages, the confirmation and then a critical error naming the 54" price field, so
        // the price is checked only after the question is answered, and nothing is stored.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown.last().icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("54\"单价")), qPrintable(m_dialogs.last()));
        QCOMPARE(m_db.scalar("select count(*) from fpriceform").toInt(), 0);
    }

    // The lookup runs at every keystroke: only the full name finds the supplier.
    void theSupplierLookupFollowsEveryKeystroke()
    {
        auto *name = static_cast<QComboBox *>(panel().field("ComboBox5"));
        // The supplier box starts empty.
        QCOMPARE(name->currentText(), QString());
        // 华 alone matches no supplier name, so the telephone stays empty.
        type(name, "华");
        QCOMPARE(panel().text("Edit6"), QString());
        // The second keystroke makes the text 华丰, the full name, which fills telephone Edit6 and
        // fax Edit7.
        type(name, "丰");
        QCOMPARE(panel().text("Edit6"), QStringLiteral("0595-1"));
        QCOMPARE(panel().text("Edit7"), QStringLiteral("0595-2"));
        // A third character gives 华丰厂, which matches nothing and clears both fields again.
        type(name, "厂");
        QCOMPARE(panel().text("Edit6"), QString());
        QCOMPARE(panel().text("Edit7"), QString());
    }

    void searchModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("suppliers");
        // Quotations: 华丰 today and yesterday, 东升 today.
        QTest::newRow("厂商名称 at today") << 0 << "华丰" << QStringList{"华丰"};
        // Mode 0 looks for the supplier at today's date, leaving out 华丰's quotation of yesterday;
        // mode 1 takes every supplier quoted today.
        QTest::newRow("报价日期 today") << 1 << "" << QStringList{"东升", "华丰"};
    }
    void searchModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QStringList, suppliers);
        const QDateTime today(Today, QTime(0, 0));
        const QDateTime yesterday(Today.addDays(-1), QTime(0, 0));
        for (const auto &[supplier, date] : {std::pair{"华丰", today}, std::pair{"华丰", yesterday}, std::pair{"东升", today}})
            m_db.connection().run("insert into fpriceform (f_name, pname, f_date) values (?, '网布', ?)",
                                  {QString::fromUtf8(supplier), date});
        // Before any search the grid shows all three rows.
        m_window->refresh();
        QCOMPARE(m_window->table().rowCount(), 3);
        auto *values = m_window->findChild<QComboBox *>("ComboBox6");
        QVERIFY(!m_window->rangeFrom()->isVisibleTo(m_window.get()));
        m_window->findChild<QComboBox *>("ComboBox8")->setCurrentIndex(mode);
        QVERIFY(m_window->rangeFrom()->isVisibleTo(m_window.get()));
        // The value box is shown only in modes that need a value.
        QCOMPARE(values->isVisibleTo(m_window.get()), !value.isEmpty());
        if (!value.isEmpty())
            values->setEditText(value);
        // SpeedButton1 runs the search.
        m_window->button("SpeedButton1")->click();
        QStringList shown;
        for (int r = 0; r < m_window->table().rowCount(); ++r)
            shown << m_window->table().value(r, "f_name").toString();
        // Sorted because the grid's row order is not part of what is checked.
        shown.sort();
        QCOMPARE(shown, suppliers);
    }

    // The sheet lists the rows the grid shows under the supplier and currency
    // of the page's first row; the 规格 is not printed.
    void theSheetPrintsTheRowsShown()
    {
        const QDateTime today(Today, QTime(0, 0));
        // The 华丰 row fills most printed fields, including standard S9, which must not appear; the
        // search below hides the 东升 row.
        m_db.connection().run("insert into fpriceform (f_name, pname, standard, p_module, piece, price_36, price_60, memo, "
                              "f_date) values ('华丰', '网布', 'S9', 'Y', 'RMB', 7.5, 9, '含税', ?)", {today});
        m_db.connection().run("insert into fpriceform (f_name, pname, piece, price_44, f_date) values ('东升', '皮革', 'HKD', 8, ?)",
                              {today});
        m_window->findChild<QComboBox *>("ComboBox8")->setCurrentIndex(0);
        m_window->findChild<QComboBox *>("ComboBox6")->setEditText("华丰");
        m_window->search();
        QCOMPARE(m_window->table().rowCount(), 1);
        // SpeedButton3 builds the sheet from the rows the grid shows after the search.
        m_window->button("SpeedButton3")->click();
        const auto sheets = m_window->findChildren<purchasing::SupplierQuotationSheet *>();
        QCOMPARE(sheets.size(), 1);
        const QStringList texts = sheets.first()->document().pages().first().texts();
        // 60" is a printed column title; 7.5 and 9 are price_36 and price_60 as printed.
        for (const char *text : {"华丰", "报价单", "RMB", "币   别", "网布", "Y", "7.5", "9", "含税", "制表日：", "60\""})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // Neither the 规格 value nor the row hidden by the search reaches the sheet.
        for (const char *text : {"S9", "东升", "皮革"})
            QVERIFY2(!texts.contains(QString::fromUtf8(text)), text);
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    // The user types the text into the list, as an input method commits it.
    static void type(QComboBox *list, const char *text)
    {
        // An input-method commit inserts the whole string at the cursor, so successive calls build
        // 华丰厂 one character at a time.
        QInputMethodEvent typing;
        typing.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(list->lineEdit(), &typing);
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<SupplierQuotationWindow> m_window;
};

QTEST_MAIN(SupplierQuotationTest)
#include "tst_supplierquotations.moc"
