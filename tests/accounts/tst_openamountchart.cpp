/*
 * Tests SettlementBook::largestOpen and the chart that each settlement window opens. Each test
 * inserts rows straight into the book's table with amount due, amount paid and state. It then
 * compares either the ranked open amounts the query returns or the bars and categories the chart
 * window draws. An equality operator and toString for OpenAmount let QCOMPARE compare vectors of
 * them and print them on failure. Every test starts from a reset database and cleared scripted
 * dialogs.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "accounts/PayablesWindow.h"
#include "accounts/ReceivablesWindow.h"
#include "reference/ChartWindow.h"

#include <QAbstractButton>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QtTest>

using accounts::OpenAmount;
using accounts::SettlementBook;

namespace accounts {

// Declared in namespace accounts so argument-dependent lookup finds it when QCOMPARE compares
// QVector<OpenAmount>; amounts are compared as exact doubles.
bool operator==(const OpenAmount &a, const OpenAmount &b)
{
    return a.partner == b.partner && a.amount == b.amount;
}

// QTest calls this to print values when a comparison fails; QTest::toString gives a newly
// allocated C string that the test library frees.
char *toString(const OpenAmount &a)
{
    return QTest::toString(QStringLiteral("%1 %2").arg(a.partner).arg(a.amount));
}

} // namespace accounts

namespace {

// One settlement: partner, amount due, amount paid (null: none typed), settled or not.
struct Settlement {
    QString partner;
    // An invalid QVariant in due or paid means nothing was typed; add() stores it as a typed null
    // double.
    QVariant due;
    QVariant paid;
    bool settled;
};

// Any name other than "receivables" selects the payables book.
const SettlementBook *bookNamed(const QString &name)
{
    return name == QLatin1String("receivables") ? &SettlementBook::receivables() : &SettlementBook::payables();
}

} // namespace

// QTest::addColumn needs these types registered as metatypes to carry them in data rows.
Q_DECLARE_METATYPE(Settlement)
Q_DECLARE_METATYPE(OpenAmount)

// The chart of the settlement registers: the partners with the largest open
// amounts, summed and ranked by the database.
class OpenAmountChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
    }

    void largestOpen_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QVector<Settlement>>("settlements");
        QTest::addColumn<QVector<OpenAmount>>("expected");
        // The same rows cover every case: 华丰 has 1000-200 plus 500 with no payment and a settled
        // 9000; 裕元 is fully paid, 丰泰 overpaid and 东洋 has no amount due.
        const QVector<Settlement> mixed{
            {"华丰", 1000, 200, false}, {"华丰", 500, QVariant(), false}, {"华丰", 9000, 0, true},
            {"宝成", 2000, 0, false},   {"裕元", 300, 300, false},       {"丰泰", 100, 400, false},
            {"东洋", QVariant(), 50, false},
        };
        // Open amounts are what is due less what is paid, over open settlements only;
        // nothing open, or overpaid, leaves a partner out.
        const QVector<OpenAmount> ranked{{"宝成", 2000}, {"华丰", 1300}};
        // Worked through: 华丰 is 800 + 500 = 1300, since the null payment counts as nothing and the
        // settled 9000 is skipped; 宝成 is 2000; 裕元 (0), 丰泰 (-300) and 东洋 drop out; the list runs
        // from largest to smallest.
        QTest::newRow("receivables") << "receivables" << mixed << ranked;
        QTest::newRow("payables") << "payables" << mixed << ranked;
        // An empty register gives an empty list rather than an error.
        QTest::newRow("empty register") << "receivables" << QVector<Settlement>{} << QVector<OpenAmount>{};
    }
    void largestOpen()
    {
        QFETCH(QString, book);
        QFETCH(QVector<Settlement>, settlements);
        QFETCH(QVector<OpenAmount>, expected);
        add(*bookNamed(book), settlements);
        QCOMPARE(bookNamed(book)->largestOpen(m_db.connection(), 20), expected);
    }

    void onlyTheLargestCount()
    {
        QVector<Settlement> settlements;
        // Partners 客户01 to 客户25 are zero-padded to two digits, with open amounts p*10 running from
        // 10 to 250.
        for (int p = 1; p <= 25; ++p)
            settlements.append({QStringLiteral("客户%1").arg(p, 2, 10, QLatin1Char('0')), p * 10, 0, false});
        add(SettlementBook::receivables(), settlements);
        const QVector<OpenAmount> largest = SettlementBook::receivables().largestOpen(m_db.connection(), 20);
        // With 25 open partners and a limit of 20, the five smallest (10 to 50) drop out, so the
        // list runs from 250 down to 60.
        QCOMPARE(largest.size(), 20);
        QCOMPARE(largest.first(), (OpenAmount{"客户25", 250}));
        QCOMPARE(largest.last(), (OpenAmount{"客户06", 60}));
    }

    // The window's chart lists the largest at the top: a horizontal bar
    // chart draws its categories from the bottom up.
    void theWindowsChartRanksThePartners_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("title");
        QTest::newRow("receivables") << "receivables" << "未收款最多的二十个客户";
        QTest::newRow("payables") << "payables" << "未付款最多的二十个厂商";
    }
    void theWindowsChartRanksThePartners()
    {
        QFETCH(QString, book);
        QFETCH(QString, title);
        // The open amounts are 800, 2000 and 50.
        add(*bookNamed(book), {{"华丰", 1000, 200, false}, {"宝成", 2000, 0, false}, {"裕元", 50, 0, false}});
        std::unique_ptr<accounts::SettlementWindow> window;
        if (book == QLatin1String("receivables"))
            window = std::make_unique<accounts::ReceivablesWindow>(m_db.connection());
        else
            window = std::make_unique<accounts::PayablesWindow>(m_db.connection());
        window->show();
        // Clicking chartButton creates the ChartWindow as a child of the settlement window, which
        // is why findChild can reach it.
        window->findChild<QAbstractButton *>(QStringLiteral("chartButton"))->click();
        auto *chartWindow = window->findChild<reference::ChartWindow *>();
        QVERIFY(chartWindow);
        QCOMPARE(chartWindow->windowTitle(), title);
        const auto *series = qobject_cast<QHorizontalBarSeries *>(chartWindow->chart()->series().at(0));
        QBarSet *set = series->barSets().at(0);
        // Bar 0 is drawn at the bottom, so the values ascend as 50, 800 (1000 less 200) and 2000,
        // putting 宝成 at the top.
        QCOMPARE(QVector<double>({set->at(0), set->at(1), set->at(2)}), QVector<double>({50, 800, 2000}));
        auto *partners = qobject_cast<QBarCategoryAxis *>(chartWindow->chart()->axes(Qt::Vertical).at(0));
        QCOMPARE(partners->categories(), QStringList({"裕元", "华丰", "宝成"}));
    }

private:
    // Table and partner column come from the book, so one helper fills either register; the date
    // is fixed and the state is the book's own settled or open text.
    void add(const SettlementBook &book, const QVector<Settlement> &settlements)
    {
        for (const Settlement &s : settlements)
            m_db.connection().run(QStringLiteral("insert into %1 (%2, date, yingshou, shishou, state) values (?, ?, ?, ?, ?)")
                                      .arg(book.table, book.partner),
                                  {s.partner, QStringLiteral("2026-03-01"), s.due.isValid() ? s.due : QVariant(QMetaType::fromType<double>()),
                                   s.paid.isValid() ? s.paid : QVariant(QMetaType::fromType<double>()),
                                   s.settled ? book.settled : book.open});
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(OpenAmountChartTest)
#include "tst_openamountchart.moc"
