/*
 * Tests the twelve-month movement charts of the stock windows. `MonthlyMovements` turns a day into
 * the twelve first-of-month dates ending with that day's month. It sums one colour's receipts and
 * issues per month, with the total before the first month as an opening balance, or sums a whole
 * family's movements by month. The shared fixture places movements just before, at the edges of,
 * inside and after the twelve months of `Day`. The window tests then read bar sets and the balance
 * line back out of the `QChart` that a `ChartWindow` shows, and check saving it to a picture or a
 * PDF.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/AppError.h"
#include "reference/ChartWindow.h"
#include "stock/MonthlyMovements.h"
#include "stock/MonthlyStockWindow.h"
#include "stock/StockInquiryWindow.h"

#include <QAbstractButton>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using stock::Family;
using stock::MonthlyMovements;

// `Family` is used as a `QTest` data column, which needs a registered metatype.
Q_DECLARE_METATYPE(stock::Family)

namespace {

// The charts' day: its twelve months run from July 2025 through June 2026.
const QDate Day(2026, 6, 15);

// Every movement shares this item, width and specification, so only colour and moment decide what
// is counted.
const QString Item = QStringLiteral("尼龙布");
const QString Width = QStringLiteral("44''");
const QString Specification = QStringLiteral("1.2MM");

// A receipt or an issue of one colour of the item.
struct Movement {
    bool receipt;
    QString colour;
    // A moment is text holding a date or a date-time; a date-time on the last day of a month still
    // counts in that month.
    QString moment;
    double quantity;
};

// Around the twelve months of Day: before them (the opening balance), on
// their first and last moments, in the last month, and after them; and
// another colour of the same item.
const QVector<Movement> Fixture{
    {true, "黑", "2025-05-20", 100},          {false, "黑", "2025-06-30 23:30:00", 30},
    {true, "黑", "2025-07-01", 50},           {false, "黑", "2025-07-31 20:00:00", 10},
    {true, "黑", "2026-06-15", 40},           {true, "黑", "2026-06-30 23:59:00", 2},
    {true, "黑", "2026-07-01", 999},          {false, "黑", "2026-07-01", 999},
    {true, "白", "2025-09-09", 77},           {false, "白", "2025-09-30", 5},
};

// Pulls one figure per month, in month order, so it compares against the twelve-value vectors
// built by `months`.
QVector<double> received(const QVector<stock::MonthMovement> &months)
{
    QVector<double> values;
    for (const auto &m : months)
        values << m.received;
    return values;
}

QVector<double> issued(const QVector<stock::MonthMovement> &months)
{
    QVector<double> values;
    for (const auto &m : months)
        values << m.issued;
    return values;
}

// Twelve months of zeros with the given months (1 = the first) filled in.
QVector<double> months(std::initializer_list<std::pair<int, double>> filled)
{
    // Month numbers are 1-based, so month 12 fills index 11.
    QVector<double> values(12, 0.0);
    for (const auto &[month, value] : filled)
        values[month - 1] = value;
    return values;
}

QVector<double> barValues(QChart *chart, int set)
{
    // The first series is taken to be the bars; set 0 holds receipts and set 1 holds issues, as
    // the window tests expect.
    const auto *bars = qobject_cast<QBarSeries *>(chart->series().at(0));
    QVector<double> values;
    for (int i = 0; i < bars->barSets().at(set)->count(); ++i)
        values << bars->barSets().at(set)->at(i);
    return values;
}

QVector<double> lineValues(QChart *chart)
{
    QVector<double> values;
    // The second series is taken to be the closing-balance line.
    for (const QPointF &p : qobject_cast<QLineSeries *>(chart->series().at(1))->points())
        values << p.y();
    return values;
}

} // namespace

// The charts of the stock windows: receipts and issues per month over the
// last twelve months, summed by the database from the movement records.
class MovementChartsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from an empty database and no recorded dialog texts.
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
    }

    void theTwelveMonthsEndWithTheDaysMonth_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // The months are first-of-month dates. A day in January reaches back to February of the
        // year before, and the first of December covers its own calendar year.
        QTest::newRow("mid-year") << Day << QDate(2025, 7, 1) << QDate(2026, 6, 1);
        QTest::newRow("in January") << QDate(2026, 1, 31) << QDate(2025, 2, 1) << QDate(2026, 1, 1);
        QTest::newRow("on the first of December") << QDate(2026, 12, 1) << QDate(2026, 1, 1) << QDate(2026, 12, 1);
    }
    void theTwelveMonthsEndWithTheDaysMonth()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const QVector<QDate> months = MonthlyMovements::lastTwelveMonths(day);
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.first(), first);
        QCOMPARE(months.last(), last);
    }

    void families_data()
    {
        // These rows are shared by two tests so that each runs once per family.
        QTest::addColumn<Family>("family");
        QTest::newRow("colour fabric") << Family::ColourFabric;
        QTest::newRow("auxiliary material") << Family::AuxiliaryMaterial;
    }

    // Reusing the family rows runs the item test against both families' tables.
    void anItemsMonthsAndBalance_data() { families_data(); }
    void anItemsMonthsAndBalance()
    {
        QFETCH(Family, family);
        // Black's opening is 100−30=70, counting the issue at 23:30 on the last day before the
        // window. Month 1 receives 50 and issues 10, and month 12 receives 40+2=42. The 999
        // movements after the window and all the white ones are left out.
        addMovements(family, Fixture);
        const stock::ItemMovements item = MonthlyMovements::ofItem(
            m_db.connection(), stock::tablesOf(family), {Item, Width, Specification, QStringLiteral("黑")}, Day);
        QCOMPARE(item.opening, 70.0);
        QCOMPARE(item.months.size(), 12);
        QCOMPARE(item.months.first().month, QDate(2025, 7, 1));
        QCOMPARE(received(item.months), months({{1, 50}, {12, 42}}));
        QCOMPARE(issued(item.months), months({{1, 10}}));
        // Closing balances accumulate from the opening: 70+50−10=110 through month 11, then
        // 110+42=152.
        QCOMPARE(item.closingBalances(), QVector<double>({110, 110, 110, 110, 110, 110, 110, 110, 110, 110, 110, 152}));
    }

    void anItemWithoutMovementHasZeros()
    {
        addMovements(Family::ColourFabric, Fixture);
        const stock::ItemMovements item = MonthlyMovements::ofItem(
            m_db.connection(), stock::tablesOf(Family::ColourFabric), {Item, Width, Specification, QStringLiteral("红")}, Day);
        QCOMPARE(item.opening, 0.0);
        QCOMPARE(item.closingBalances(), QVector<double>(12, 0.0));
    }

    void theFamilysMonths_data() { families_data(); }
    void theFamilysMonths()
    {
        QFETCH(Family, family);
        addMovements(family, Fixture);
        // The other family's movements stay with it.
        addMovements(family == Family::ColourFabric ? Family::AuxiliaryMaterial : Family::ColourFabric,
                     {{true, "黑", "2025-08-08", 500}, {false, "黑", "2025-08-09", 400}});
        // `ofFamily` sums every colour, so white's 77 and 5 appear in month 3, and it returns no
        // opening.
        const auto months = MonthlyMovements::ofFamily(m_db.connection(), stock::tablesOf(family), Day);
        QCOMPARE(received(months), ::months({{1, 50}, {3, 77}, {12, 42}}));
        QCOMPARE(issued(months), ::months({{1, 10}, {3, 5}}));
    }

    // The window's chart of the current stock row: this month is the last bar.
    void theStockInquiryChartsTheCurrentRow()
    {
        const QDate today = QDate::currentDate();
        m_db.connection().run(QStringLiteral("insert into yousekucun (pname, color, scale, b1, number) values (?, ?, ?, ?, 35)"),
                              {Item, QStringLiteral("黑"), Specification, Width});
        // The receipt two years back only forms an opening of 20. Today's 40 in and 25 out put the
        // last balance at 20+40−25=35.
        addMovements(Family::ColourFabric, {{true, "黑", today.addYears(-2).toString(Qt::ISODate), 20},
                                            {true, "黑", today.toString(Qt::ISODate), 40},
                                            {false, "黑", today.toString(Qt::ISODate), 25}});
        stock::StockInquiryWindow window(m_db.connection());
        window.show();
        // With no category or row chosen, the chart button only shows the prompt.
        window.button(QStringLiteral("SpeedButton7"))->click();
        QCOMPARE(m_dialogs.texts(), QStringList{"请先选择类别并在表格中选中一行库存，再看它的进出图表！"});
        // `RadioButton1` lists the colour-fabric stock, and its first row is the one inserted
        // above.
        window.findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->click();
        window.grid()->setCurrentIndex(window.grid()->model()->index(0, 0));
        window.button(QStringLiteral("SpeedButton7"))->click();
        auto *chartWindow = window.findChild<reference::ChartWindow *>();
        QVERIFY(chartWindow);
        QVERIFY(chartWindow->isWindow());
        QCOMPARE(barValues(chartWindow->chart(), 0), months({{12, 40}}));
        QCOMPARE(barValues(chartWindow->chart(), 1), months({{12, 25}}));
        QCOMPARE(lineValues(chartWindow->chart()), QVector<double>({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 35}));
        // The last axis category is the current month's number followed by 月, and the title ends
        // with the current year and month.
        auto *axis = qobject_cast<QBarCategoryAxis *>(chartWindow->chart()->axes(Qt::Horizontal).at(0));
        QCOMPARE(axis->categories().last(), QStringLiteral("%1月").arg(today.month()));
        QVERIFY(axis->titleText().endsWith(QStringLiteral("至%1年%2月）").arg(today.year()).arg(today.month())));
    }

    void theMonthlyReportChartsTheChosenFamily()
    {
        const QDate today = QDate::currentDate();
        // The receipt today lands in month 12, and the issue eleven months back lands in month 1,
        // the first of the twelve.
        addMovements(Family::AuxiliaryMaterial, {{true, "黑", today.toString(Qt::ISODate), 40},
                                                 {false, "白", today.addMonths(-11).toString(Qt::ISODate), 6}});
        stock::MonthlyStockWindow window(m_db.connection());
        window.show();
        // Without a family the chart button shows the prompt and opens no chart window.
        window.button(QStringLiteral("chartButton"))->click();
        QCOMPARE(m_dialogs.texts(), QStringList{"请先点选查找类别!"});
        QVERIFY(!window.findChild<reference::ChartWindow *>());
        // `RadioButton2` chooses the auxiliary-material family, as the window title confirms.
        window.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->click();
        window.button(QStringLiteral("chartButton"))->click();
        auto *chartWindow = window.findChild<reference::ChartWindow *>();
        QVERIFY(chartWindow);
        QCOMPARE(chartWindow->windowTitle(), QStringLiteral("副料近十二个月进出"));
        QCOMPARE(barValues(chartWindow->chart(), 0), months({{12, 40}}));
        QCOMPARE(barValues(chartWindow->chart(), 1), months({{1, 6}}));
    }

    void aChartIsSavedAsPictureOrPdf()
    {
        // The database is empty here, so the chart is saved with all-zero data.
        stock::MonthlyStockWindow window(m_db.connection());
        window.show();
        window.findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->click();
        window.button(QStringLiteral("chartButton"))->click();
        auto *chartWindow = window.findChild<reference::ChartWindow *>();
        QTemporaryDir folder;
        chartWindow->savePicture(folder.filePath(QStringLiteral("chart.png")));
        // The picture is rendered at the chart view's size.
        QCOMPARE(QImage(folder.filePath(QStringLiteral("chart.png"))).size(), chartWindow->findChild<QChartView *>()->size());
        chartWindow->savePdf(folder.filePath(QStringLiteral("chart.pdf")));
        QFile pdf(folder.filePath(QStringLiteral("chart.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with the "%PDF" header.
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        // The folder does not exist, so both saves must fail, and each reports the failure as an
        // `AppError`.
        const QString unwritable = folder.filePath(QStringLiteral("no-such-folder/chart"));
        QVERIFY_THROWS_EXCEPTION(AppError, chartWindow->savePicture(unwritable + QStringLiteral(".png")));
        QVERIFY_THROWS_EXCEPTION(AppError, chartWindow->savePdf(unwritable + QStringLiteral(".pdf")));
    }

private:
    void addMovements(Family family, const QVector<Movement> &movements)
    {
        // The columns are the same as in the report test's `move`: receipts put the width in `b1`,
        // and issues put it in `width`.
        const stock::FamilyTables &tables = stock::tablesOf(family);
        for (const Movement &m : movements) {
            const QString sql = m.receipt
                ? QStringLiteral("insert into %1 (pname, color, scale, b1, yanshu, date) values (?, ?, ?, ?, ?, ?)").arg(tables.inspection)
                : QStringLiteral("insert into %1 (pname, color, scale, width, shinumber, date) values (?, ?, ?, ?, ?, ?)").arg(tables.issues);
            m_db.connection().run(sql, {Item, m.colour, Specification, Width, m.quantity, m.moment});
        }
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(MovementChartsTest)
#include "tst_movementcharts.moc"
