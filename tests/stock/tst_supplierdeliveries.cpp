/*
 * Drives the supplier delivery window as a user would and checks what it shows, asks and stores.
 * Before each test, init empties the database, seeds five order lines (four of PO1 for 华丰, one of
 * PO2 for 永信) and builds a fresh window. Fields are reached by control name through the entry
 * panel, lists by object name and buttons by name. Questions are answered ahead with
 * m_dialogs.answer, and every shown text is compared afterwards. Stored rows are checked directly
 * in the database.
 */
#include "ListEntries.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "stock/DeliveryLookups.h"
#include "stock/SupplierDeliveryWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>

using stock::SupplierDeliveryWindow;

// Supplier deliveries: the order line chosen step by step within one order,
// its price, the amount, the delivery row and the search.
class SupplierDeliveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Every test starts from emptied tables, so the list sizes checked below rest on exactly
        // these five order lines.
        m_db.reset();
        for (const char *line : {
                 "'华丰', 'PO1', 'PU革', '黑色', '1.2mm', '54\"', 2.5",
                 "'华丰', 'PO1', 'PU革', '白色', '1.2mm', '54\"', 3",
                 "'华丰', 'PO1', 'PU革', '白色', '1.2mm', '60\"', 3.25",
                 "'华丰', 'PO1', 'EVA片', '米黄', '3mm', '44\"', 7",
                 "'永信', 'PO2', 'PU革', '黑色', '1.2mm', '54\"', 9",
             })
            m_db.connection().run(QStringLiteral("insert into procureform (f_name, id, pname, color, standard, piece, "
                                                 "price) values (%1)").arg(QString::fromUtf8(line)));
        // Drops the texts shown during the previous test, so texts() holds only this test's
        // messages.
        m_dialogs.clear();
        // Built after the inserts, so the order list already offers PO1 and PO2 without a refresh.
        m_window = std::make_unique<SupplierDeliveryWindow>(m_db.connection());
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    // Each choice narrows the next list to the lines of the chosen order that match everything
    // chosen so far.
    void theOrderLineIsChosenWithinTheOrder()
    {
        // Each order is offered once, and nothing is preselected.
        QCOMPARE(listOf(combo("ComboBox1")), (QStringList{"PO1", "PO2"}));
        QCOMPARE(text("ComboBox1"), QString());
        // Choosing an order fills its supplier into Edit6.
        choose("ComboBox1", "PO1");
        QCOMPARE(text("Edit6"), QStringLiteral("华丰"));
        // One entry per order line, duplicates included.
        QCOMPARE(listOf(combo("ComboBox2")).count(QStringLiteral("PU革")), 3);
        // Four is all PO1 lines; PO2's line of the same item stays out.
        QCOMPARE(listOf(combo("ComboBox2")).size(), 4);
        QCOMPARE(text("ComboBox2"), QString());
        choose("ComboBox2", "PU革");
        // After PU革, two of the three remaining lines are 白色, one each of width 54" and 60".
        QCOMPARE(listOf(combo("ComboBox3")).count(QStringLiteral("白色")), 2);
        choose("ComboBox3", "白色");
        // Both remaining lines are 1.2mm, so the entry is listed twice.
        QCOMPARE(listOf(combo("ComboBox4")), (QStringList{"1.2mm", "1.2mm"}));
        choose("ComboBox4", "1.2mm");
        QCOMPARE(listOf(combo("ComboBox5")).size(), 2);
        choose("ComboBox5", "60\"");
        // The price of the chosen line, not of another order's same item.
        QCOMPARE(text("Edit4"), QStringLiteral("3.25"));

        // An order that is not on file clears the supplier and empties the item list.
        choose("ComboBox1", "PO9");
        QCOMPARE(text("Edit6"), QString());
        QCOMPARE(combo("ComboBox2")->count(), 0);
    }

    // The order line and the delivery each stand in a group of their own.
    void theEntryHasAGroupForTheOrderLineAndOneForTheDelivery()
    {
        // Reads the title of the group box that is the field's immediate parent.
        auto groupOf = [](QWidget *field) { return qobject_cast<QGroupBox *>(field->parentWidget())->title(); };
        // ComboBox1 and ComboBox5 are the first and last fields of the order line group.
        QCOMPARE(groupOf(panel().field("ComboBox1")), QStringLiteral("对应订购单："));
        QCOMPARE(groupOf(panel().field("ComboBox5")), QStringLiteral("对应订购单："));
        QCOMPARE(groupOf(panel().field("Edit2")), QStringLiteral("送货单信息："));
        QCOMPARE(groupOf(panel().field("DateTimePicker1")), QStringLiteral("送货单信息："));
    }

    // An empty expected amount marks a refused entry.
    void theAmountIsQuantityTimesPrice_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // Worked cases: 10 × 2.5 = 25; 12.5 × 2 = 25; trimmed, 10.0 × 3.25 = 32.5.
        QTest::newRow("whole quantity") << "10" << "2.5" << "25";
        QTest::newRow("quantity with a fraction") << "12.5" << "2" << "25";
        QTest::newRow("blanks around") << " 10.0 " << " 3.25 " << "32.5";
        // "1O" holds a letter O, and "2,5" uses a comma, which is not taken as a decimal point.
        QTest::newRow("a letter in the quantity") << "1O" << "2.5" << "";
        QTest::newRow("a letter in the price") << "10" << "2,5" << "";
        QTest::newRow("no quantity") << "" << "2.5" << "";
    }
    void theAmountIsQuantityTimesPrice()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        panel().setText("Edit3", quantity);
        panel().setText("Edit4", price);
        // A preset amount shows whether a refused entry leaves the old value in place.
        panel().setText("Edit5", "99");
        // The window must be active for setFocus and focusWidget to take effect in the test.
        QApplication::setActiveWindow(m_window.get());
        panel().field("Edit4")->setFocus();
        // Return in the price field is what computes the amount.
        QTest::keyClick(panel().field("Edit4"), Qt::Key_Return);
        // The amount is shown where the focus goes; a refused text keeps the focus for its correction.
        QCOMPARE(QApplication::focusWidget(), panel().field(amount.isEmpty() ? "Edit4" : "Edit5"));
        if (amount.isEmpty()) {
            QCOMPARE(m_dialogs.texts(), QStringList{"请检查送货数量和本位单价是否是整数和实数值!"});
            QCOMPARE(text("Edit5"), QStringLiteral("99"));
        } else {
            QCOMPARE(m_dialogs.texts(), QStringList());
            QCOMPARE(text("Edit5"), amount);
        }
        // The computing function must give the same result as the window for every row.
        QCOMPARE(stock::deliveryAmount(quantity, price), amount);
    }

    void aDeliveryIsStoredAsEntered()
    {
        // PO1's PU革 白色 1.2mm 60" line: 3 pieces, quantity 10.
        enterDelivery("PO1", "60\"", "3", "10", QDate(2024, 3, 5));
        // Computes the amount, 10 × 3.25 = 32.5, before storing.
        QTest::keyClick(panel().field("Edit4"), Qt::Key_Return);
        // Scripts a yes to the confirmation that BitBtn1 asks.
        m_dialogs.answer({true});
        m_window->button(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QSqlQuery q = m_db.connection().run(QStringLiteral(
            "select f_id, f_name, pname, color, standard, ischecked, p_count, s_count, price, mountprice, s_date "
            "from fsendform"));
        QVERIFY(q.next());
        QStringList values;
        // Trimming removes any padding that fixed-width columns bring back.
        for (int c = 0; c < 11; ++c)
            values << db::displayText(q.value(c)).trimmed();
        // Keeps only the yyyy-MM-dd part in case the date comes back with a time.
        values[10] = values[10].left(10);
        // The width is stored in ischecked, the pieces in p_count and the quantity in s_count.
        QCOMPARE(values, (QStringList{"PO1", "华丰", "PU革", "白色", "1.2mm", "60\"", "3", "10", "3.25", "32.5",
                                      "2024-03-05"}));
        // Exactly one row was stored.
        QVERIFY(!q.next());
    }

    // A letter in a number field stores nothing and says which field.
    void aLetterInANumberStoresNothing()
    {
        enterDelivery("PO1", "60\"", "三", "10", QDate(2024, 3, 5));
        m_dialogs.answer({true});
        m_window->button(QStringLiteral("BitBtn1"))->click();
        QVERIFY(!m_dialogs.texts().contains(QStringLiteral("添加资料成功!")));
        // The message must name the pieces field; QVERIFY2 prints the message if it does not.
        QVERIFY2(m_dialogs.last().contains(QStringLiteral("材料件数")), qPrintable(m_dialogs.last()));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from fsendform")).toInt(), 0);
    }

    // The row pick fills every field from the row, the date into its
    // picker; 修改 stores the fields over that row and refills no list.
    void aPickedDeliveryIsChangedFromTheFields()
    {
        // The row is written past the window, so refresh is needed before it shows in the table.
        m_db.connection().run(QStringLiteral(
            "insert into fsendform (f_id, f_name, pname, color, standard, ischecked, p_count, s_count, price, "
            "mountprice, s_date) values ('PO2', '永信', 'PU革', '黑色', '1.2mm', '54\"', 2, 40, 9, 360, "
            "'2024-03-05')"));
        m_window->refresh();
        // Kept to show that the row pick leaves the order list as it was.
        const QStringList orders = listOf(combo("ComboBox1"));
        m_window->pickRow(0);
        QCOMPARE(text("ComboBox1"), QStringLiteral("PO2"));
        QCOMPARE(text("Edit6"), QStringLiteral("永信"));
        QCOMPARE(text("ComboBox5"), QStringLiteral("54\""));
        QCOMPARE(text("Edit5"), QStringLiteral("360"));
        QCOMPARE(text("DateTimePicker1"), QStringLiteral("2024-03-05"));
        QCOMPARE(listOf(combo("ComboBox1")), orders);
        QCOMPARE(combo("ComboBox2")->count(), 0);
        // The new quantity, recomputed on Return: 41 × 9 = 369.
        panel().setText("Edit3", "41");
        QTest::keyClick(panel().field("Edit4"), Qt::Key_Return);
        m_dialogs.answer({true});
        // BitBtn2 is 修改, storing the fields over the picked row.
        m_window->button(QStringLiteral("BitBtn2"))->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定将修改加入到下面表格中吗？", "资料修改成功!"}));
        QCOMPARE(m_db.scalar(QStringLiteral("select mountprice from fsendform")).toDouble(), 369.0);
        QCOMPARE(m_db.scalar(QStringLiteral("select s_count from fsendform")).toDouble(), 41.0);
    }

    void theSearch_data()
    {
        // mode is ComboBox8's index; -1 chooses nothing.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        // Six rows are seeded below. For 华丰 within March: 03-01, 03-15 and 03-31 count, while
        // 02-29 and 04-01 do not. PO1 matches three rows whatever their dates. March alone matches
        // four rows.
        QTest::newRow("supplier within the dates, both bounds included") << 0 << "华丰" << 3;
        QTest::newRow("order number, whatever the date") << 1 << "PO1" << 3;
        QTest::newRow("dates alone, both bounds included") << 2 << "" << 4;
        QTest::newRow("no mode") << -1 << "" << 6;
    }
    void theSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(int, rows);
        for (const char *row : {"'PO1', '华丰', '2024-02-29'", "'PO1', '华丰', '2024-03-01'", "'PO1', '华丰', '2024-03-31'",
                                "'PO3', '华丰', '2024-03-15'", "'PO2', '永信', '2024-03-15'",
                                "'PO4', '华丰', '2024-04-01'"})
            m_db.connection().run(QStringLiteral("insert into fsendform (f_id, f_name, s_date) values (%1)")
                                      .arg(QString::fromUtf8(row)));
        m_window->refresh();
        combo("ComboBox8")->setCurrentIndex(mode);
        if (mode == 0)
            QCOMPARE(listOf(combo("ComboBox6")), (QStringList{"华丰", "永信"}));
        // Only the supplier and order modes use a search value.
        if (mode >= 0 && mode < 2)
            combo("ComboBox6")->setCurrentText(value);
        m_window->rangeFrom()->setDate(QDate(2024, 3, 1));
        m_window->rangeTo()->setDate(QDate(2024, 3, 31));
        // SpeedButton1 runs the search.
        m_window->button(QStringLiteral("SpeedButton1"))->click();
        QCOMPARE(m_window->table().rowCount(), rows);
        // BitBtn5 shows all rows again, whatever was searched.
        m_window->button(QStringLiteral("BitBtn5"))->click();
        QCOMPARE(m_window->table().rowCount(), 6);
    }

    void deletingFromAnEmptyTableSaysSo()
    {
        // Scripts a yes to the deletion question; the table is empty because init emptied
        // fsendform.
        m_dialogs.answer({true});
        m_window->deleteRow();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确认删除你选择的数据吗？", "表中没有记录可删除！"}));
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }
    QString text(const char *control) { return panel().text(QLatin1String(control)); }
    // Finds the list by object name anywhere under the window.
    QComboBox *combo(const char *name) { return m_window->findChild<QComboBox *>(QLatin1String(name)); }
    // The user types the text into the list.
    void choose(const char *name, const QString &text)
    {
        // setEditText does not emit textEdited, which Qt emits only for user edits, so the signal
        // is emitted by hand to run the window's handlers.
        combo(name)->setEditText(text);
        emit combo(name)->lineEdit()->textEdited(text);
    }
    void enterDelivery(const QString &order, const QString &width, const QString &pieces, const QString &quantity,
                       const QDate &date)
    {
        choose("ComboBox1", order);
        choose("ComboBox2", "PU革");
        choose("ComboBox3", "白色");
        choose("ComboBox4", "1.2mm");
        choose("ComboBox5", width);
        panel().setText("Edit2", pieces);
        panel().setText("Edit3", quantity);
        // The date goes in as short text; the panel puts it into the picker.
        panel().setText("DateTimePicker1", db::shortDate(date));
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    // Declared last, so it is destroyed before the database it uses.
    std::unique_ptr<SupplierDeliveryWindow> m_window;
};

// QTEST_MAIN creates the application and runs each private slot, with init before and cleanup
// after every test and every data row.
QTEST_MAIN(SupplierDeliveryTest)
#include "tst_supplierdeliveries.moc"
