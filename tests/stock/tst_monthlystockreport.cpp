/*
 * Tests how monthly stock figures are computed, searched, printed and laid out. For each stock
 * row, receipts from the inspection table and issues from the issues table are summed before the
 * period as the opening figure and within it as received and issued, and closing is opening plus
 * received minus issued. `init` empties the database and the recorded dialogs before each test.
 * The `addStock` and `move` helpers give every row the same item, specification and width, so only
 * colour, moment and quantity decide which movements match a stock row. Further tests drive the
 * window's search and print buttons, check what is written to the `kucuntemp` scratch table, and
 * check the printed text.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/AppError.h"
#include "report/PrintPreview.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"
#include "stock/MonthlyStockFigures.h"
#include "stock/MonthlyStockWindow.h"
#include "stock/MonthlyStockReport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using stock::MonthlyStockFigures;
using stock::MonthlyStockRow;

namespace {

// The period runs from its start date through the whole of its end date, as the "on the end date"
// row shows with an issue at 16:30 counting in it.
const QDate PeriodStart(2024, 3, 1);
const QDate PeriodEnd(2024, 3, 31);

// Turns the four figures into text so they compare against string lists; `QString::number` drops a
// zero fraction, so 70.0 becomes "70".
QStringList figures(const MonthlyStockRow &row)
{
    return {QString::number(row.opening), QString::number(row.received), QString::number(row.issued),
            QString::number(row.closing)};
}

} // namespace

// The monthly stock report counts inspections as receipts and approved
// requisition lines as issues, per stock row, before and within the period.
class MonthlyStockReportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Starting from an empty database and no dialog texts means the rows and messages each test
    // checks are only its own.
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
    }

    // A movement is "in" (inspection) or "out" (approved line), its moment and quantity.
    void figuresOfOneStockRow_data()
    {
        // Each movement is "kind|moment|quantity", and expected lists opening, received, issued
        // and closing in that order.
        QTest::addColumn<QStringList>("movements");
        QTest::addColumn<QStringList>("expected");
        // Opening is 100 received minus 30 issued before the period, which gives 70. Within the
        // period 50 come in and 20 go out, so closing is 70+50−20=100.
        QTest::newRow("before and within")
            << QStringList{"in|2024-02-10|100", "out|2024-02-20|30", "in|2024-03-10|50", "out|2024-03-15|20"}
            << QStringList{"70", "50", "20", "100"};
        // A receipt dated on the start date counts as received, not in the opening.
        QTest::newRow("on the start date") << QStringList{"in|2024-03-01|40"} << QStringList{"0", "40", "0", "40"};
        QTest::newRow("on the end date") << QStringList{"in|2024-03-31|40", "out|2024-03-31 16:30:00|5"}
                                         << QStringList{"0", "40", "5", "35"};
        // Movements after the end date count nowhere, not even in closing.
        QTest::newRow("after the end") << QStringList{"in|2024-04-01|40"} << QStringList{"0", "0", "0", "0"};
        QTest::newRow("no movements") << QStringList{} << QStringList{"0", "0", "0", "0"};
        // An issue one minute before the start day still falls before the period, and with no
        // receipts the opening goes to −8; nothing holds it at zero.
        QTest::newRow("the day before the start") << QStringList{"out|2024-02-29 23:59:00|8"}
                                                  << QStringList{"-8", "0", "0", "-8"};
    }
    void figuresOfOneStockRow()
    {
        QFETCH(QStringList, movements);
        QFETCH(QStringList, expected);
        addStock(QStringLiteral("yousekucun"), QStringLiteral("甲厂"), QStringLiteral("黑"));
        for (const QString &m : movements) {
            const QStringList parts = m.split(QLatin1Char('|'));
            // The kind chooses the inspection table ("in") or the issues table (anything else),
            // and the quantity is parsed as a double.
            move(stock::tablesOf(stock::Family::ColourFabric), parts[0] == QLatin1String("in"), QStringLiteral("黑"), parts[1],
                 parts[2].toDouble());
        }
        // Another colour of the same item and the stock row's own quantity do not count.
        move(stock::tablesOf(stock::Family::ColourFabric), true, QStringLiteral("白"), QStringLiteral("2024-03-05"), 999);
        // `compute` takes the family's tables and the two bounds, and returns one row per stock
        // row, so exactly one is expected here.
        const auto rows = MonthlyStockFigures::compute(m_db.connection(), stock::tablesOf(stock::Family::ColourFabric), PeriodStart, PeriodEnd);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(figures(rows[0]), expected);
    }

    // With the bounds swapped, the start falls on the last day of the month. All three movements
    // are then before it, so the opening is 100+50−20=130 and the empty range adds nothing.
    void aStartAfterTheEndStillCountsEverythingBeforeTheStart()
    {
        addStock(QStringLiteral("yousekucun"), QStringLiteral("甲厂"), QStringLiteral("黑"));
        move(stock::tablesOf(stock::Family::ColourFabric), true, QStringLiteral("黑"), QStringLiteral("2024-02-10"), 100);
        move(stock::tablesOf(stock::Family::ColourFabric), true, QStringLiteral("黑"), QStringLiteral("2024-03-10"), 50);
        move(stock::tablesOf(stock::Family::ColourFabric), false, QStringLiteral("黑"), QStringLiteral("2024-03-20"), 20);
        const auto rows = MonthlyStockFigures::compute(m_db.connection(), stock::tablesOf(stock::Family::ColourFabric), PeriodEnd, PeriodStart);
        // `value(0)` gives a default row instead of failing if no row comes back.
        QCOMPARE(figures(rows.value(0)), (QStringList{"130", "0", "0", "130"}));
    }

    // The two stock rows differ only in supplier, which movements do not carry. Each row therefore
    // matches the same 12 received and 2 issued, giving a closing of 0+12−2=10.
    void twoStockRowsOfOneAuxiliaryItemShowTheSameFigures()
    {
        addStock(QStringLiteral("fuliaokucun"), QStringLiteral("甲厂"), QStringLiteral("黑"));
        addStock(QStringLiteral("fuliaokucun"), QStringLiteral("乙厂"), QStringLiteral("黑"));
        move(stock::tablesOf(stock::Family::AuxiliaryMaterial), true, QStringLiteral("黑"), QStringLiteral("2024-03-02"), 12);
        move(stock::tablesOf(stock::Family::AuxiliaryMaterial), false, QStringLiteral("黑"), QStringLiteral("2024-03-03"), 2);
        const auto rows = MonthlyStockFigures::compute(m_db.connection(), stock::tablesOf(stock::Family::AuxiliaryMaterial), PeriodStart, PeriodEnd);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(figures(rows[0]), (QStringList{"0", "12", "2", "10"}));
        QCOMPARE(figures(rows[1]), (QStringList{"0", "12", "2", "10"}));
    }

    // A stock row whose column holds nothing counts the movements whose
    // column is an empty text; a movement whose column holds nothing counts
    // for no stock row.
    void aColumnHoldingNothingMatchesOnlyAnEmptyText()
    {
        const stock::FamilyTables &family = stock::tablesOf(stock::Family::ColourFabric);
        // The stock row's scale is a null of string type, not an empty string.
        m_db.connection().run(QStringLiteral("insert into yousekucun (pname, color, scale, b1) values (?, ?, ?, ?)"),
                              {QStringLiteral("尼龙布"), QStringLiteral("黑"), QVariant(QMetaType::fromType<QString>()),
                               QStringLiteral("44''")});
        const auto receive = [&](const QVariant &scale, double quantity) {
            m_db.connection().run(
                QStringLiteral("insert into youseyan (pname, color, scale, b1, yanshu, date) values (?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("尼龙布"), QStringLiteral("黑"), scale, QStringLiteral("44''"), quantity,
                 QStringLiteral("2024-03-05")});
        };
        // Of the 7, 100 and 1000 received, only the 7 whose scale is an empty text matches the
        // null-scale stock row; a null scale and "1.2MM" do not.
        receive(QStringLiteral(""), 7);
        receive(QVariant(QMetaType::fromType<QString>()), 100);
        receive(QStringLiteral("1.2MM"), 1000);
        const auto rows = MonthlyStockFigures::compute(m_db.connection(), family, PeriodStart, PeriodEnd);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(figures(rows[0]), (QStringList{"0", "7", "0", "7"}));
    }

    // Searching with no family chosen only shows the prompt and leaves printing disabled.
    void searchingNeedsAFamily()
    {
        stock::MonthlyStockWindow window(m_db.connection());
        window.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("请先点选查找类别!")});
        QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->isEnabled());
    }

    void aTypedPricePrintsWithThreeDecimals()
    {
        addStock(QStringLiteral("yousekucun"), QStringLiteral("甲厂"), QStringLiteral("黑"));
        // The receipt is dated today, and the window searches without any dates being set here.
        // The expected 50 in column 5 therefore relies on the window's own period covering today.
        move(stock::tablesOf(stock::Family::ColourFabric), true, QStringLiteral("黑"), QDate::currentDate().toString(Qt::ISODate), 50);
        stock::MonthlyStockWindow window(m_db.connection());
        // Checking the first radio button found chooses a family, which lets the search run and
        // enables printing.
        window.findChild<QRadioButton *>()->setChecked(true);
        auto *print = window.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
        window.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(print->isEnabled());
        QTableWidget *grid = window.grid();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("50"));
        // Column 8 holds the price, which the user types in rather than the search computing it.
        grid->setItem(0, 8, new QTableWidgetItem(QStringLiteral("1234.5")));
        // 查询 again rewrites the figures and keeps the typed price.
        window.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("1234.5"));

        // Printing writes the grid into `kucuntemp`, disables the print button and opens a
        // preview. The empty money cell is stored as null, and the price prints with a thousands
        // separator and three decimals.
        print->click();
        QVERIFY(!print->isEnabled());
        QCOMPARE(m_db.scalar(QStringLiteral("select price from kucuntemp")).toDouble(), 1234.5);
        QVERIFY(m_db.scalar(QStringLiteral("select money from kucuntemp")).isNull());
        auto *preview = window.findChild<report::PrintPreview *>();
        QVERIFY(preview);
        const QStringList texts = preview->document().pages().first().texts();
        QVERIFY2(texts.contains(QStringLiteral("1,234.500")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("尼龙布")));
        preview->close();
    }

    void aCellThatIsNoNumberStopsThePrintBeforeWriting()
    {
        // This row is in the scratch table before the call, so its survival shows whether anything
        // was cleared or written.
        m_db.connection().run(QStringLiteral("insert into kucuntemp (pname) values ('earlier')"));
        try {
            // Rows are ten texts in grid column order. The second row's price "十元" is no number,
            // so the error names row 2 and that column.
            MonthlyStockFigures::throughScratchTable(
                m_db.connection(), {{"尼龙布", "44''", "1.2MM", "黑", "1", "2", "3", "0", "", ""},
                                    {"尼龙布", "44''", "1.2MM", "白", "1", "2", "3", "0", "十元", ""}});
            QFAIL("the print was not stopped");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("第 2 行“单价”")), qPrintable(e.message()));
        }
        // Only the earlier row remains, so every cell is checked before the table is touched.
        QCOMPARE(m_db.scalar(QStringLiteral("select pname from kucuntemp")).toString(), QStringLiteral("earlier"));
    }

    void theMonthlyPrintoutLaysOutItsColumns()
    {
        // The source's column names follow the grid's order, from item name through money.
        report::TableSource source({"pname", "width", "scale", "color", "beforesave", "thisin", "thisout", "thissave",
                                    "price", "money"});
        source.append({"尼龙布", "44''", "1.2MM", "黑", 70.0, 50.0, 20.0, 100.0, 3.25, 325.0});
        // The report is laid out for the period, with a print date one day after it ends.
        const report::Document document =
            report::ReportEngine::layout(stock::MonthlyStockReport::definition(QDate(2024, 3, 1), QDate(2024, 3, 31)),
                                         source, QDate(2024, 4, 1));
        const QStringList texts = document.pages().first().texts();
        // Numbers are formatted by column: quantities have no decimals (70, 100), price has three
        // (3.250) and money has two (325.00).
        for (const char *text : {"临江盈丰达贴合鞋材有限公司", "仓库月报表", "日期：", "从 2024-03-01 到 2024-03-31", "页码：", "规   格", "70", "100",
                                 "3.250", "325.00", "主管：", "制表："})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    }

private:
    // Every stock row gets the same item, specification and width and a quantity of 500; the
    // figures ignore that quantity and use only movements.
    void addStock(const QString &table, const QString &supplier, const QString &colour)
    {
        m_db.connection().run(
            QStringLiteral("insert into %1 (f_name, pname, color, scale, number, b1) values (?, ?, ?, ?, 500, ?)").arg(table),
            {supplier, QStringLiteral("尼龙布"), colour, QStringLiteral("1.2MM"), QStringLiteral("44''")});
    }
    // Receipts carry the width in `b1` and the quantity in `yanshu`, while issues carry it in
    // `width` and `shinumber`. So the two tables are matched to a stock row through different
    // columns.
    void move(const stock::FamilyTables &family, bool receipt, const QString &colour, const QString &moment, double quantity)
    {
        const QString sql = receipt
            ? QStringLiteral("insert into %1 (pname, color, scale, b1, yanshu, date) values (?, ?, ?, ?, ?, ?)").arg(family.inspection)
            : QStringLiteral("insert into %1 (pname, color, scale, width, shinumber, date) values (?, ?, ?, ?, ?, ?)").arg(family.issues);
        m_db.connection().run(sql, {QStringLiteral("尼龙布"), colour, QStringLiteral("1.2MM"), QStringLiteral("44''"),
                                    quantity, moment});
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(MonthlyStockReportTest)
#include "tst_monthlystockreport.moc"
