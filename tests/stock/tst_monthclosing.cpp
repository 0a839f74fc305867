/*
 * Tests month closing of stock. Closing a month keeps end-of-month balances in yuejiecun, and the
 * monthly report must give the same figures from those balances as from the whole history. Every
 * document that moves stock is refused in a closed month, and the closing window drives close and
 * reopen through confirmations. Helpers build a reproducible two-year history, close months in
 * turn, snapshot the movement and stock tables as text, and build rows in the column order the
 * data sets append. One test runs a closing and a posting on two connections at once to show that
 * one is counted or refused by the other.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/ClosedMonths.h"
#include "db/TableDataSet.h"
#include "db/TextForms.h"
#include "production/StockIssue.h"
#include "stock/GreigeStock.h"
#include "stock/MonthClosingWindow.h"
#include "stock/MonthlyStockFigures.h"
#include "stock/StockLedger.h"
#include "stock/StockMonthClosing.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <random>
#include <thread>

using namespace std::chrono_literals;
using stock::Family;
using stock::StockMonthClosing;

namespace {

// Passed to close as the current date, so a month not yet over by 2026-12-13, such as 2026-12, is
// refused.
const QDate Today(2026, 12, 13);
const QString Closed = QStringLiteral("2024-01");
// The message that every write to a document of the closed month 2024-01 must raise.
const QString Refusal = QStringLiteral("2024-01 已结帐，不能新增、修改或删除该月的单据");

struct Item {
    QString pname;
    QString color;
};

// Five items: two materials in two colours each plus one more, all sharing one width and one
// specification.
const QVector<Item> Items{{"尼龙布", "黑"}, {"尼龙布", "白"}, {"网布", "黑"}, {"网布", "红"}, {"海绵", "灰"}};
const QString Width = QStringLiteral("44''");
const QString Scale = QStringLiteral("1.2MM");

// Receipts go to the family's inspection table, where the width is b1 and the quantity yanshu.
// Issues go to its issues table, with width and shinumber.
void insertMovement(db::Connection &connection, const stock::FamilyTables &family, bool receipt, const Item &item,
                    const QString &date, double quantity)
{
    const QString sql = receipt ? QStringLiteral("insert into %1 (pname, b1, scale, color, yanshu, date) values (?, ?, ?, ?, ?, ?)")
                                      .arg(family.inspection)
                                : QStringLiteral("insert into %1 (pname, width, scale, color, shinumber, date) values (?, ?, ?, ?, ?, ?)")
                                      .arg(family.issues);
    connection.run(sql, {item.pname, Width, Scale, item.color, quantity, date});
}

void insertStockRow(db::Connection &connection, const QString &table, const Item &item, const QString &supplier)
{
    // The new stock row starts at zero pieces and zero quantity.
    connection.run(QStringLiteral("insert into %1 (f_name, pname, color, scale, b1, jian, number) values (?, ?, ?, ?, ?, 0, 0)")
                       .arg(table),
                   {supplier, item.pname, item.color, Scale, Width});
}

// Two years of receipts and issues of both families, the same on every run:
// a quarter of them dated on a month's first or last day, some at a time of
// day, quantities with two decimals. Every item has a stock row, one
// auxiliary item two (two suppliers), and one stock row has no movement.
void fillHistory(db::Connection &connection)
{
    // A fixed seed gives the same history on every run. Changing the order of the random() calls
    // below changes every date and quantity.
    std::mt19937 random(20241231);
    const QDate first(2023, 1, 1);
    // 2023 has 365 days and 2024 has 366, so days is 730 + 1 = 731 and every day of both years can
    // be drawn.
    const int days = int(first.daysTo(QDate(2024, 12, 31))) + 1;
    connection.transaction([&] {
        for (Family f : stock::Families) {
            const stock::FamilyTables &family = stock::tablesOf(f);
            for (const Item &item : Items)
                insertStockRow(connection, family.stock, item, QStringLiteral("甲厂"));
            // 帆布 蓝 gets a stock row but is never drawn as a movement item, so it is the stock row
            // without movement.
            insertStockRow(connection, family.stock, {"帆布", "蓝"}, QStringLiteral("甲厂"));
            // Each family's history opens with a 500 receipt of Items[0] on its first day.
            insertMovement(connection, family, true, Items[0], QStringLiteral("2023-01-01"), 500);
            for (int m = 0; m < 75; ++m) {
                QDate day = first.addDays(int(random() % days));
                // One draw in eight moves the day to the month's first day and one in eight to its
                // last, which is the quarter on month boundaries.
                switch (random() % 8) {
                case 0: day = QDate(day.year(), day.month(), 1); break;
                case 1: day = QDate(day.year(), day.month(), day.daysInMonth()); break;
                default: break;
                }
                // One draw in five appends 16:30:00, so a dated entry must still count in its
                // month when a time is attached.
                const QString date = db::shortDate(day) + (random() % 5 == 0 ? QStringLiteral(" 16:30:00") : QString());
                // Quantities run from 0 to 999.99 in hundredths; for example, a draw of 12345
                // gives 123.45.
                const double quantity = double(random() % 100000) / 100;
                // Even values of m are receipts and odd ones are issues: 38 and 37 per family.
                insertMovement(connection, family, m % 2 == 0, Items[int(random() % Items.size())], date, quantity);
            }
        }
        // A second supplier's stock row for 网布 黑 exists only in the auxiliary family.
        insertStockRow(connection, stock::tablesOf(Family::AuxiliaryMaterial).stock, Items[2], QStringLiteral("乙厂"));
    });
}

// The report of both families as the grid shows its figures, one text a row.
QStringList reportRows(db::Connection &connection, const QDate &from, const QDate &to)
{
    QStringList rows;
    for (Family f : stock::Families)
        for (const stock::MonthlyStockRow &r : stock::MonthlyStockFigures::compute(connection, stock::tablesOf(f), from, to))
            rows << QStringList{r.pname, r.width, r.scale, r.color, db::plainNumber(r.opening), db::plainNumber(r.received),
                                db::plainNumber(r.issued), db::plainNumber(r.closing)}
                        .join(QLatin1Char('|'));
    return rows;
}

void closeThrough(db::Connection &connection, const QString &last)
{
    StockMonthClosing closing(connection);
    // Months are yyyy-MM strings, so comparing them as text follows the calendar. With the filled
    // history this closes 2023-01 onward one month at a time, e.g. 18 months up to 2024-06.
    while (closing.nextMonth() <= last)
        closing.close(closing.nextMonth(), QStringLiteral("张三"), Today);
}

// Every table that documents move, as counts and sums: what a refused write must leave as it was.
QString stockState(TestDatabase &db)
{
    QStringList state;
    // Sums catch a changed quantity, the min and max of date catch a re-dating, and
    // max(chouresult) catches an edit typed into the grid that touches neither.
    for (const char *sql : {"select count(*), sum(yanshu), min(date), max(date), max(chouresult) from youseyan", "select count(*), sum(yanshu) from fuliaoyan",
                            "select count(*), sum(shinumber), min(date), max(date) from linliaoshen",
                            "select count(*), sum(shinumber) from linliaoshenfu", "select count(*), sum(number) from peijin",
                            "select count(*), sum(number) from peichu", "select sum(number) from yousekucun",
                            "select sum(number) from fuliaokucun", "select sum(number) from peicun"}) {
        QSqlQuery q = db.connection().run(QString::fromLatin1(sql));
        q.next();
        for (int c = 0; c < q.record().count(); ++c)
            state << db::displayText(q.value(c));
    }
    // One space-separated line, compared before and after a write.
    return state.join(QLatin1Char(' '));
}

// One colour-fabric inspection of Items[0] from PO1: 1 piece and the given quantity, default 10,
// on the given date, in the order the data set appends values.
QVector<QVariant> inspection(const QString &date, const QString &quantity = QStringLiteral("10"))
{
    return {QStringLiteral("PO1"), QStringLiteral("甲厂"), Items[0].pname, Items[0].color, Scale, QStringLiteral("1"),
            quantity, QString(), QString(), date, Width, QStringLiteral("KG")};
}

// A requisition line for Items[0]. The issued amount fills two quantity columns, default 3.
QVector<QVariant> requisitionLine(const QString &date, const QString &issued = QStringLiteral("3"))
{
    return {QStringLiteral("LL0001"), QStringLiteral("贴合部"), QStringLiteral("有色材料"), date, QStringLiteral("华丰"),
            QStringLiteral("A01"), Items[0].pname, Width, Scale, Items[0].color, QStringLiteral("KG"), issued, issued,
            QStringLiteral("张三"), QString()};
}

// A greige issue of 4 on the given date, as a row of peichu.
QVector<QVariant> greigeIssue(const QString &date)
{
    return {QStringLiteral("胚布"), QStringLiteral("40S"), QStringLiteral("甲厂"), QStringLiteral("4"), date};
}

// A greige movement of 6, as GreigeStock's receive and issue take it.
stock::GreigeMovement greigeMovement(const QDate &date)
{
    return {QStringLiteral("胚布"), QStringLiteral("40S"), QStringLiteral("6"), date, QStringLiteral("甲厂")};
}

// The row of the table dated that day, as a window would have read it.
db::LoadedRow rowDated(db::TableDataSet &rows, const QDate &date)
{
    // reopen reloads the set, so the row found and the LoadedRow handed back reflect the table as
    // it is now.
    rows.reopen();
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, QStringLiteral("date")).toDateTime().date() == date)
            return rows.loaded(r);
    // A missing row throws an AppError whose message is not the refusal, so a write that needs the
    // row fails its comparison instead of passing.
    throw AppError(QStringLiteral("no row dated %1").arg(date.toString()));
}

QVector<QVariant> withValue(db::TableDataSet &rows, const db::LoadedRow &row, const QString &column, const QVariant &value)
{
    // Copies the loaded values and replaces the one column found by name, leaving the rest as
    // loaded.
    QVector<QVariant> values = rows.values(row);
    values[rows.table().columnIndex(column)] = value;
    return values;
}

} // namespace

// Month closing: the balances kept at each closed month's end give the
// monthly report the figures of the whole history, every document that moves
// stock stays as it is in a closed month, and a closing running beside a
// posting either counts the posting or refuses it.
class MonthClosingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
    }

    void reportFromKeptBalancesEqualsTheWholeHistory_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // The start dates fall before, on and inside the months closed below (2023-01 to 2024-06)
        // and after them. The last row has its start after its end.
        QTest::newRow("before the first closed month") << QDate(2022, 11, 15) << QDate(2023, 3, 31);
        QTest::newRow("on the first closed month's first day") << QDate(2023, 1, 1) << QDate(2023, 1, 31);
        QTest::newRow("inside a closed month") << QDate(2023, 5, 10) << QDate(2023, 6, 20);
        QTest::newRow("on a closed month's first day") << QDate(2023, 7, 1) << QDate(2023, 7, 31);
        QTest::newRow("on a closed month's last day") << QDate(2023, 8, 31) << QDate(2023, 9, 30);
        QTest::newRow("on the last closed month's last day") << QDate(2024, 6, 30) << QDate(2024, 7, 15);
        QTest::newRow("the day after the last closed month") << QDate(2024, 7, 1) << QDate(2024, 7, 31);
        QTest::newRow("across closed and open months") << QDate(2024, 3, 15) << QDate(2024, 9, 15);
        QTest::newRow("months after the closed ones") << QDate(2024, 11, 1) << QDate(2024, 12, 31);
        QTest::newRow("a start after the end") << QDate(2024, 8, 1) << QDate(2024, 7, 1);
    }
    void reportFromKeptBalancesEqualsTheWholeHistory()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        fillHistory(m_db.connection());
        // The report is taken over the whole history before any closing and again after it, and
        // the two must match row for row.
        const QStringList wholeHistory = reportRows(m_db.connection(), from, to);
        closeThrough(m_db.connection(), QStringLiteral("2024-06"));
        // 2023-01 through 2024-06 is 18 months.
        QCOMPARE(StockMonthClosing(m_db.connection()).closedMonths().size(), 18);
        QCOMPARE(reportRows(m_db.connection(), from, to), wholeHistory);
    }

    void theNextMonthFollowsTheLatestClosedOne()
    {
        StockMonthClosing closing(m_db.connection());
        // With no movement at all there is no month to close.
        QCOMPARE(closing.nextMonth(), QString());
        insertMovement(m_db.connection(), stock::tablesOf(Family::AuxiliaryMaterial), false, Items[1], "2024-03-31 16:30:00", 1);
        m_db.connection().run(QStringLiteral("insert into peijin (pname, scale, number, date) values ('胚布', '40S', 1, '2024-05-02')"));
        // The earliest movement, an issue at 2024-03-31 16:30, sets the first month to close; the
        // greige receipt in May does not.
        QCOMPARE(closing.nextMonth(), QStringLiteral("2024-03"));
        closing.close(QStringLiteral("2024-03"), QStringLiteral("张三"), Today);
        // April has no movement yet is still the next month, so months are closed one after
        // another without gaps.
        QCOMPARE(closing.nextMonth(), QStringLiteral("2024-04"));
        closing.close(QStringLiteral("2024-04"), QStringLiteral("李四"), Today);
        QCOMPARE(closing.nextMonth(), QStringLiteral("2024-05"));
        const QVector<stock::ClosedMonth> months = closing.closedMonths();
        QCOMPARE(months.size(), 2);
        QCOMPARE(months[1].month, QStringLiteral("2024-04"));
        QCOMPARE(months[1].closedBy, QStringLiteral("李四"));
        // closedAt comes from the clock, not from the Today passed in, so it must be within a
        // minute of now.
        QVERIFY(qAbs(months[1].closedAt.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void closingRefusesAMonthOutOfTurn_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed already") << "2024-03" << "2024-03 已由其他工作站结帐，或者不是下一个要结帐的月份，没有结帐";
        QTest::newRow("a later month") << "2024-05" << "2024-05 已由其他工作站结帐，或者不是下一个要结帐的月份，没有结帐";
        // 2026-12 is also not the next month, yet the refusal reports that it is not over by
        // Today.
        QTest::newRow("not over yet") << "2026-12" << "2026-12 还没有过完，不能结帐";
    }
    void closingRefusesAMonthOutOfTurn()
    {
        QFETCH(QString, month);
        QFETCH(QString, message);
        insertMovement(m_db.connection(), stock::tablesOf(Family::ColourFabric), true, Items[0], "2024-03-05", 1);
        // 2024-03 is closed first, so the next month is 2024-04.
        StockMonthClosing(m_db.connection()).close(QStringLiteral("2024-03"), QString(), Today);
        const QVariant kept = m_db.scalar(QStringLiteral("select count(*) from yuejiecun"));
        try {
            StockMonthClosing(m_db.connection()).close(month, QString(), Today);
            QFAIL("the month was closed");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(db::ClosedMonths::latest(m_db.connection()), QStringLiteral("2024-03"));
        // A refused close leaves both the latest closed month and the count of kept balances as
        // they were.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yuejiecun")), kept);
    }

    void reopeningDropsTheLatestMonthOnly()
    {
        insertMovement(m_db.connection(), stock::tablesOf(Family::ColourFabric), true, Items[0], "2024-03-05", 1);
        closeThrough(m_db.connection(), QStringLiteral("2024-04"));
        StockMonthClosing closing(m_db.connection());
        // Reopening 2024-03 is refused because 2024-04 was closed after it.
        QVERIFY_THROWS_EXCEPTION(AppError, closing.reopen(QStringLiteral("2024-03"), {}));
        bool recorded = false;
        // The callback runs only when the reopening goes through.
        closing.reopen(QStringLiteral("2024-04"), [&] { recorded = true; });
        QVERIFY(recorded);
        QCOMPARE(db::ClosedMonths::latest(m_db.connection()), QStringLiteral("2024-03"));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from yuejiecun where yuefen = '2024-04'")).toInt(), 0);
        // March's single receipt of 1 remains its kept balance.
        QCOMPARE(m_db.scalar(QStringLiteral("select jieyu from yuejiecun where yuefen = '2024-03'")).toDouble(), 1.0);
    }

    // Each document that moves stock, written as its window writes it, dated
    // in the closed month 2024-01 or re-dated into it.
    void aDocumentOfAClosedMonthIsRefused_data()
    {
        QTest::addColumn<QString>("write");
        // Each name must match a key of the writes table below.
        for (const char *name : {"inspection added", "inspection changed", "inspection deleted",
                                 "inspection re-dated into the month", "inspection re-dated out of the month",
                                 "inspection typed into the grid", "auxiliary inspection added",
                                 "receipt written to stock", "requisition approved", "requisition changed",
                                 "requisition deleted", "requisition re-dated into the month",
                                 "auxiliary requisition approved", "greige receipt added",
                                 "greige receipt written to stock", "greige issue", "greige issue deleted"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void aDocumentOfAClosedMonthIsRefused()
    {
        QFETCH(QString, write);
        db::Connection &c = m_db.connection();
        // Stock rows for both families and 100 of greige stock exist, so the stock writes have a
        // row to change.
        insertStockRow(c, QStringLiteral("yousekucun"), Items[0], QStringLiteral("甲厂"));
        insertStockRow(c, QStringLiteral("fuliaokucun"), Items[0], QStringLiteral("甲厂"));
        c.run(QStringLiteral("insert into peicun (pname, scale, number) values ('胚布', '40S', 100)"));
        db::TableDataSet inspections(c, QStringLiteral("youseyan"));
        db::TableDataSet lines(c, QStringLiteral("linliaoshen"));
        db::TableDataSet greigeIssues(c, QStringLiteral("peichu"));
        for (db::TableDataSet *rows : {&inspections, &lines, &greigeIssues})
            rows->open();
        // Each table gets a January row and a February row before 2024-01 is closed. That gives a
        // January row to change or delete and a February row to re-date into January.
        inspections.append(inspection(QStringLiteral("2024-01-10")));
        inspections.append(inspection(QStringLiteral("2024-02-10")));
        lines.append(requisitionLine(QStringLiteral("2024-01-12")));
        lines.append(requisitionLine(QStringLiteral("2024-02-12")));
        greigeIssues.append(greigeIssue(QStringLiteral("2024-01-09")));
        StockMonthClosing(c).close(Closed, QStringLiteral("张三"), Today);

        // The date given to the ledger and greige-stock writes.
        const QDate inMonth(2024, 1, 20);
        const QHash<QString, std::function<void()>> writes{
            {"inspection added", [&] { inspections.append(inspection(QStringLiteral("2024-01-20"))); }},
            {"inspection changed", [&] {
                 const db::LoadedRow row = rowDated(inspections, QDate(2024, 1, 10));
                 inspections.update(row, withValue(inspections, row, QStringLiteral("yanshu"), 12));
             }},
            {"inspection deleted", [&] { inspections.remove(rowDated(inspections, QDate(2024, 1, 10))); }},
            {"inspection re-dated into the month", [&] {
                 const db::LoadedRow row = rowDated(inspections, QDate(2024, 2, 10));
                 inspections.update(row, withValue(inspections, row, QStringLiteral("date"), QStringLiteral("2024-01-31")));
             }},
            {"inspection re-dated out of the month", [&] {
                 // Moving a January row out to February is refused as well, since the January
                 // document changes.
                 const db::LoadedRow row = rowDated(inspections, QDate(2024, 1, 10));
                 inspections.update(row, withValue(inspections, row, QStringLiteral("date"), QStringLiteral("2024-02-01")));
             }},
            {"inspection typed into the grid", [&] {
                 const db::LoadedRow row = rowDated(inspections, QDate(2024, 1, 10));
                 // This edit touches only chouresult, which stockState catches through
                 // max(chouresult).
                 inspections.write(inspections.indexOf(row), {{QStringLiteral("chouresult"), QStringLiteral("合格")}});
             }},
            {"auxiliary inspection added", [&] {
                 db::TableDataSet auxiliary(c, QStringLiteral("fuliaoyan"));
                 auxiliary.open();
                 auxiliary.append(inspection(QStringLiteral("2024-01-20")));
             }},
            {"receipt written to stock", [&] {
                 stock::StockLedger(c).intake(Family::ColourFabric,
                                              {QStringLiteral("甲厂"), Items[0].pname, Items[0].color, Scale, Width,
                                               QStringLiteral("KG"), QStringLiteral("1"), QStringLiteral("10"), inMonth});
             }},
            {"requisition approved", [&] {
                 production::StockIssue(c, stock::tablesOf(Family::ColourFabric))
                     .approve(lines, requisitionLine(QStringLiteral("2024-01-20")));
             }},
            {"requisition changed", [&] {
                 const db::LoadedRow row = rowDated(lines, QDate(2024, 1, 12));
                 lines.update(row, withValue(lines, row, QStringLiteral("shinumber"), 5));
             }},
            {"requisition deleted", [&] { lines.remove(rowDated(lines, QDate(2024, 1, 12))); }},
            {"requisition re-dated into the month", [&] {
                 const db::LoadedRow row = rowDated(lines, QDate(2024, 2, 12));
                 lines.update(row, withValue(lines, row, QStringLiteral("date"), QStringLiteral("2024-01-31 09:00:00")));
             }},
            {"auxiliary requisition approved", [&] {
                 db::TableDataSet auxiliary(c, QStringLiteral("linliaoshenfu"));
                 auxiliary.open();
                 production::StockIssue(c, stock::tablesOf(Family::AuxiliaryMaterial))
                     .approve(auxiliary, requisitionLine(QStringLiteral("2024-01-20")));
             }},
            {"greige receipt added", [&] {
                 db::TableDataSet receipts(c, QStringLiteral("peijin"));
                 receipts.open();
                 receipts.append({QStringLiteral("胚布"), QStringLiteral("40S"), QStringLiteral("6"), QStringLiteral("2024-01-20")});
             }},
            {"greige receipt written to stock", [&] { stock::GreigeStock(c).receive(greigeMovement(inMonth)); }},
            {"greige issue", [&] { stock::GreigeStock(c).issue(greigeMovement(inMonth)); }},
            {"greige issue deleted", [&] { greigeIssues.remove(rowDated(greigeIssues, QDate(2024, 1, 9))); }},
        };

        // Each write must raise the refusal and leave every counted figure unchanged.
        const QString before = stockState(m_db);
        try {
            writes[write]();
            QFAIL("the write was stored");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), Refusal);
        }
        QCOMPARE(stockState(m_db), before);

        // After 2024-01 is reopened the same write goes through and changes the state. That shows
        // the refusal came from the closing and that the snapshot sees the write.
        StockMonthClosing(c).reopen(Closed, {});
        writes[write]();
        QVERIFY(stockState(m_db) != before);
    }

    // The closing waits for a posting that holds the stock lock and counts
    // it; a posting that waits for a closing is refused once the month is closed.
    void aPostingBesideAClosingIsCountedOrRefused_data()
    {
        QTest::addColumn<bool>("postingFirst");
        QTest::newRow("posting first") << true;
        QTest::newRow("closing first") << false;
    }
    void aPostingBesideAClosingIsCountedOrRefused()
    {
        QFETCH(bool, postingFirst);
        db::Connection &c = m_db.connection();
        // Before the race the month holds one receipt of 100, so the kept balance is 100 without
        // the posting and 107 with its 7.
        insertMovement(c, stock::tablesOf(Family::ColourFabric), true, Items[0], "2024-01-05", 100);
        const std::function<void(db::Connection &)> post = [](db::Connection &connection) {
            db::TableDataSet inspections(connection, QStringLiteral("youseyan"));
            inspections.open();
            inspections.append(inspection(QStringLiteral("2024-01-31"), QStringLiteral("7")));
        };
        const std::function<void(db::Connection &)> closeMonth = [](db::Connection &connection) {
            StockMonthClosing(connection).close(Closed, QStringLiteral("张三"), Today);
        };
        QString otherError;
        std::thread other;
        // If the transaction throws before the join below, this joins the thread, because
        // destroying a joinable std::thread calls std::terminate.
        const auto joinOther = qScopeGuard([&] {
            if (other.joinable())
                other.join();
        });
        // This workstation's step runs inside an open transaction while the
        // other workstation's step starts on a thread of its own and waits.
        c.transaction([&] {
            (postingFirst ? post : closeMonth)(c);
            // The other step opens its own connection from the database url, captured by value, so
            // it competes with this transaction instead of sharing it.
            other = std::thread([&, url = m_db.url()] {
                try {
                    db::Connection workstation(url);
                    workstation.open();
                    (postingFirst ? closeMonth : post)(workstation);
                } catch (const AppError &e) {
                    // Written on the other thread and read only after the join.
                    otherError = e.message();
                }
            });
            // Holding the transaction for 300 ms gives the other thread time to start its step
            // before the commit.
            std::this_thread::sleep_for(300ms);
        });
        // Joined after the commit, so the other step has finished before the results are read.
        other.join();
        const double kept = m_db.scalar(QStringLiteral("select jieyu from yuejiecun where yuefen = '2024-01'")).toDouble();
        const int posted = m_db.scalar(QStringLiteral("select count(*) from youseyan")).toInt();
        QCOMPARE(db::ClosedMonths::latest(c), Closed);
        // Posting first, the closing counts it: 100 + 7 = 107 and two rows. Closing first, the
        // posting is refused, leaving one row and 100.
        if (postingFirst) {
            QCOMPARE(otherError, QString());
            QCOMPARE(posted, 2);
            QCOMPARE(kept, 107.0);
        } else {
            QCOMPARE(otherError, Refusal);
            QCOMPARE(posted, 1);
            QCOMPARE(kept, 100.0);
        }
    }

    void theWindowClosesAndReopensMonths()
    {
        insertMovement(m_db.connection(), stock::tablesOf(Family::ColourFabric), true, Items[0], "2024-03-05", 1);
        stock::MonthClosingWindow window(m_db.connection());
        stock::MonthClosingOperator clerk{QStringLiteral("王五")};
        QStringList logged;
        clerk.recordReopening = [&](const QString &month) { logged << month; };
        window.setOperator(clerk);
        QCOMPARE(window.nextMonth(), QStringLiteral("2024-03"));
        // Nothing is closed yet, so the grid of closed months is empty.
        QCOMPARE(window.grid()->rowCount(), 0);

        // Answering No to the confirmation closes nothing.
        m_dialogs.answer({false});
        window.closeMonth();
        QCOMPARE(window.grid()->rowCount(), 0);

        m_dialogs.answer({true});
        window.closeMonth();
        // mid(1) skips the confirmation refused above. The grid then lists the month and the
        // operator's name.
        QCOMPARE(m_dialogs.texts().mid(1), (QStringList{"确定将 2024-03 结帐吗？结帐后该月及以前的进出仓单据不能再新增、修改或删除。",
                                                        "2024-03 结帐成功!"}));
        QCOMPARE(window.grid()->rowCount(), 1);
        QCOMPARE(window.grid()->item(0, 0)->text(), QStringLiteral("2024-03"));
        QCOMPARE(window.grid()->item(0, 1)->text(), QStringLiteral("王五"));
        QCOMPARE(window.nextMonth(), QStringLiteral("2024-04"));
        // The closing is logged in oplog under yuejie, with the month as the record and the count
        // of kept items, 1 here.
        QSqlQuery log = m_db.connection().run(QStringLiteral("select act, tablename, record, content from oplog"));
        QVERIFY(log.next());
        QCOMPARE((QStringList{log.value(0).toString(), log.value(1).toString(), log.value(2).toString(),
                              log.value(3).toString()}),
                 (QStringList{"新增", "yuejie", "2024-03", "结帐：2024-03 的结存已保存，共 1 项"}));

        m_dialogs.clear();
        m_dialogs.answer({true});
        // Reopening asks first, removes the month from the grid and hands the month to the
        // operator's recordReopening.
        window.reopenMonth();
        QCOMPARE(m_dialogs.texts(), (QStringList{"确定将 2024-03 反结帐吗？该月保存的结余将被删除。", "2024-03 反结帐成功!"}));
        QCOMPARE(logged, QStringList{"2024-03"});
        QCOMPARE(window.grid()->rowCount(), 0);
        QCOMPARE(window.nextMonth(), QStringLiteral("2024-03"));

        m_dialogs.clear();
        // With nothing closed, the window only says so, without asking.
        window.reopenMonth();
        QCOMPARE(m_dialogs.texts(), QStringList{"没有已结帐的月份。"});
    }

    void anOperatorNotAllowedToReopenLeavesTheMonthClosed()
    {
        insertMovement(m_db.connection(), stock::tablesOf(Family::ColourFabric), true, Items[0], "2024-03-05", 1);
        StockMonthClosing(m_db.connection()).close(QStringLiteral("2024-03"), QString(), Today);
        stock::MonthClosingWindow window(m_db.connection());
        stock::MonthClosingOperator clerk{QStringLiteral("王五")};
        // mayReopen returning false stops the reopening before any confirmation, so the prepared
        // answer is not used.
        clerk.mayReopen = [] { return false; };
        window.setOperator(clerk);
        m_dialogs.answer({true});
        window.reopenMonth();
        QCOMPARE(m_dialogs.texts(), QStringList{"只有系统管理员才能反结帐。"});
        QCOMPARE(db::ClosedMonths::latest(m_db.connection()), QStringLiteral("2024-03"));
    }

private:
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(MonthClosingTest)
#include "tst_monthclosing.moc"
