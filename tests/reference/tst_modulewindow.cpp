/*
 * Runs the rules shared by module windows against one declared window over the section table. Each
 * test seeds rows with insertKeys, builds a ModuleWindow from sections(), types into its entry
 * fields or grid, clicks its named buttons, and then checks the texts ScriptedDialogs recorded,
 * the keys stored in the database and the rows the window's model shows. Answers to questions are
 * queued with m_dialogs.answer before the click that asks them. Going by the tests, BitBtn1 to
 * BitBtn4 are Add, Modify, Delete and Exit, and SpeedButton1 and SpeedButton2 are search and
 * refresh. init resets the database, the recorded dialogs and the operator before each test.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/Schema.h"
#include "db/TableDataSet.h"
#include "reference/EntryPanel.h"
#include "reference/GridTools.h"
#include "reference/LayoutMemory.h"
#include "reference/ModuleWindow.h"
#include "reference/TabbedModuleWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>
#include <memory>

using reference::ModuleDeclaration;
using reference::ModuleWindow;

namespace {

// The question each of Add, Modify and Delete shows first; the tests compare recorded texts
// against these.
const QString AddQuestion = QStringLiteral("确定加入到下面表格中吗？");
const QString ModifyQuestion = QStringLiteral("确定将修改加入到下面表格中吗？");
const QString DeleteQuestion = QStringLiteral("确认删除你选择的数据吗？");

// A small window over the departments table, declared here alone: what it
// does is what every module window does.
ModuleDeclaration sections()
{
    ModuleDeclaration d;
    d.windowClass = QStringLiteral("TSectionsF");
    d.caption = QStringLiteral("部门");
    d.table = QStringLiteral("section");
    // Each field has a label, a control name and the column it edits; the memo keeps its blanks,
    // which theFieldsAreStoredTrimmed checks.
    d.fields = {
        {QStringLiteral("编号："), QStringLiteral("Edit1"), QStringLiteral("section_id")},
        {QStringLiteral("名称："), QStringLiteral("Edit2"), QStringLiteral("section_name")},
        reference::EntryField{QStringLiteral("备注："), QStringLiteral("memo1"), QStringLiteral("section_memo"),
                              reference::FieldKind::Memo}
            .keepingBlanks(),
    };
    d.grid = {{QStringLiteral("section_id"), 10}, {QStringLiteral("section_name"), 15},
              {QStringLiteral("section_memo"), 15}};
    // Search choice 0 is the key column and choice 1 the name column; the tests set ComboBox2 to
    // these indices.
    d.search = {{QStringLiteral("编号"), QStringLiteral("section_id")},
                {QStringLiteral("名称"), QStringLiteral("section_name")}};
    // These two texts are the second dialog after an empty key or a refused Add.
    d.messages.emptyKey = QStringLiteral("编号不能为空!");
    d.messages.refused = QStringLiteral("编号重复");
    return d;
}

// A window that changes Add and Exit by overriding them.
class CountingWindow : public ModuleWindow {
public:
    using ModuleWindow::ModuleWindow;
    // Counts each Add, then runs the base Add, so the row is still added and its dialogs still
    // shown.
    void addRow() override
    {
        ++adds;
        ModuleWindow::addRow();
    }
    // Does not call the base, so Exit only counts and the window stays visible.
    void closeWindow() override { ++exits; }
    int adds = 0;
    int exits = 0;
};

} // namespace

// The rules every module window follows, tested once on a declared window.
class ModuleWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        // No operator set, so no layout is kept between tests unless a test sets one.
        reference::LayoutMemory::setOperator(QString());
    }

    // Only Yes goes on; the empty-key test and the refusal come after the question.
    void eachCommandAsksThenTells_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("keysAfter");
        // keysAfter is the stored keys in order; e.g. "modify" turns the current row 01 into 09,
        // leaving 02 and 09, while "add, key taken" shows the refusal and stores nothing.
        QTest::newRow("add, no") << "BitBtn1" << "03" << false << QStringList{AddQuestion} << QStringList{"01", "02"};
        QTest::newRow("add") << "BitBtn1" << "03" << true << QStringList{AddQuestion, "添加资料成功!"}
                             << QStringList{"01", "02", "03"};
        QTest::newRow("add, empty key") << "BitBtn1" << "" << true << QStringList{AddQuestion, "编号不能为空!"}
                                        << QStringList{"01", "02"};
        QTest::newRow("add, key taken") << "BitBtn1" << "02" << true << QStringList{AddQuestion, "编号重复"}
                                        << QStringList{"01", "02"};
        QTest::newRow("modify, no") << "BitBtn2" << "09" << false << QStringList{ModifyQuestion}
                                    << QStringList{"01", "02"};
        QTest::newRow("modify") << "BitBtn2" << "09" << true << QStringList{ModifyQuestion, "资料修改成功!"}
                                << QStringList{"02", "09"};
        QTest::newRow("delete, no") << "BitBtn3" << "" << false << QStringList{DeleteQuestion}
                                    << QStringList{"01", "02"};
        // Delete removes the current row, 01, with no key typed.
        QTest::newRow("delete") << "BitBtn3" << "" << true << QStringList{DeleteQuestion, "已成功删除！"}
                                << QStringList{"02"};
    }
    void eachCommandAsksThenTells()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(bool, yes);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, keysAfter);
        insertKeys({"01", "02"});
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        // Row 0 holds key 01 and becomes the row Modify and Delete act on.
        window.setCurrentRow(0);
        type(window, "Edit1", key);
        // One answer for the one question; any dialog after it only informs.
        m_dialogs.answer({yes});
        window.button(button)->click();
        QCOMPARE(m_dialogs.texts(), shown);
        // The caption is checked only on the first dialog, the question.
        QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(keys(), keysAfter);
        // The window's model matches the table after each command.
        QCOMPARE(window.model().rowCount(), keysAfter.size());
    }

    // Add and Modify store the fields trimmed, unless declared as typed; a key
    // of blanks passes the empty-key test and is stored empty.
    void theFieldsAreStoredTrimmed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        // The key and name lose their blanks and the newline; the memo, declared keepingBlanks, is
        // stored as typed.
        QTest::newRow("add") << "BitBtn1" << " 05 \n";
        // Three blanks are not an empty key for the empty-key test, yet are stored as an empty
        // key.
        QTest::newRow("add, key of blanks") << "BitBtn1" << "   ";
        QTest::newRow("modify") << "BitBtn2" << " 05 \n";
    }
    void theFieldsAreStoredTrimmed()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        insertKeys({"01"});
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        window.setCurrentRow(0);
        type(window, "Edit1", key);
        type(window, "Edit2", " 裁断 ");
        type(window, "memo1", " 备注\n");
        m_dialogs.answer({true});
        window.button(button)->click();
        // Question and success message only: even the key of blanks is accepted.
        QCOMPARE(m_dialogs.shown.size(), 2);
        const QVariantList stored{key.trimmed(), QStringLiteral(" 裁断 ").trimmed(), QStringLiteral(" 备注\n")};
        // rtrim strips the padding of the fixed-width key column, and the row is found by its
        // trimmed name.
        QSqlQuery row = m_db.connection().run(
            QStringLiteral("select rtrim(section_id), section_name, section_memo from section where section_name = ?"),
            {stored[1]});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), stored[0].toString());
        QCOMPARE(row.value(2).toString(), stored[2].toString());
        // After Add the focus goes back to the key field; after Modify it does not.
        QCOMPARE(window.focusWidget() == window.entryPanel()->field(QStringLiteral("Edit1")),
                 button == QLatin1String("BitBtn1"));
    }

    // A text field takes no more than its column stores: the department key
    // holds 10 GBK bytes, a Chinese character counting two.
    void aTextFieldTakesNoMoreThanItsColumnStores_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // 11 letters are cut to the first 10, one byte each.
        QTest::newRow("letters") << "HF-2612-001" << "HF-2612-00";
        // Six characters take 12 bytes, so five, 10 bytes, are kept.
        QTest::newRow("Chinese") << "裁断车间一组" << "裁断车间一";
        // Nine letters use 9 bytes and 裁 would need two more, so it is dropped whole.
        QTest::newRow("mixed, a character that no longer fits") << "HF-2612-0裁" << "HF-2612-0";
    }
    void aTextFieldTakesNoMoreThanItsColumnStores()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        auto *key = qobject_cast<QLineEdit *>(window.entryPanel()->field(QStringLiteral("Edit1")));
        for (const QChar c : typed) {
            // Each character goes in as a key press, so the limit is applied character by
            // character.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(key, &press);
        }
        QCOMPARE(key->text(), shown);

        key->clear();
        // Inserted at once, text longer than the column is refused as a whole rather than cut.
        key->insert(typed);
        QVERIFY2(key->text().isEmpty(), "a pasted text longer than the column was taken");
        m_dialogs.answer({true});
        // The cut text fits, so Add stores it as the only key.
        key->insert(shown);
        window.button(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(keys(), QStringList{shown});
    }

    // Modify writes the fields into the current row only while they show it:
    // after the current row moved by the keyboard or a search, it is refused.
    void modifyRefusesWhileTheFieldsShowAnotherRow()
    {
        insertKeys({"01", "02"});
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        // Refresh first, so the grid shows both rows read from the table.
        window.button(QStringLiteral("SpeedButton2"))->click();
        QTableView *grid = window.grid();
        // Clicking a cell loads row 0 into the fields; the key comes back padded, hence the trim.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        QCOMPARE(window.entryPanel()->text(QStringLiteral("Edit1")).trimmed(), QStringLiteral("01"));
        type(window, "Edit2", QStringLiteral("改过"));
        // The keyboard moves the current row to 1 while the fields still show row 0.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(window.currentRow(), 1);
        m_dialogs.answer({true});
        window.button(QStringLiteral("BitBtn2"))->click();
        // The question is still asked; the refusal comes second and nothing is written.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY(m_dialogs.last().contains(QStringLiteral("请先点选要修改的记录")));
        QSqlQuery names = m_db.connection().run(QStringLiteral("select section_name from section order by section_id"));
        QStringList stored;
        while (names.next())
            stored << names.value(0).toString();
        QCOMPARE(stored, (QStringList{QStringLiteral("名称01"), QStringLiteral("名称02")}));

        // Clicking row 1 loads it into the fields, so Modify is allowed again.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        type(window, "Edit2", QStringLiteral("改过"));
        m_dialogs.answer({true});
        window.button(QStringLiteral("BitBtn2"))->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("资料修改成功!"));
    }

    // Delete on an empty view asks first; a table not read yet counts as
    // empty, or is an error where the declaration says so.
    void deleteFromAnEmptyTable_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("closedDelete");
        QTest::addColumn<bool>("refused");
        using reference::ClosedTableDelete;
        using reference::TableOpening;
        // With AtStart and no rows seeded, the table is read and empty.
        QTest::newRow("open") << int(TableOpening::AtStart) << int(ClosedTableDelete::NothingToDelete) << false;
        // The OnFirstCommand rows have one seeded row the window has not read; it still counts as
        // empty, or, with Fails, ends in an error dialog.
        QTest::newRow("not read yet") << int(TableOpening::OnFirstCommand) << int(ClosedTableDelete::NothingToDelete)
                                      << false;
        QTest::newRow("not read yet, fails") << int(TableOpening::OnFirstCommand) << int(ClosedTableDelete::Fails)
                                             << true;
    }
    void deleteFromAnEmptyTable()
    {
        QFETCH(int, opening);
        QFETCH(int, closedDelete);
        QFETCH(bool, refused);
        ModuleDeclaration d = sections();
        d.opening = reference::TableOpening(opening);
        d.closedTableDelete = reference::ClosedTableDelete(closedDelete);
        // Seeded only when the table is read later, so the database holds a row the view has not
        // shown.
        if (d.opening == reference::TableOpening::OnFirstCommand)
            insertKeys({"01"});
        ModuleWindow window(m_db.connection(), d);
        window.show();
        m_dialogs.answer({true});
        window.button(QStringLiteral("BitBtn3"))->click();
        // Question first, then either the nothing-to-delete notice or the critical error.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown[0].text, DeleteQuestion);
        if (refused)
            QCOMPARE(m_dialogs.shown[1].icon, QMessageBox::Critical);
        else
            QCOMPARE(m_dialogs.shown[1].text, QStringLiteral("表中没有记录可删除！"));
        // The unread row survives in every case; nothing is deleted.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from section")).toInt(),
                 d.opening == reference::TableOpening::OnFirstCommand ? 1 : 0);
    }

    // Choosing a column fills the value list sorted, its first value chosen
    // (trimmed where declared); 查询 shows the rows whose column equals the
    // value exactly, every row with nothing chosen; 刷新 shows them all again.
    void searchTestsTheChosenColumn_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("shown");
        // An empty value leaves the first value chosen, the key " a0" with its leading blank,
        // since this declaration does not trim the list.
        QTest::newRow("first value") << 0 << "" << QStringList{" a0"};
        QTest::newRow("key") << 0 << "b2" << QStringList{"b2"};
        QTest::newRow("name") << 1 << "名称c3" << QStringList{"c3"};
        // The comparison is exact, so a leading blank finds no row.
        QTest::newRow("untrimmed") << 0 << " b2" << QStringList{};
        // With no column chosen the value is ignored and every row shows.
        QTest::newRow("nothing chosen") << -1 << "b2" << QStringList{" a0", "A1", "b2", "c3"};
    }
    void searchTestsTheChosenColumn()
    {
        QFETCH(int, choice);
        QFETCH(QString, value);
        QFETCH(QStringList, shown);
        // Keys are inserted unsorted, one of them with a leading blank.
        insertKeys({"b2", "A1", "c3", " a0"});
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        auto *chooser = window.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
        auto *values = window.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QCOMPARE(chooser->placeholderText(), QStringLiteral("请选择方式:         "));
        chooser->setCurrentIndex(choice);
        if (choice == 0) {
            // The list holds all four keys, sorted: " a0" first and c3 last.
            QCOMPARE(values->count(), 4);
            QCOMPARE(values->itemText(0).trimmed(), QStringLiteral("a0"));
            QCOMPARE(values->itemText(3).trimmed(), QStringLiteral("c3"));
        }
        // Only a non-empty value replaces the chosen one.
        if (!value.isEmpty())
            values->setEditText(value);
        window.button(QStringLiteral("SpeedButton1"))->click();
        QStringList keysShown;
        for (int r = 0; r < window.model().rowCount(); ++r)
            keysShown << window.model().rowValues(r)[0].toString();
        // A fixed-width key comes back padded on the right.
        for (QString &k : keysShown)
            while (k.endsWith(QLatin1Char(' ')))
                k.chop(1);
        // Both sides are sorted because the test does not fix the order of the shown rows.
        std::sort(keysShown.begin(), keysShown.end());
        QStringList expected = shown;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(keysShown, expected);
        // A search shows no dialog, even when it finds nothing.
        QVERIFY(m_dialogs.shown.isEmpty());
        window.button(QStringLiteral("SpeedButton2"))->click();
        // Refresh brings back all four rows.
        QCOMPARE(window.model().rowCount(), 4);
    }

    // A click on a title has the database sort the rows, also those a search
    // shows afterwards; the search column chosen last comes back in the next
    // window of the kind.
    void theGridSortsAndTheSearchColumnIsKept()
    {
        QTemporaryDir settings;
        // Kept settings go to a directory of this test only, under the operator set next.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        reference::LayoutMemory::setOperator(QStringLiteral("clerk"));
        insertKeys({"b2", "a1", "c3", "b1"});
        {
            ModuleWindow window(m_db.connection(), sections());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            reference::GridTools *tools = reference::GridTools::of(window.grid());
            // Two calls sort by the name column ascending, then descending.
            tools->sortBy(1);
            tools->sortBy(1);
            // Descending names: c3, b2, b1, a1.
            QCOMPARE(namesShown(window), (QStringList{"名称c3", "名称b2", "名称b1", "名称a1"}));
            window.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentIndex(1);
            window.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("名称b1"));
            window.search();
            QCOMPARE(namesShown(window), QStringList{"名称b1"});
            // Refresh keeps the descending sort set before the search.
            window.refresh();
            QCOMPARE(namesShown(window).first(), QStringLiteral("名称c3"));
            QCOMPARE(window.grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
            window.close();
        }
        ModuleWindow again(m_db.connection(), sections());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // Choice 1, the name column, was left chosen when the first window closed.
        QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->currentIndex(), 1);
    }

    void aTrimmedValueListHoldsEachTrimmedValueOnce()
    {
        // " 01" and "01" are different keys but trim to the same value.
        insertKeys({" 01", "01", "02"});
        ModuleDeclaration d = sections();
        d.valueListBlanks = reference::Blanks::Trimmed;
        ModuleWindow window(m_db.connection(), d);
        window.show();
        window.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentIndex(0);
        auto *values = window.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        // Trimming makes " 01" and "01" one entry, so the list holds 01 and 02.
        QCOMPARE(values->count(), 2);
        QCOMPARE(values->itemText(0), QStringLiteral("01"));
        QCOMPARE(values->itemText(1), QStringLiteral("02"));
    }

    // Every command stores a row typed into the grid first, before its
    // question (unanswered here); a row the database refuses stops it and
    // stays typed.
    void aTypedGridRowIsPostedFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Every button gets two rows: a rename of row 0 that the table takes, and a key changed to
        // the taken 02 that it refuses.
        for (const char *button : {"SpeedButton2", "SpeedButton1", "BitBtn1", "BitBtn2", "BitBtn3"}) {
            QTest::newRow(button) << button << 1 << "改名" << false;
            QTest::newRow(QByteArray(button) + ", key taken") << button << 0 << "02" << true;
        }
    }
    void aTypedGridRowIsPostedFirst()
    {
        QFETCH(QString, button);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        insertKeys({"01", "02"});
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        window.setCurrentRow(0);
        QAbstractItemModel *model = window.grid()->model();
        // setData leaves the row typed but not stored; pendingRow tells which row waits.
        QVERIFY(model->setData(model->index(0, column), typed));
        window.button(button)->click();
        if (refused) {
            // The refusal is the only dialog: the command stops before its question.
            QCOMPARE(m_dialogs.shown.size(), 1);
            QCOMPARE(m_dialogs.shown[0].icon, QMessageBox::Critical);
            // The typed row stays pending at row 0, its value kept in the grid.
            QCOMPARE(window.model().pendingRow(), 0);
            QCOMPARE(model->index(0, column).data().toString(), typed);
            QCOMPARE(keys(), (QStringList{"01", "02"}));
        } else {
            // -1 means no row is waiting to be stored.
            QCOMPARE(window.model().pendingRow(), -1);
            QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from section where section_name = ?"), {typed}).toInt(), 1);
        }
    }

    void aWindowStaysOpenWhileItsTypedRowCannotBeStored()
    {
        insertKeys({"01", "02"});
        ModuleWindow window(m_db.connection(), sections());
        window.show();
        window.setCurrentRow(0);
        QAbstractItemModel *model = window.grid()->model();
        // Key 02 is taken, so storing row 0 fails.
        QVERIFY(model->setData(model->index(0, 0), QStringLiteral("02")));
        // Closing tries to store the typed row first; when that fails, close returns false and the
        // window stays shown.
        QVERIFY(!window.close());
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].icon, QMessageBox::Critical);
        QVERIFY(window.isVisible());

        // With a free key, close stores the row and succeeds, so 01 is now 03.
        QVERIFY(model->setData(model->index(0, 0), QStringLiteral("03")));
        QVERIFY(window.close());
        QCOMPARE(keys(), (QStringList{"02", "03"}));
    }

    // The button and Enter in the last field both run the window's own Add;
    // Exit runs its own Exit.
    void theButtonsRunTheWindowsOwnCommands()
    {
        ModuleDeclaration d = sections();
        // Enter in the last field runs Add.
        d.lastFieldEnter = reference::LastFieldEnter::Adds;
        CountingWindow window(m_db.connection(), d);
        window.show();
        type(window, "Edit1", "01");
        // Yes for the button's Add, No for the one Enter starts, so the third dialog is a question
        // with no success message after it.
        m_dialogs.answer({true, false});
        window.button(QStringLiteral("BitBtn1"))->click();
        // memo1 is the last field of the declaration.
        QTest::keyClick(window.entryPanel()->field(QStringLiteral("memo1")), Qt::Key_Return);
        QCOMPARE(window.adds, 2);
        QCOMPARE(m_dialogs.texts(), (QStringList{AddQuestion, "添加资料成功!", AddQuestion}));
        window.button(QStringLiteral("BitBtn4"))->click();
        QCOMPARE(window.exits, 1);
        // The overriding Exit does not close, so the window is still shown.
        QVERIFY(window.isVisible());
    }

    // Exit on a page of a tabbed window closes the whole window.
    void exitOnAPageClosesItsTabbedWindow()
    {
        auto *tabbed = new reference::TabbedModuleWindow(m_db.connection(), QStringLiteral("TTabbedF"),
                                                         QStringLiteral("分页"), sections().fields,
                                                         QStringLiteral("section"));
        // Deleted on close, so alive turns null once the whole window is gone.
        tabbed->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> alive(tabbed);
        // The page is built against the tabbed window, which its Exit then closes.
        tabbed->addPage(new ModuleWindow(m_db.connection(), sections(), *tabbed), QStringLiteral("一"));
        tabbed->show();
        tabbed->page(0)->button(QStringLiteral("BitBtn4"))->click();
        // The deletion after close runs from the event loop, so the check retries until it has
        // happened.
        QTRY_VERIFY(alive.isNull());
    }

private:
    static void type(ModuleWindow &window, const char *control, const QString &text)
    {
        // Fields here are either line edits or plain-text edits, the memo being the latter.
        QWidget *field = window.entryPanel()->field(QLatin1String(control));
        // setText replaces the whole text in one step.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(text);
        else
            qobject_cast<QPlainTextEdit *>(field)->setPlainText(text);
    }

    static QStringList namesShown(ModuleWindow &window)
    {
        QStringList names;
        for (int r = 0; r < window.model().rowCount(); ++r)
            names << window.model().index(r, 1).data().toString();
        return names;
    }

    void insertKeys(const QStringList &keys)
    {
        // Rows are stored through a TableDataSet like any other row; each name is 名称 plus the
        // trimmed key, so " a0" gets 名称a0.
        db::TableDataSet table(m_db.connection(), QStringLiteral("section"));
        table.open();
        for (const QString &key : keys)
            table.append({key, QStringLiteral("名称") + key.trimmed(), QStringLiteral("备注")});
    }

    // The stored keys without their padding, in order.
    QStringList keys()
    {
        QStringList result;
        // Sorted by the trimmed key, so the order is that of the text without padding.
        QSqlQuery query = m_db.connection().run(QStringLiteral("select rtrim(section_id) from section order by 1"));
        while (query.next())
            result << query.value(0).toString();
        return result;
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(ModuleWindowTest)
#include "tst_modulewindow.moc"
