/*
 * Exercises the material master window over a reset database that has one value in each reference
 * table except the supplier table, which has two, and follows the rows written to zaziliao. Each
 * test gets a new window made active, so keyboard focus can be asserted. ScriptedDialogs answers
 * the confirmations in order and records every text shown. The search test seeds three rows that
 * differ in supplier, item, specification case and colour, so each search mode selects its own
 * count.
 */
#include "ScriptedDialogs.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include "reference/EntryPanel.h"
#include "stock/MaterialMasterWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QtTest>

using stock::MaterialMasterWindow;

namespace {

// Reads zaziliao back in rowid order, each row as its column texts joined by |, so both duplicates
// and order show in the comparison.
QStringList materials(db::Connection &connection)
{
    return storedRows(connection, QStringLiteral("zaziliao"), QStringLiteral("rowid"));
}

} // namespace

// The material master list: fields offered from the reference tables, rows
// added and changed from what the fields hold, and the search by one column.
class MaterialMasterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        // Two suppliers let the supplier list's count be checked. The other reference tables have
        // one value each, which becomes that field's starting text.
        for (const char *sql : {"insert into factory (id, name) values ('1', '永信')", "insert into factory (id, name) values ('2', '华丰')",
                                "insert into ptype (ptype_id, ptype_name) values ('1', 'PU革')",
                                "insert into standard (standard_id, standard) values ('1', '1.2mm')",
                                "insert into color (color_id, color_name) values ('1', '黑色')",
                                "insert into width (width_id, width_standard) values ('1', '54\"')"})
            m_db.connection().run(QString::fromUtf8(sql));
        m_dialogs.clear();
        m_window = std::make_unique<MaterialMasterWindow>(m_db.connection());
        m_window->show();
        // Qt tracks keyboard focus only within the active window, so the focus assertions need
        // this window active.
        QApplication::setActiveWindow(m_window.get());
    }
    void cleanup() { m_window.reset(); }

    void theFieldsStartWithTheFirstReferenceValues()
    {
        QCOMPARE(combo("ComboBox1")->count(), 2);
        QCOMPARE(text("ComboBox1"), QStringLiteral("华丰"));
        QCOMPARE(text("ComboBox2"), QStringLiteral("PU革"));
        QCOMPARE(text("ComboBox3"), QStringLiteral("1.2mm"));
        QCOMPARE(text("ComboBox4"), QStringLiteral("黑色"));
        QCOMPARE(text("ComboBox5"), QStringLiteral("54\""));
    }

    // After 确定 the supplier stays and the focus is on the item, for the
    // supplier's next material; the same material may be entered twice.
    void addingKeepsTheSupplierForTheNextItem()
    {
        // The padded " EVA片 " is stored trimmed, as the rows read back show.
        m_window->entryPanel()->setText(QStringLiteral("ComboBox2"), QStringLiteral(" EVA片 "));
        // One answer per click: each 确定 asks its confirmation once, and the success message
        // consumes none.
        m_dialogs.answer({true, true});
        m_window->button(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定加入到下面表格中吗？", "添加资料成功!"}));
        QCOMPARE(text("ComboBox1"), QStringLiteral("华丰"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox2"));
        // The second click writes the same fields again, giving two identical rows.
        m_window->button(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(materials(m_db.connection()),
                 (QStringList{"华丰|EVA片|1.2mm|黑色|54\"", "华丰|EVA片|1.2mm|黑色|54\""}));
    }

    // The fields are set by hand: Enter leaves the focus where it is.
    void enterStaysInTheField()
    {
        QWidget *supplier = m_window->entryPanel()->field(QStringLiteral("ComboBox1"));
        supplier->setFocus();
        // Return on the supplier must neither move the focus nor start an add, so no dialog text
        // is recorded.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox1"));
        QCOMPARE(m_dialogs.texts(), QStringList());
    }

    // 修改 writes what the fields hold now; picking a row does not load them.
    void modifyWritesTheFieldsNotTheRow()
    {
        // The table's only row differs in every column from the fields, so the modify can be seen
        // replacing it.
        m_db.connection().run(QStringLiteral("insert into zaziliao values ('永信', '织带', '2mm', '红色', '44\"')"));
        m_window->refresh();
        m_window->pickRow(0);
        // Picking the row leaves the fields at their starting values.
        QCOMPARE(text("ComboBox1"), QStringLiteral("华丰"));
        m_dialogs.answer({true});
        m_window->modifyRow();
        QCOMPARE(m_dialogs.last(), QStringLiteral("资料修改成功!"));
        QCOMPARE(materials(m_db.connection()), QStringList{"华丰|PU革|1.2mm|黑色|54\""});
    }

    void theSearch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        // Of the three rows, 永信 supplies two, 织带 is one item, and both 红色 rows are 永信's. "2MM"
        // matches one row although two others store 2mm, so the specification match keeps case.
        // Index -1 selects no mode, and the search then returns all three rows.
        QTest::newRow("supplier") << 0 << "永信" << 2;
        QTest::newRow("item") << 1 << "织带" << 1;
        QTest::newRow("specification, case counts") << 2 << "2MM" << 1;
        QTest::newRow("colour") << 3 << "红色" << 2;
        QTest::newRow("no mode") << -1 << "" << 3;
    }
    void theSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(int, rows);
        for (const char *row : {"'永信', '织带', '2mm', '红色', '44\"'", "'永信', 'PU革', '2MM', '红色', '44\"'",
                                "'华丰', 'PU革', '2mm', '黑色', '44\"'"})
            m_db.connection().run(QStringLiteral("insert into zaziliao values (%1)").arg(QString::fromUtf8(row)));
        m_window->refresh();
        combo("ComboBox7")->setCurrentIndex(mode);
        if (mode >= 0) {
            // The chosen mode's value list must offer at least two values before one is set.
            QVERIFY(combo("ComboBox6")->count() >= 2);
            combo("ComboBox6")->setCurrentText(value);
        }
        m_window->button(QStringLiteral("SpeedButton1"))->click();
        QCOMPARE(m_window->table().rowCount(), rows);
        // SpeedButton2 clears the search, bringing back all three rows.
        m_window->button(QStringLiteral("SpeedButton2"))->click();
        QCOMPARE(m_window->table().rowCount(), 3);
    }

private:
    QString text(const char *control) { return m_window->entryPanel()->text(QLatin1String(control)); }
    QComboBox *combo(const char *name) { return m_window->findChild<QComboBox *>(QLatin1String(name)); }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<MaterialMasterWindow> m_window;
};

QTEST_MAIN(MaterialMasterTest)
#include "tst_materialmaster.moc"
