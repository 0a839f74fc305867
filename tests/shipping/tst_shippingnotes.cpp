/*
 * Tests the shipping-note window: computing the amount, adding lines, the material question that
 * sets a line's mark, customer-material lines, searching, the material panel, cell and hover
 * colours, and the printed delivery note. init resets the database and the dialog script, then
 * waits until the window is active, because several tests depend on keyboard focus. Lines and
 * materials go in through the shared entry panel: enter and enterMaterial fill the fields, and
 * addLine also answers the two questions of an add. insertNote and insertMaterial write rows
 * directly, and stored reads any expression back in insertion order.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "report/PrintPreview.h"
#include "shipping/DeliveryNotePrintout.h"
#include "shipping/ShippingNoteWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using shipping::ShippingNoteWindow;

namespace {

// This question follows a successful add; its answer sets the new line's mark and decides whether
// materials may follow.
const QString MaterialQuestion = QStringLiteral("你刚输入的这种品名有代料吗？");
const QString AddButton = QStringLiteral("SpeedButton4");
const QString MaterialButton = QStringLiteral("SpeedButton8");

// The seven typed fields of a shipping line, in the order enter() writes them. The default date is
// the one the stored-row checks expect.
struct Line {
    QString voucher;
    QString customer;
    QString order;
    QString product;
    QString yards;
    QString price;
    QString amount;
    QString date = QStringLiteral("2024-05-06");
};

} // namespace

// The shipping-note window: lines with their billing state and mark, the
// customer-material lines under a line, the search, and the delivery note.
class ShippingNotesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        m_window = std::make_unique<ShippingNoteWindow>(m_db.connection());
        m_window->show();
        // Key clicks and the focus checks below need an active window; without the wait they could
        // reach no widget.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    // Worked cases: 120 × 2.5 = 300; 3.333 × 0.7 = 2.3331 with no rounding; " 10 " × " 1.25" =
    // 12.5 after trimming. A non-numeric yards value or an empty price leaves "earlier" in the
    // amount and shows one message.
    void enterInThePriceComputesTheAmount_data()
    {
        QTest::addColumn<QString>("yards");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("refused");
        QTest::newRow("120 × 2.5") << "120" << "2.5" << "300" << false;
        QTest::newRow("not rounded") << "3.333" << "0.7" << "2.3331" << false;
        QTest::newRow("blanks around") << " 10 " << " 1.25" << "12.5" << false;
        QTest::newRow("yards no number") << "一百" << "2.5" << "earlier" << true;
        QTest::newRow("price empty") << "120" << "" << "earlier" << true;
    }
    void enterInThePriceComputesTheAmount()
    {
        QFETCH(QString, yards);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(bool, refused);
        panel().setText("Edit2", yards);
        // Edit3 holds 99, which takes no part in the product, so only yards and price feed the
        // amount.
        panel().setText("Edit3", "99");
        panel().setText("Edit1", price);
        panel().setText("Edit5", "earlier");
        panel().field("Edit1")->setFocus();
        // Return in the price field triggers the calculation.
        QTest::keyClick(panel().field("Edit1"), Qt::Key_Return);
        QCOMPARE(panel().text("Edit5"), amount);
        QCOMPARE(m_dialogs.shown.size(), refused ? 1 : 0);
        // The amount is then typed over in its own field.
        QCOMPARE(QApplication::focusWidget(), refused ? panel().field("Edit1") : panel().field("Edit5"));
    }

    // Answering no to the material question gives mark "2"; answering yes gives "1".
    void aNewLineIsNotBilledAndTheAnswerSetsItsMark_data()
    {
        QTest::addColumn<bool>("hasMaterials");
        QTest::addColumn<QString>("mark");
        QTest::newRow("no material") << false << "2";
        QTest::newRow("with material") << true << "1";
    }
    void aNewLineIsNotBilledAndTheAnswerSetsItsMark()
    {
        QFETCH(bool, hasMaterials);
        QFETCH(QString, mark);
        // Voucher and order carry surrounding blanks; they are stored without them as "V-1" and
        // "A-01".
        enter({" V-1 ", "甲鞋厂", " A-01 ", "PU 面料", "120", "2.5", "300"});
        // The first answer confirms the add; the second answers the material question.
        m_dialogs.answer({true, hasMaterials});
        m_window->button(AddButton)->click();
        QCOMPARE(m_dialogs.texts().mid(0, 3), (QStringList{"确定加入到下面的村料品名规格表中吗？", "添加资料成功!", MaterialQuestion}));
        // A new line's b1 starts as 未请款 whatever was typed, and b2 takes the mark.
        QCOMPARE(stored("chuhuo", "Accessid||'|'||ordno||'|'||date||'|'||b1||'|'||b2"),
                 QStringList{"V-1|A-01|2024-05-06|未请款|" + mark});
        // The amount is stored in memo, and it reads back as the number 300.
        QCOMPARE(m_db.scalar("select memo from chuhuo").toDouble(), 300.0);
        // After a yes, Add stays disabled until a material is added, while the material button is
        // enabled in both cases.
        QCOMPARE(m_window->button(AddButton)->isEnabled(), !hasMaterials);
        QVERIFY(m_window->button(MaterialButton)->isEnabled());
    }

    void aLineThatIsNoNumberIsNotStoredAndNothingIsAsked()
    {
        // The amount is words, not a number, so the add fails after the confirmation. The material
        // question is never reached.
        enter({"V-1", "甲鞋厂", "A-01", "PU", "120", "2.5", "三百"});
        m_dialogs.answer({true, true});
        m_window->button(AddButton)->click();
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY(!m_dialogs.texts().contains(MaterialQuestion));
        QCOMPARE(m_db.scalar("select count(*) from chuhuo").toInt(), 0);
    }

    // Return in the date field adds a line only while Add is enabled. Here Add was disabled by a
    // line with materials, so nothing is added and no dialog is shown.
    void enterInTheDateAddsOnlyWhileAddIsEnabled()
    {
        addLine({"V-1", "甲鞋厂", "A-01", "PU", "120", "2.5", "300"}, true);
        QVERIFY(!m_window->button(AddButton)->isEnabled());
        m_dialogs.clear();
        // Answers are queued so that any unwanted add would go through and be counted, not stall
        // on a missing answer.
        m_dialogs.answer({true, false});
        QTest::keyClick(panel().field("DateTimePicker1"), Qt::Key_Return);
        QCOMPARE(m_db.scalar("select count(*) from chuhuo").toInt(), 1);
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    // Both materials take the voucher, customer, order and product "PU 面料" of the line added
    // before them. Adding the first material re-enables Add, yet the second still attaches to the
    // same line.
    void twoMaterialsAfterOneLineBothBelongToItsProduct()
    {
        addLine({"V-1", "甲鞋厂", "A-01", "PU 面料", "120", "2.5", "300"}, true);
        enterMaterial("里布", "50", "1.2", "60");
        m_window->button(MaterialButton)->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("加入到相应代料资料表成功!"));
        QVERIFY(m_window->button(AddButton)->isEnabled());
        enterMaterial("海绵", "30", "2", "12345678901234");
        m_window->button(MaterialButton)->click();
        // The amount typed as 12345678901234 reads back from money as its first ten characters,
        // 1234567890; b1 stays null for both materials.
        QCOMPARE(stored("chuhuodailiao", "Accessid||'|'||cname||'|'||ordno||'|'||prename||'|'||pname||'|'||dname||'|'||"
                                         "trim(money)||'|'||coalesce(b1,'')"),
                 (QStringList{"V-1|甲鞋厂|A-01|PU 面料|里布|代工|60|", "V-1|甲鞋厂|A-01|PU 面料|海绵|代工|1234567890|"}));
    }

    // A search that hides the new line: the answer still marks that line,
    // and its materials follow it.
    void aLineTheSearchHidesStillTakesItsMaterials()
    {
        // Only the 乙鞋厂 line exists before the search, so the search grid shows one row.
        insertNote("V-0", "乙鞋厂", "B-01", "PU", "2024-05-06", "未请款", "2");
        m_window->refresh();
        m_window->findChild<QComboBox *>("ComboBox9")->setCurrentIndex(0);
        m_window->findChild<QComboBox *>("ComboBox6")->setCurrentText("乙鞋厂");
        m_window->rangeFrom()->setDate(QDate(2024, 5, 1));
        m_window->button("SpeedButton1")->click();
        QCOMPARE(m_window->table().rowCount(), 1);
        // The new 甲鞋厂 line falls outside the current search; the material answer must still set
        // its b2 to 1, leaving V-0 at 2.
        addLine({"V-1", "甲鞋厂", "A-01", "PU 面料", "120", "2.5", "300"}, true);
        QCOMPARE(stored("chuhuo", "Accessid||'|'||b2"), (QStringList{"V-0|2", "V-1|1"}));
        enterMaterial("里布", "50", "1.2", "60");
        m_window->button(MaterialButton)->click();
        QCOMPARE(stored("chuhuodailiao", "prename||'|'||pname"), QStringList{"PU 面料|里布"});
    }

    // The material is refused unless the current line is one with materials.
    void aMaterialNeedsACurrentLineWithMaterials_data()
    {
        // Without a line, or after a line answered "no", the material is refused with one message
        // that mentions 代料.
        QTest::addColumn<bool>("lineStored");
        QTest::newRow("no line") << false;
        QTest::newRow("a line without materials") << true;
    }
    void aMaterialNeedsACurrentLineWithMaterials()
    {
        QFETCH(bool, lineStored);
        // Answering no stores the line with mark 2, which accepts no materials.
        if (lineStored)
            addLine({"V-1", "甲鞋厂", "A-01", "PU", "120", "2.5", "300"}, false);
        // Clearing drops the add's messages, so the count below sees only the refusal.
        m_dialogs.clear();
        enterMaterial("里布", "50", "1.2", "60");
        m_window->button(MaterialButton)->click();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.last().contains(QStringLiteral("代料")));
        QCOMPARE(m_db.scalar("select count(*) from chuhuodailiao").toInt(), 0);
    }

    void deletingALineKeepsItsMaterials()
    {
        addLine({"V-1", "甲鞋厂", "A-01", "PU", "120", "2.5", "300"}, true);
        enterMaterial("里布", "50", "1.2", "60");
        m_window->button(MaterialButton)->click();
        // This answer confirms deleting the current line, the one just added.
        m_dialogs.answer({true});
        m_window->button("SpeedButton6")->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("已成功删除！"));
        QCOMPARE(m_db.scalar("select count(*) from chuhuo").toInt(), 0);
        // The material row stays after its line is deleted.
        QCOMPARE(m_db.scalar("select count(*) from chuhuodailiao").toInt(), 1);
    }

    void modifyingABilledLineReturnsItToNotBilled()
    {
        addLine({"V-1", "甲鞋厂", "A-01", "PU", "120", "2.5", "300"}, true);
        // The line is marked billed behind the window's back, so a refresh is needed before
        // picking it.
        m_db.connection().run("update chuhuo set b1='已款'");
        m_window->refresh();
        // The click copies row 0 into the fields; the voucher and date checks prove it.
        pick(0);
        QCOMPARE(panel().text("Edit4"), QStringLiteral("V-1"));
        QCOMPARE(qobject_cast<QDateEdit *>(panel().field("DateTimePicker1"))->date(), QDate(2024, 5, 6));
        panel().setText("Edit5", "310");
        m_dialogs.answer({true});
        m_window->button("SpeedButton5")->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("资料修改成功!"));
        // Modifying sets b1 back to 未请款 and keeps mark 1; memo takes the new amount 310.
        QCOMPARE(stored("chuhuo", "b1||'|'||b2"), QStringList{"未请款|1"});
        QCOMPARE(m_db.scalar("select memo from chuhuo").toDouble(), 310.0);
    }

    // Method -1 shows every note whatever the range, including the two from 05-06 before 05-07.
    // Method 0 filters by customer within the range, method 1 by order, and method 2 by date only.
    // Worked case: 甲鞋厂 from 05-07 leaves only V-3, dated 05-08.
    void theSearchFiltersByItsMethod_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("vouchers");
        QTest::newRow("no method") << -1 << "" << QDate(2024, 5, 7) << QStringList{"V-1", "V-2", "V-3"};
        QTest::newRow("customer in range") << 0 << "乙鞋厂" << QDate(2024, 5, 1) << QStringList{"V-2"};
        QTest::newRow("customer, range after") << 0 << "甲鞋厂" << QDate(2024, 5, 7) << QStringList{"V-3"};
        QTest::newRow("order") << 1 << "A-01" << QDate(2024, 5, 1) << QStringList{"V-1", "V-2"};
        QTest::newRow("date only") << 2 << "" << QDate(2024, 5, 7) << QStringList{"V-3"};
    }
    void theSearchFiltersByItsMethod()
    {
        QFETCH(int, method);
        QFETCH(QString, value);
        QFETCH(QDate, from);
        QFETCH(QStringList, vouchers);
        insertNote("V-1", "甲鞋厂", "A-01", "PU", "2024-05-06", "未请款", "2");
        insertNote("V-2", "乙鞋厂", "A-01", "PU", "2024-05-06", "未请款", "2");
        insertNote("V-3", "甲鞋厂", "B-02", "PU", "2024-05-08", "已款", "2");
        // Starting on tab 1 checks that a search switches back to tab 0.
        m_window->tabs()->setCurrentIndex(1);
        auto *chooser = m_window->findChild<QComboBox *>("ComboBox9");
        QCOMPARE(chooser->count(), 3);
        chooser->setCurrentIndex(method);
        auto *values = m_window->findChild<QComboBox *>("ComboBox6");
        // The value list is hidden only for the date-only method.
        QCOMPARE(values->isVisibleTo(m_window.get()), method != 2);
        if (method >= 0 && method < 2)
            values->setCurrentText(value);
        m_window->rangeFrom()->setDate(from);
        m_window->rangeTo()->setDate(QDate(2024, 5, 31));
        m_window->button("SpeedButton1")->click();
        QCOMPARE(m_window->tabs()->currentIndex(), 0);
        QStringList shown;
        for (int r = 0; r < m_window->table().rowCount(); ++r)
            shown << m_window->table().value(r, "Accessid").toString();
        QCOMPARE(shown, vouchers);
    }

    // Of the four materials, only one matches row 0 on customer, order and product together. The
    // others differ by product, by customer, or by order "A-011", which shows the order is not
    // matched by prefix.
    void doubleClickShowsTheLinesMaterials()
    {
        insertNote("V-1", "甲鞋厂", "A-01", "PU", "2024-05-06", "未请款", "1");
        insertNote("V-2", "甲鞋厂", "A-01", "TPU", "2024-05-06", "未请款", "1");
        insertMaterial("甲鞋厂", "A-01", "PU", "里布");
        insertMaterial("甲鞋厂", "A-01", "TPU", "海绵");
        insertMaterial("乙鞋厂", "A-01", "PU", "网布");
        insertMaterial("甲鞋厂", "A-011", "PU", "泡棉");
        m_window->refresh();
        auto *panel2 = m_window->findChild<QWidget *>("Panel2");
        QVERIFY(!panel2->isVisible());
        const QTableView *notes = m_window->grid();
        const QModelIndex cell = notes->model()->index(0, 1);
        // The single click makes row 0 current before the double-click asks for its materials.
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, notes->visualRect(cell).center());
        QTest::mouseDClick(notes->viewport(), Qt::LeftButton, {}, notes->visualRect(cell).center());
        QCOMPARE(m_window->tabs()->currentIndex(), 1);
        QVERIFY(panel2->isVisible());
        QCOMPARE(m_window->materials().rowCount(), 1);
        QCOMPARE(m_window->materials().value(0, "pname").toString(), QStringLiteral("里布"));
        // SpeedButton2 drops the filter and shows all four material rows.
        m_window->button("SpeedButton2")->click();
        QCOMPARE(m_window->materials().rowCount(), 4);
        m_window->tabs()->setCurrentIndex(0);
        // Panel2 is visible only while tab 1 is shown.
        QVERIFY(!panel2->isVisible());
    }

    void theMaterialPanelDeletesAndStoresTheCurrentMaterial()
    {
        m_dialogs.answer({true});
        m_window->button("SpeedButton9")->click();
        // With no material rows, delete shows only the "no records" message.
        QCOMPARE(m_dialogs.last(), QStringLiteral("表中没有记录可删除！"));
        insertMaterial("甲鞋厂", "A-01", "PU", "里布");
        insertMaterial("甲鞋厂", "A-01", "PU", "海绵");
        m_window->refresh();
        QAbstractItemModel *materials = m_window->materialGrid()->model();
        // Column 5 is the material name: editing row 1 from 海绵 to 棉布 changes pname in the table.
        m_window->materialGrid()->setCurrentIndex(materials->index(1, 5));
        materials->setData(materials->index(1, 5), "棉布", Qt::EditRole);
        m_window->button("SpeedButton10")->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("资料修改成功!"));
        QCOMPARE(stored("chuhuodailiao", "pname"), (QStringList{"里布", "棉布"}));
        // Clearing here makes the texts check below see only the delete's question and result.
        m_dialogs.clear();
        m_dialogs.answer({true});
        m_window->button("SpeedButton9")->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确认删除你选择的代料表中的数据吗？", "已成功删除！"}));
        QCOMPARE(stored("chuhuodailiao", "pname"), QStringList{"里布"});
    }

    void theStateCellIsGreenUntilBilledThenRed()
    {
        insertNote("V-1", "甲鞋厂", "A-01", "PU", "2024-05-06", "未请款", "2");
        insertNote("V-2", "甲鞋厂", "A-01", "PU", "2024-05-06", "已款", "2");
        m_window->refresh();
        // Clearing the current row keeps the selection highlight off the cells being sampled.
        m_window->setCurrentRow(-1);
        QTableView *notes = m_window->grid();
        // Column 11 is the state column whose background is checked.
        const int state = 11;
        // Scrolling brings the state column on screen, because visualRect of a hidden cell cannot
        // be sampled.
        notes->scrollTo(notes->model()->index(0, state));
        const QImage shot = notes->viewport()->grab().toImage();
        auto colourAt = [&](int row) {
            const QRect cell = notes->visualRect(notes->model()->index(row, state));
            // Sampling two pixels inside the cell's corner avoids the grid line.
            return shot.pixelColor(cell.left() + 2, cell.top() + 2);
        };
        // 未请款 is drawn green (0,128,0) and 已款 red.
        QCOMPARE(colourAt(0), QColor(0, 128, 0));
        QCOMPARE(colourAt(1), QColor(255, 0, 0));
    }

    void buttonsTurnTheirColourUnderTheMouse_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("确定") << AddButton << QColor(Qt::red);
        QTest::newRow("代料确定") << MaterialButton << QColor(128, 0, 0);
        QTest::newRow("代料表的删除") << "SpeedButton9" << QColor(Qt::red);
    }
    // Entering a button sets its text colour; entering another widget, here the grid, restores the
    // colour read before the enter event.
    void buttonsTurnTheirColourUnderTheMouse()
    {
        QFETCH(QString, button);
        QFETCH(QColor, colour);
        QAbstractButton *b = m_window->button(button);
        const QColor normal = b->palette().color(QPalette::ButtonText);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(b, &enter);
        QCOMPARE(b->palette().color(QPalette::ButtonText), colour);
        QApplication::sendEvent(m_window->grid()->viewport(), &enter);
        QCOMPARE(b->palette().color(QPalette::ButtonText), normal);
    }

    // Without a search every stored line is printed; after a search, only the shown 乙鞋厂 line is.
    void theDeliveryNotePrintsTheLinesShown_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("without a search: every line") << false << QStringList{"A-01", "B-02"};
        QTest::newRow("one customer") << true << QStringList{"B-02"};
    }
    void theDeliveryNotePrintsTheLinesShown()
    {
        QFETCH(bool, searched);
        QFETCH(QStringList, orders);
        insertNote("V-1", "甲鞋厂", "A-01", "PU 面料", "2024-05-06", "未请款", "2");
        insertNote("V-2", "乙鞋厂", "B-02", "TPU 面料", "2024-05-06", "未请款", "2");
        m_window->refresh();
        if (searched) {
            m_window->findChild<QComboBox *>("ComboBox9")->setCurrentIndex(0);
            m_window->findChild<QComboBox *>("ComboBox6")->setCurrentText("乙鞋厂");
            m_window->rangeFrom()->setDate(QDate(2024, 5, 1));
            m_window->button("SpeedButton1")->click();
        }
        m_window->button("SpeedButton3")->click();
        auto *preview = m_window->findChild<report::PrintPreview *>();
        QVERIFY(preview);
        const report::Document &note = preview->document();
        // The delivery note's paper is 215.9 by 130.0 in the report's units.
        QCOMPARE(note.paper().width, 215.9);
        QCOMPARE(note.paper().height, 130.0);
        QStringList texts;
        for (const report::Page &page : note.pages())
            texts << page.texts();
        for (const QString &order : {QStringLiteral("A-01"), QStringLiteral("B-02")})
            QCOMPARE(texts.contains(order), orders.contains(order));
        QVERIFY(texts.contains(QStringLiteral("送 货 单")));
        // The customer printed follows the lines shown: 乙鞋厂 after the search, 甲鞋厂 otherwise.
        QVERIFY(texts.contains(searched ? QStringLiteral("乙鞋厂") : QStringLiteral("甲鞋厂")));
        QVERIFY(texts.contains(QStringLiteral("质、码数、重量等，日后不得异议。")));
        QVERIFY(texts.contains(QStringLiteral("收货人：")));
        // Prices are not printed.
        QVERIFY(!texts.contains(QStringLiteral("2.5")));
        // Closing the preview keeps it from outliving the test, as findChild would otherwise find
        // it again.
        preview->close();
    }

private:
    reference::EntryPanel &panel() { return *m_window->entryPanel(); }

    // Besides the Line's fields, this sets fixed values: ComboBox3 "2支", Edit3 "8.5" and ComboBox2
    // "代料".
    void enter(const Line &line)
    {
        panel().setText("Edit4", line.voucher);
        panel().setText("ComboBox5", line.customer);
        panel().setText("ComboBox4", line.order);
        panel().setText("ComboBox1", line.product);
        panel().setText("Edit2", line.yards);
        panel().setText("ComboBox3", "2支");
        panel().setText("Edit3", "8.5");
        panel().setText("ComboBox2", "代料");
        panel().setText("Edit1", line.price);
        panel().setText("Edit5", line.amount);
        qobject_cast<QDateEdit *>(panel().field("DateTimePicker1"))->setDate(QDate::fromString(line.date, Qt::ISODate));
    }
    // The add must leave exactly one row with this voucher, or the test fails here.
    void addLine(const Line &line, bool hasMaterials)
    {
        enter(line);
        m_dialogs.answer({true, hasMaterials});
        m_window->button(AddButton)->click();
        QCOMPARE(m_db.scalar("select count(*) from chuhuo where Accessid=?", {line.voucher}).toInt(), 1);
    }
    // Materials reuse the line's product, yards, price and amount fields; ComboBox2 "代工" becomes
    // the material's dname.
    void enterMaterial(const QString &product, const QString &yards, const QString &price, const QString &amount)
    {
        panel().setText("ComboBox1", product);
        panel().setText("Edit2", yards);
        panel().setText("ComboBox2", "代工");
        panel().setText("Edit1", price);
        panel().setText("Edit5", amount);
    }
    // Clicking column 0 makes the row current and fills the entry fields from it.
    void pick(int row)
    {
        const QTableView *notes = m_window->grid();
        const QModelIndex cell = notes->model()->index(row, 0);
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, notes->visualRect(cell).center());
    }
    // Quantity 10, price 2.5 and amount 25 are fixed; the tests vary only voucher, customer,
    // order, product, date, state and mark.
    void insertNote(const QString &voucher, const QString &customer, const QString &order, const QString &product,
                    const QString &date, const QString &state, const QString &mark)
    {
        m_db.connection().run("insert into chuhuo (Accessid, cname, ordno, date, pname, number, price, memo, b1, b2) "
                              "values (?, ?, ?, ?, ?, 10, 2.5, 25, ?, ?)",
                              {voucher, customer, order, date, product, state, mark});
    }
    // Every material gets voucher 'V' and money '5'; only customer, order, product and name vary.
    void insertMaterial(const QString &customer, const QString &order, const QString &product, const QString &material)
    {
        m_db.connection().run("insert into chuhuodailiao (Accessid, cname, ordno, prename, pname, money) "
                              "values ('V', ?, ?, ?, ?, '5')",
                              {customer, order, product, material});
    }
    // The expression and table are pasted into the SQL unbound, so callers may pass
    // concatenations. rowid ordering returns rows in insertion order.
    QStringList stored(const QString &table, const QString &expression)
    {
        QStringList values;
        QSqlQuery rows = m_db.connection().run(QStringLiteral("select %1 from %2 order by rowid").arg(expression, table));
        while (rows.next())
            values << rows.value(0).toString();
        return values;
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ShippingNoteWindow> m_window;
};

QTEST_MAIN(ShippingNotesTest)
#include "tst_shippingnotes.moc"
