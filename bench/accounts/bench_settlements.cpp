// The receivables on SQLite: 500,000 settlements of 1,000 customers over five
// years. Times the search by customer for one month, 修改状态 over that month
// and the layout of one customer's list of a year, each through the window's
// own commands and the printout's layout. Targets: under 0.3 s for the search
// and the update, under 1 s for the list.
//
// Usage: bench_settlements [settlements [customers]]

#include "accounts/ReceivablesWindow.h"
#include "accounts/SettlementBook.h"
#include "accounts/SettlementList.h"
#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "reference/DataSetSource.h"
#include "reference/DialogService.h"
#include "report/ReportEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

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

void fill(db::Connection &connection)
{
    // Settlement k belongs to customer k % Customers and falls on day k / Customers
    // (spread over the five years), so that each customer settles about every few days.
    const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ");
    connection.transaction([&] {
        connection.run(QStringLiteral("insert into yingshou (cname, date, bibie, exchange, yingshou, shishou, memo, state) ")
                       + numbers.arg(Settlements - 1)
                       + QStringLiteral("select '客户' || substr('000' || (i % %1), -4), date('%2', '+' || (i * %3 / %4) "
                                        "|| ' days'), 'NTD', 1, i % 9000 + 100.5, i % 7000 + 0.25, '货款', "
                                        "case when i % 3 = 0 then '已收款' else '未收款' end from n")
                             .arg(Customers)
                             .arg(FirstDay.toString(Qt::ISODate))
                             .arg(Days)
                             .arg(Settlements));
    });
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

void printTiming(const char *what, double taken, double target)
{
    std::printf("  %-46s %8.3f s  (target < %.1f s) %s\n", what, taken, target, taken < target ? "ok" : "SLOW");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        Settlements = std::atoi(argv[1]);
    if (argc > 2)
        Customers = std::atoi(argv[2]);
    QTemporaryDir folder;
    db::Connection connection(db::DatabaseUrl::parse(folder.filePath(QStringLiteral("bench.sqlite"))));
    connection.open();
    db::SchemaBuilder(connection).createMissing();
    std::printf("Receivables: %d settlements of %d customers over five years, SQLite\n", Settlements, Customers);
    std::printf("  filled in %.1f s\n", seconds([&] { fill(connection); }));

    YesDialogs dialogs;
    accounts::ReceivablesWindow window(connection);
    window.show();
    window.findChild<QComboBox *>(QStringLiteral("ComboBox8"))->setCurrentIndex(0);
    window.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentText(Customer);
    window.rangeFrom()->setDate(QDate(2023, 6, 1));
    window.rangeTo()->setDate(QDate(2023, 6, 30));

    const double search = seconds([&] { window.search(); });
    const int open = window.table().rowCount();
    const double mark = seconds([&] { window.markSettled(); });
    std::printf("  %d open settlements of %s in the month; %d after 修改状态\n", open, qPrintable(Customer),
                window.table().rowCount());

    report::Document list;
    int printed = 0;
    const double layout = seconds([&] {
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
    printTiming("search by customer, one month (查询)", search, 0.3);
    printTiming("修改状态 over that month, with its search", mark, 0.3);
    printTiming("layout of one customer's list of a year", layout, 1.0);
    return 0;
}
