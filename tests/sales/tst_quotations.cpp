/*
 * Tests the customer quotation window. It covers adding a quotation to cpriceform from the entry
 * panel and the adds it refuses, the customer lookup from the customer table, picking a row back
 * into the fields and the date-bounded search. It also covers the print list kept in baojialinshi,
 * which can be read from a second connection, the sheet laid out by QuotationSheet, and the firm's
 * texts read from a settings file. Each test starts from init, which resets the database, clears
 * the dialog script, registers customer C01 华丰 and opens a fresh window. A test that expects a
 * confirmation scripts its answer with m_dialogs.answer before the click that asks.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "reference/Letterhead.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"
#include "sales/CustomerQuotationWindow.h"
#include "sales/QuotationSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using sales::CustomerQuotationWindow;

namespace {

// Taken once when the program starts, so every test compares stored and default dates against the
// same day.
const QDate Today = QDate::currentDate();
// Ten spaces, the separator that the print list puts between the item and its colour.
const QString TenBlanks(10, QLatin1Char(' '));

// The sheet's texts on its first page.
QStringList firstPageTexts(const report::PrintPreview &sheet)
{
    // Reads the first page only, so the sheet must have at least one page.
    return sheet.document().pages().first().texts();
}

} // namespace

// The customer quotations: what Add stores and refuses, the customer lookup,
// the search, the shared print list and the quotation sheet.
class QuotationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        // Customer 华丰 is registered with a number and telephone and fax numbers, which the lookup
        // test expects to see copied into the fields.
        m_db.connection().run("insert into customer (id, name, tel, fax) values ('C01', '华丰', '0595-1', '0595-2')");
        openWindow();
    }
    // Destroys the window after each test, before the next init resets the database under it.
    void cleanup() { m_window.reset(); }

    // Return in Edit7 triggers the add just as SpeedButton4 does elsewhere. After the confirmation
    // and the success message, focus goes back to Edit1 for the next entry. The blank 54" price is
    // stored as NULL, and the thickness and memo are stored without their spaces. The date is
    // today's, and p_module Y and piece NTD are the window's values, since this test types
    // neither.
    void addStoresTheTypedPricesAndThicknessesTrimmed()
    {
        enterQuotation("华丰", {"12.5", "13", "", "15"});
        panel().setText("Edit11", " 0.8 ");
        panel().setText("Edit9", " 样品 ");
        m_dialogs.answer({true});
        QTest::keyClick(panel().field("Edit7"), Qt::Key_Return);
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QCOMPARE(QApplication::focusWidget(), panel().field("Edit1"));
        QCOMPARE(m_db.scalar("select count(*) from cpriceform").toInt(), 1);
        QCOMPARE(m_db.scalar("select price_36 from cpriceform").toDouble(), 12.5);
        QCOMPARE(m_db.scalar("select thick_36 from cpriceform").toDouble(), 0.8);
        QVERIFY(m_db.scalar("select price_54 from cpriceform").isNull());
        QCOMPARE(m_db.scalar("select memo from cpriceform").toString(), QStringLiteral("样品"));
        QCOMPARE(m_db.scalar("select c_date from cpriceform").toString(), db::shortDate(Today));
        QCOMPARE(m_db.scalar("select p_module from cpriceform").toString(), QStringLiteral("Y"));
        QCOMPARE(m_db.scalar("select piece from cpriceform").toString(), QStringLiteral("NTD"));
        QCOMPARE(m_window->table().rowCount(), 1);
    }

    // Only a key already stored is worded as a duplicate customer number;
    // any other failure is shown with its reason. Nothing is stored either way.
    void aRefusedAddStoresNothing_data()
    {
        // Edit2 is the 36" price and Edit14 the 54" thickness, so the error is expected to name
        // the column it failed on. The blank and all-space manager rows are refused before any
        // insert.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keyed");        // the installation keeps one quotation per customer and item
        QTest::addColumn<QString>("message");   // the whole message, or the column the error names
        QTest::newRow("empty 客户主管") << "Edit1" << "" << false << "客户主管不能为空!";
        QTest::newRow("客户主管 of blanks") << "Edit1" << "   " << false << "客户主管不能为空!";
        QTest::newRow("price with a comma") << "Edit2" << "12,5" << false << "36''单价";
        QTest::newRow("thickness in words") << "Edit14" << "一点" << false << "54''MM";
        QTest::newRow("duplicate key") << "Edit9" << "" << true << "客户编号重复!";
    }
    void aRefusedAddStoresNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, keyed);
        QFETCH(QString, message);
        int before = 0;
        // A unique index on customer and item, plus an existing 华丰 网布 row, makes the add collide.
        // before becomes 1, because that row must still be the only one, and the index is dropped
        // again at the end.
        if (keyed) {
            m_db.connection().run("create unique index cpriceform_one on cpriceform (c_name, pname)");
            m_db.connection().run("insert into cpriceform (c_name, pname, manager) values ('华丰', '网布', '老王')");
            before = 1;
        }
        enterQuotation("华丰", {"1", "2", "3", "4"});
        panel().setText(field, typed);
        m_dialogs.answer({true});
        m_window->button("SpeedButton4")->click();
        // The confirmation and the refusal are the only two dialogs. A message ending in '!' must
        // match in full; otherwise it only has to contain the column name and be shown as
        // Critical.
        QCOMPARE(m_dialogs.shown.size(), 2);
        const reference::Dialog &shown = m_dialogs.shown.last();
        if (message.endsWith(QLatin1Char('!'))) {
            QCOMPARE(shown.text, message);
        } else {
            QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
            QCOMPARE(shown.icon, QMessageBox::Critical);
        }
        QCOMPARE(m_db.scalar("select count(*) from cpriceform").toInt(), before);
        if (keyed)
            m_db.connection().run("drop index cpriceform_one");
    }

    // Only an exact registered name fills the number, telephone and fax. A partial or unknown name
    // empties all three, including the "old" telephone put there first.
    void theCustomerLookupFollowsTheTypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("contact");
        QTest::newRow("registered") << "华丰" << QStringList{"C01", "0595-1", "0595-2"};
        QTest::newRow("partial name") << "华" << QStringList{"", "", ""};
        QTest::newRow("unknown") << "东升" << QStringList{"", "", ""};
    }
    void theCustomerLookupFollowsTheTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, contact);
        panel().setText("Edit6", "old");
        auto *name = static_cast<QComboBox *>(panel().field("ComboBox5"));
        // Typed as an input method commits Chinese text.
        QInputMethodEvent typing;
        // The commit string reaches the combo box's line edit as typed text, which is what
        // triggers the lookup.
        typing.setCommitString(typed);
        QApplication::sendEvent(name->lineEdit(), &typing);
        QCOMPARE((QStringList{panel().text("Edit8"), panel().text("Edit6"), panel().text("Edit7")}), contact);
    }

    // The picked row's own telephone, prices and dates fill the fields. Edit6 shows 自填电话 rather
    // than the customer's 0595-1, and Edit8 keeps "kept", which shows that no lookup ran.
    void theRowPickLeavesTheNumberAndRunsNoLookup()
    {
        m_db.connection().run("insert into cpriceform (c_name, c_tel, manager, c_date, startdate, price_44) "
                              "values ('华丰', '自填电话', '老王', '2024-03-05', '2024-03-01', 9.5)");
        panel().setText("Edit8", "kept");
        m_window->refresh();
        m_window->pickRow(0);
        QCOMPARE(panel().text("ComboBox5"), QStringLiteral("华丰"));
        QCOMPARE(panel().text("Edit6"), QStringLiteral("自填电话"));
        QCOMPARE(panel().text("Edit8"), QStringLiteral("kept"));
        QCOMPARE(panel().text("Edit3"), QStringLiteral("9.5"));
        QCOMPARE(panel().text("DateTimePicker1"), QStringLiteral("2024-03-05"));
        QCOMPARE(panel().text("DateTimePicker2"), QStringLiteral("2024-03-01"));
    }

    // The row is inserted before a second window is opened, to show that opening alone leaves the
    // table unloaded and only refresh fills it.
    void theGridStaysEmptyUntilAskedFor()
    {
        m_db.connection().run("insert into cpriceform (c_name, manager) values ('华丰', '老王')");
        openWindow();
        QVERIFY(!m_window->table().isOpen());
        m_window->refresh();
        QCOMPARE(m_window->table().rowCount(), 1);
    }

    // The rows are today's 网布, yesterday's 网布 and today's 皮革. Index 1 of ComboBox8 offers the two
    // distinct items in ComboBox6. Both ends of the date range default to today, so the search
    // returns only today's 网布 row.
    void searchByItemAtTodayShowsOnlyTodaysRows()
    {
        const QString today = db::shortDate(Today);
        const QString yesterday = db::shortDate(Today.addDays(-1));
        for (const auto &[item, date] : {std::pair{"网布", today}, std::pair{"网布", yesterday}, std::pair{"皮革", today}})
            m_db.connection().run("insert into cpriceform (c_name, pname, c_date) values ('华丰', ?, ?)",
                                  {QString::fromUtf8(item), date});
        m_window->findChild<QComboBox *>("ComboBox8")->setCurrentIndex(1);
        auto *values = m_window->findChild<QComboBox *>("ComboBox6");
        QCOMPARE(values->count(), 2);
        values->setEditText("网布");
        const QList<QLabel *> labels = m_window->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel *l) { return l->text() == QStringLiteral("报价日期   从：     "); }));
        QCOMPARE(m_window->rangeFrom()->date(), Today);
        QCOMPARE(m_window->rangeTo()->date(), Today);
        m_window->button("SpeedButton1")->click();
        QCOMPARE(m_window->table().rowCount(), 1);
        QCOMPARE(m_window->table().value(0, "c_date").toString(), today);
    }

    // The print-list row names the item with its specification and colour,
    // and a price not quoted stays empty, in the list and on the sheet.
    void aQuotationGoesIntoThePrintListAsTheSheetPrintsIt()
    {
        // The specification is empty and there is no 54" price, so the list row names 网布, ten
        // blanks and 黑, and its 54" cell stays NULL. In the print-list grid, column 4 holds the
        // 36" price and column 6 the 54" one.
        m_db.connection().run("insert into cpriceform (c_name, pname, standard, color, p_module, piece, price_36, "
                              "price_44, price_60) values ('华丰', '网布', '', '黑', 'Y', 'NTD', 12.5, 13, 15)");
        m_window->refresh();
        m_window->setCurrentRow(0);
        m_dialogs.answer({true});
        // A double-click on the grid adds the current quotation just as the add button does, once
        // the scripted yes answers its confirmation.
        emit m_window->grid()->doubleClicked(m_window->grid()->model()->index(0, 0));
        QCOMPARE(m_dialogs.last(), QStringLiteral("成功添加到打印报价单表中!"));
        QCOMPARE(m_db.scalar("select pname from baojialinshi").toString(), "网布" + TenBlanks + "黑");
        QCOMPARE(m_db.scalar("select cname from baojialinshi").toString(), QStringLiteral("华丰"));
        QVERIFY(m_db.scalar("select \"54\" from baojialinshi").isNull());
        QCOMPARE(m_db.scalar("select \"60\" from baojialinshi").toDouble(), 15.0);
        QAbstractItemModel *list = m_window->printListGrid()->model();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->index(0, 6).data().toString(), QString());
        QCOMPARE(list->index(0, 4).data().toString(), QStringLiteral("12.5"));

        const report::PrintPreview &sheet = printSheet();
        const report::Page &page = sheet.document().pages().first();
        const report::PlacedItem *item = page.findText("网布" + TenBlanks + "黑");
        QVERIFY(item);
        const report::PlacedItem *price44 = page.findText("13");
        const report::PlacedItem *price60 = page.findText("15");
        QVERIFY(price44 && price60);
        // Between the 44" and the 60" cell of the line there is no text: the 54" cell is empty.
        for (const report::PlacedItem &placed : page.items) {
            const bool onTheLine = qAbs(placed.rect.center().y() - item->rect.center().y()) < 1;
            const bool between = placed.rect.left() > price44->rect.left() && placed.rect.left() < price60->rect.left();
            if (placed.kind == report::PlacedItem::Kind::Text && onTheLine && between)
                QVERIFY2(placed.text.isEmpty(), qPrintable(placed.text));
        }
    }

    // Even with yes scripted, the add stops at the message when no quotation is current, and the
    // list stays empty.
    void addingWithoutACurrentQuotationSaysSo()
    {
        m_dialogs.answer({true});
        m_window->button("SpeedButton3")->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("请先选择要加入的报价资料!"));
        QCOMPARE(m_db.scalar("select count(*) from baojialinshi").toInt(), 0);
    }

    // The list survives closing and reopening because it lives in the database. A row added
    // through a second connection appears only when the page is shown again: switching to tab 0
    // and back to tab 1 re-reads it, and the new row comes second with 东升 in column 0.
    void thePrintListIsSharedAndKept()
    {
        m_db.connection().run("insert into cpriceform (c_name, pname, price_36) values ('华丰', '网布', 10)");
        m_window->refresh();
        m_window->setCurrentRow(0);
        m_dialogs.answer({true});
        m_window->addToPrintList();
        m_window->close();
        openWindow();
        showPrintListPage();
        QCOMPARE(m_window->printListGrid()->model()->rowCount(), 1);

        const std::unique_ptr<db::Connection> other = m_db.connectAgain();
        other->run("insert into baojialinshi (cname, pname, \"36\") values ('东升', '皮革', 20)");
        QCOMPARE(m_window->printListGrid()->model()->rowCount(), 1);
        m_window->tabs()->setCurrentIndex(0);
        showPrintListPage();
        QCOMPARE(m_window->printListGrid()->model()->rowCount(), 2);
        QCOMPARE(m_window->printListGrid()->model()->index(1, 0).data().toString(), QStringLiteral("东升"));
    }

    // The row is stored before the window opens, so printing shows what the list already holds
    // without any add in this session.
    void printingWithoutAnAddPrintsTheListsRows()
    {
        m_db.connection().run("insert into baojialinshi (cname, bibie, pname, unit, \"36\", \"44\") "
                              "values ('华丰', 'NTD', '网布', 'Y', 12.5, 14)");
        openWindow();
        const QStringList texts = firstPageTexts(printSheet());
        for (const char *text : {"华丰", "NTD", "网布", "12.5", "14"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    }

    // Only the confirmation is shown; the clear then empties both the table and the grid.
    void clearingBeforeAnyAddEmptiesTheList()
    {
        m_db.connection().run("insert into baojialinshi (cname, pname) values ('华丰', '网布')");
        m_dialogs.answer({true});
        m_window->button("SpeedButton9")->click();
        QCOMPARE(m_dialogs.texts(), QStringList{"确认将清空打印报价单表中的数据吗？"});
        QCOMPARE(m_db.scalar("select count(*) from baojialinshi").toInt(), 0);
        QCOMPARE(m_window->printListGrid()->model()->rowCount(), 0);
    }

    // No answer is scripted for the confirmation here, and the row count has to stay at 1.
    void clearingAnsweredNoKeepsTheList()
    {
        m_db.connection().run("insert into baojialinshi (cname, pname) values ('华丰', '网布')");
        m_window->button("SpeedButton9")->click();
        QCOMPARE(m_db.scalar("select count(*) from baojialinshi").toInt(), 1);
    }

    // SpeedButton8 is enabled only while tab 1, the print-list page, is current.
    void printingIsOfferedOnThePrintListPageOnly()
    {
        QAbstractButton *print = m_window->button("SpeedButton8");
        QVERIFY(!print->isEnabled());
        showPrintListPage();
        QVERIFY(print->isEnabled());
        m_window->tabs()->setCurrentIndex(0);
        QVERIFY(!print->isEnabled());
    }

    // The sheet is laid out straight from a TableSource, without any window, so only the
    // definition and the firm's texts decide its content. The title is the firm name followed by
    // 报价单, and 台照 follows the customer.
    void theSheetCarriesTheFirmsTextsAndTheFourPrices()
    {
        reference::FirmTexts firm;
        firm.name = QStringLiteral("测试贴合厂");
        firm.address = QStringLiteral("测试路 1 号");
        firm.telephone = QStringLiteral("111-2222");
        firm.fax = QStringLiteral("111-3333");
        const report::TableSource list({"cname", "bibie", "pname", "unit", "36", "44", "54", "60"},
                                       {{"华丰", "HKD", "网布", "Y", 1.5, 2.5, 3.5, 4.5}});
        const QStringList texts =
            report::ReportEngine::layout(sales::QuotationSheet::definition(firm), list).pages().first().texts();
        for (const QString &text : {QStringLiteral("测试贴合厂报价单"), firm.address, firm.telephone, firm.fax,
                                    QStringLiteral("华丰"), QStringLiteral("台照"), QStringLiteral("HKD"),
                                    QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5"),
                                    QStringLiteral("4.5"), QStringLiteral("经手人：______________")})
            QVERIFY2(texts.contains(text), qPrintable(text));
    }

    // The firm's texts come from the installation's settings file; a text it
    // leaves out keeps its default.
    void theFirmsTextsAreTheInstallations()
    {
        // The settings file sets only address and fax in the [firm] section, as UTF-8 bytes that
        // are read back as the address compared below. A file that does not exist yields the
        // defaults.
        QTemporaryDir folder;
        const QString file = folder.filePath(reference::FirmTextsFile);
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[firm]\naddress=\xe5\xb7\xa5\xe4\xb8\x9a\xe8\xb7\xaf 9 \xe5\x8f\xb7\nfax=0595-9\n");
        settings.close();
        const reference::FirmTexts read = reference::FirmTexts::readFrom(file);
        const reference::FirmTexts defaults;
        QCOMPARE(read.address, QStringLiteral("工业路 9 号"));
        QCOMPARE(read.fax, QStringLiteral("0595-9"));
        QCOMPARE(read.name, defaults.name);
        QCOMPARE(read.telephone, defaults.telephone);
        QCOMPARE(reference::FirmTexts::readFrom(folder.filePath("none.ini")).address, defaults.address);
    }

private:
    // The entry panel addresses its fields by object name, as the window's designer names them.
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }

    void openWindow()
    {
        m_window = std::make_unique<CustomerQuotationWindow>(m_db.connection());
        m_window->show();
        // The window is activated and waited for, because the add test checks which widget has
        // focus and sends key clicks.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Tab index 1 is the print-list page; showing it re-reads the list and enables printing.
    void showPrintListPage() { m_window->tabs()->setCurrentIndex(1); }

    // Printing is enabled only on the print-list page, so that page is shown first. Exactly one
    // QuotationSheet child must exist afterwards, and any other count ends the run, because a
    // reference has to be returned.
    const report::PrintPreview &printSheet()
    {
        showPrintListPage();
        m_window->button("SpeedButton8")->click();
        const auto sheets = m_window->findChildren<sales::QuotationSheet *>();
        if (sheets.size() != 1)
            qFatal("expected one quotation sheet, found %d", int(sheets.size()));
        return *sheets.first();
    }

    // The four prices go to Edit2 to Edit5, in the order 36", 44", 54" and 60", so prices needs at
    // least four entries.
    void enterQuotation(const QString &customer, const QStringList &prices)
    {
        panel().setText("Edit1", "老王");
        panel().setText("ComboBox1", "网布");
        panel().setText("ComboBox5", customer);
        const QStringList fields{"Edit2", "Edit3", "Edit4", "Edit5"};
        for (int w = 0; w < fields.size(); ++w)
            panel().setText(fields[w], prices[w]);
    }

    // m_db is reset and m_dialogs cleared before each test; m_window owns the window, which init
    // and some tests replace.
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<CustomerQuotationWindow> m_window;
};

// QTEST_MAIN supplies main(), and the moc include is needed because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(QuotationTest)
#include "tst_quotations.moc"
