// The receivables: 500,000 settlements of 1,000 customers over five years.
// Times the search by customer for one month, 修改状态 over that month and the
// layout of one customer's list of a year, each through the window's own
// commands and the printout's layout, and each beside the engine's floor.
// Targets: under 100 ms for the search, under 0.3 s for the update, under 1 s
// for the list.
//
// Usage: bench_settlements [DATABASE-URL] [settlements [customers]]

#include "accounts/ReceivablesWindow.h"
#include "accounts/SettlementBook.h"
#include "accounts/SettlementList.h"
#include "bench/support/BenchDatabase.h"
#include "reference/DataSetSource.h"
#include "reference/DialogService.h"
#include "report/ReportEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <cstdio>

namespace {

int Settlements = 500000;
int Customers = 1000;
const QDate FirstDay(2020, 1, 1);
const int Days = 1827;  // five years
const QString Customer = QStringLiteral("客户0417");

// Answers every question Yes and shows nothing.
class YesDialogs : public reference::DialogService {
public:
    YesDialogs() { install(this); }
    ~YesDialogs() override { install(nullptr); }
    bool show(const reference::Dialog &) override { return true; }
};

void fill(bench::BenchDatabase &database)
{
    // Settlement k belongs to customer k % Customers and falls on day k / Customers
    // (spread over the five years), so that each customer settles about every few days.
    database.connection().run(
        QStringLiteral("insert into yingshou (cname, date, bibie, exchange, yingshou, shishou, memo, state) ")
        + database.numbers(Settlements)
        + QStringLiteral("select '客户' || substr(cast(10000 + i % %1 as text), 2), %2, 'NTD', 1, i % 9000 + 100.5, "
                         "i % 7000 + 0.25, '货款', case when i % 3 = 0 then '已收款' else '未收款' end from n")
              .arg(Customers)
              .arg(database.dayAfter(FirstDay, QStringLiteral("i * %1 / %2").arg(Days).arg(Settlements))));
}

void printTiming(const char *what, double taken, double target)
{
    std::printf("  %-46s %8.1f ms  (target < %.0f ms) %s\n", what, taken, target, taken < target ? "ok" : "SLOW");
}

// The customer's settlements of the period, by hand.
QString settlementsOf(const QString &from, const QString &afterTo)
{
    return QStringLiteral("cname = '%1' and date >= '%2' and date < '%3'").arg(Customer, from, afterTo);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchDatabase database(QApplication::arguments().mid(1));
    Settlements = database.count(0, Settlements);
    Customers = database.count(1, Customers);
    db::Connection &connection = database.connection();
    std::printf("Receivables: %d settlements of %d customers over five years, %s\n", Settlements, Customers,
                qPrintable(database.description()));
    std::printf("  filled in %.1f s\n", database.fill([&] { fill(database); }));

    YesDialogs dialogs;
    accounts::ReceivablesWindow window(connection);
    window.show();
    window.findChild<QComboBox *>(QStringLiteral("ComboBox8"))->setCurrentIndex(0);
    window.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentText(Customer);
    window.rangeFrom()->setDate(QDate(2023, 6, 1));
    window.rangeTo()->setDate(QDate(2023, 6, 30));

    const double search = bench::milliseconds([&] { window.search(); });
    const int open = window.table().rowCount();
    const double mark = bench::milliseconds([&] { window.markSettled(); });
    std::printf("  %d open settlements of %s in the month; %d after 修改状态\n", open, qPrintable(Customer),
                window.table().rowCount());

    report::Document list;
    int printed = 0;
    const double layout = bench::milliseconds([&] {
        db::TableDataSet year(connection, QStringLiteral("yingshou"));
        year.setFilter(accounts::SettlementBook::receivables().allOf(Customer, QDate(2022, 1, 1), QDate(2022, 12, 31)));
        year.setFiltered(true);
        year.open();
        printed = year.rowCount();
        list = report::ReportEngine::layout(accounts::SettlementList::definition(accounts::ReceivablesWindow::listTitles()),
                                            reference::DataSetSource(year));
    });
    std::printf("  the list of %s's year 2022: %d settlements on %d pages\n", qPrintable(Customer), printed,
                list.pageCount());
    const QString month = settlementsOf(QStringLiteral("2023-06-01"), QStringLiteral("2023-07-01"));
    const QStringList openInMonth =
        bench::gridStatements(QStringLiteral("yingshou"), month + QStringLiteral(" and state = '未收款'"));
    printTiming("search by customer, one month (查询)", search, 100);
    database.report(QStringLiteral("  beside the floor"), search, openInMonth);
    printTiming("修改状态 over that month, with its search", mark, 300);
    database.report(QStringLiteral("  beside the floor"), mark,
                    QStringList{QStringLiteral("update yingshou set state = '已收款' where ") + month} + openInMonth);
    printTiming("layout of one customer's list of a year", layout, 1000);
    database.report(QStringLiteral("  reading, beside the floor"), layout,
                    {QStringLiteral("select rowid, * from yingshou where %1 order by rowid")
                         .arg(settlementsOf(QStringLiteral("2022-01-01"), QStringLiteral("2023-01-01")))});
    return 0;
}
