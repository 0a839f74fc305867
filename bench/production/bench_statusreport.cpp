// The production status reports: 500,000 kept daily-report lines of 300
// customers over three years. Times reading and laying out the report for all
// customers over one month and for one customer over a year, the reading
// beside the engine's floor, and checks that each holds exactly the lines of
// its range with their sum.
//
// Usage: bench_statusreport [DATABASE-URL] [lines [customers]]

#include "bench/support/BenchDatabase.h"
#include "production/ProcessingDailyReport.h"
#include "production/ProductionStatusReport.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

int Lines = 500000;
int Customers = 300;
constexpr int Days = 1096;
const QDate Start(2022, 1, 1);

// The lines are kept day by day, as the shop floor enters them: line i on
// day i * Days / Lines, the customers taking turns, so that each has lines
// all over the three years.
void fill(bench::BenchDatabase &database)
{
    database.connection().run(
        QStringLiteral("insert into jiaribaobiao (cname, date, ordno, detail, dname, number, shinumber, state, memo) ")
        + database.numbers(Lines)
        + QStringLiteral("select '客户' || ((i * 7) % %1), %2, 'A' || (i % 97), '网布贴合' || (i % 13), '客供PU', 1200, "
                         "i % 50 + 1, '未加工', '' from n")
              .arg(Customers)
              .arg(database.dayAfter(Start, QStringLiteral("i * %1 / %2").arg(Days).arg(Lines))));
}

// The count and sum of completed quantities of the range as one plain query gives them.
std::pair<int, double> expected(db::Connection &connection, const QString &customer, const QDate &from, const QDate &to)
{
    QSqlQuery q = connection.run(
        QStringLiteral("select count(*), sum(shinumber) from jiaribaobiao where date >= ? and date < ?%1")
            .arg(customer.isEmpty() ? QString() : QStringLiteral(" and cname = ?")),
        customer.isEmpty() ? QVariantList{from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)}
                           : QVariantList{from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate), customer});
    q.next();
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

// Reads and lays out one report; returns whether it holds the expected lines.
bool timeReport(bench::BenchDatabase &database, const char *what, const QString &customer, const QDate &from,
                const QDate &to)
{
    db::Connection &connection = database.connection();
    using production::ProcessingDailyReport;
    using production::ProductionStatusReport;
    QList<QVariantList> rows;
    report::Document document;
    const double read = bench::seconds([&] {
        rows = customer.isEmpty() ? ProcessingDailyReport::statusOfAllCustomers(connection, from, to)
                                  : ProcessingDailyReport::statusOfCustomer(connection, customer, from, to);
    });
    const double laidOut = bench::seconds([&] {
        const report::TableSource source(ProcessingDailyReport::statusFields(), rows);
        document = report::ReportEngine::layout(customer.isEmpty() ? ProductionStatusReport::ofAllCustomers(from, to)
                                                                   : ProductionStatusReport::ofCustomer(from, to),
                                                source);
    });
    double sum = 0;
    for (const QVariantList &row : rows)
        sum += row[6].toDouble();
    const auto [count, total] = expected(connection, customer, from, to);
    const bool right = count == rows.size() && total == sum;
    std::printf("%s: %lld lines, %d pages: %.3f s (read %.3f s, laid out %.3f s), target under 1 s; "
                "lines and sum as a plain count: %s\n",
                what, qint64(rows.size()), document.pageCount(), read + laidOut, read, laidOut, right ? "yes" : "NO");
    database.report(QStringLiteral("  reading"), read * 1000,
                    {QStringLiteral("select %1 from jiaribaobiao where %2 date >= '%3' and date < '%4' order by %5")
                         .arg(ProcessingDailyReport::statusFields().join(QStringLiteral(", ")),
                              customer.isEmpty() ? QString() : QStringLiteral("cname = '%1' and").arg(customer),
                              from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate),
                              customer.isEmpty() ? QStringLiteral("cname, date desc") : QStringLiteral("date desc"))});
    return right;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bench::BenchDatabase database(arguments.mid(1));
    Lines = database.count(0, Lines);
    Customers = database.count(1, Customers);
    db::Connection &connection = database.connection();
    std::printf("%s: filled %d kept lines of %d customers over %d days in %.1f s\n",
                qPrintable(database.description()), Lines, Customers, Days, database.fill([&] { fill(database); }));
    // A first reading of each range brings its pages into the page cache, as
    // on a workstation that has printed it before.
    production::ProcessingDailyReport::statusOfAllCustomers(connection, QDate(2024, 6, 1), QDate(2024, 6, 30));
    production::ProcessingDailyReport::statusOfCustomer(connection, QStringLiteral("客户7"), QDate(2023, 1, 1), QDate(2023, 12, 31));
    const bool month = timeReport(database, "all customers, June 2024", QString(), QDate(2024, 6, 1), QDate(2024, 6, 30));
    const bool year = timeReport(database, "客户7, the year 2023", QStringLiteral("客户7"), QDate(2023, 1, 1),
                                 QDate(2023, 12, 31));
    return month && year ? 0 : 1;
}
