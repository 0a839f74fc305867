// The payment-request statement: 200,000 shipping-note lines of 200
// customers, a tenth of them with two customer-material lines each. Times the
// build of one customer's statement of 1,000 unbilled notes, its layout (the
// lines through the scratch table, then the pages) and the billing update,
// the build and the update beside the engine's floor. Target: each under 0.5 s.
//
// Usage: bench_statement [DATABASE-URL] [lines [customers]]

#include "accounts/PaymentRequestStatement.h"
#include "accounts/StatementPrintout.h"
#include "bench/support/BenchDatabase.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"

#include <QApplication>
#include <cstdio>

using accounts::PaymentRequestStatement;

namespace {

int Lines = 200000;
int Customers = 200;
const QDate UpTo(2024, 12, 31);

// Line j belongs to customer j % Customers; every tenth line of a customer has
// materials: j = 10 * Customers * m + r for r below Customers.
void fill(bench::BenchDatabase &database)
{
    db::Connection &connection = database.connection();
    connection.run(QStringLiteral("insert into chuhuo (Accessid, cname, ordno, date, pname, scale, number, weight, "
                                  "dnane, price, memo, b1, b2) ")
                   + database.numbers(Lines)
                   + QStringLiteral("select 'S' || substr(cast(100000000 + i as text), 2), '客户' || (i % %1), "
                                    "'A-' || (i / 7), %2, '品名' || (i % 97), '2支', 100 + i % 50, 8.5, "
                                    "case when i % 3 = 0 then '代料' else '代工' end, 2.5, 250 + i % 50, '未请款', "
                                    "case when (i / %1) % 10 = 0 then '1' else '2' end from n")
                         .arg(Customers)
                         .arg(database.dateOf(
                             QStringLiteral("'2024-' || substr(cast(101 + i % 12 as text), 2) || '-15'"))));
    for (const QString &material : {QStringLiteral("里布"), QStringLiteral("海绵")})
        connection.run(QStringLiteral("insert into chuhuodailiao (Accessid, cname, ordno, date, prename, pname, "
                                      "number, price, money, dname) ")
                       + database.numbers(Lines / 10)
                       + QStringLiteral("select 'S' || substr(cast(100000000 + j as text), 2), '客户' || (j % %1), "
                                        "'A-' || (j / 7), '2024-05-15', '品名' || (j % 97), '%2', 10, 1.5, '15', '代料' "
                                        "from (select (i / %1) * %1 * 10 + i % %1 as j from n) as lines")
                             .arg(Customers)
                             .arg(material));
}

void show(const char *what, double seconds)
{
    std::printf("%-52s %8.3f s  %s\n", what, seconds, seconds < 0.5 ? "(target 0.5 s: met)" : "(target 0.5 s: MISSED)");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchDatabase database(QApplication::arguments().mid(1));
    Lines = database.count(0, Lines);
    Customers = database.count(1, Customers);
    db::Connection &connection = database.connection();
    std::printf("%s: filled %d shipping-note lines of %d customers in %.1f s\n", qPrintable(database.description()),
                Lines, Customers, database.fill([&] { fill(database); }));

    QVector<QStringList> lines;
    const double build =
        bench::seconds([&] { lines = PaymentRequestStatement::collect(connection, QStringLiteral("客户0"), UpTo); });
    show("build (查询)", build);
    database.report(QStringLiteral("  beside the floor"), build * 1000,
                    {QStringLiteral("select cname, accessid, ordno, pname, number, price, money, date, dname, prename "
                                    "from chuhuodailiao where cname = '客户0' order by rowid"),
                     QStringLiteral("select cname, accessid, ordno, pname, number, price, memo, date, dnane, b2 "
                                    "from chuhuo where date <= '2024-12-31' and cname = '客户0' and b1 = '未请款' "
                                    "order by accessid, rowid")});
    int pages = 0;
    show("lay out (打印: scratch table, sums, pages)", bench::seconds([&] {
               const QList<QVariantList> stored = PaymentRequestStatement::throughScratchTable(connection, lines);
               pages = report::ReportEngine::layout(
                           accounts::StatementPrintout::definition(QStringLiteral("NTD"), QStringLiteral("临 江"),
                                                                   PaymentRequestStatement::sums(stored)),
                           report::TableSource(PaymentRequestStatement::fields(), stored))
                           .pageCount();
           }));
    int marked = 0;
    const double update = bench::seconds([&] { marked = PaymentRequestStatement::markBilled(connection, lines); });
    show("billing update (修改出货单)", update);
    // By hand the update needs no statement per note: one for the customer's lines.
    database.report(QStringLiteral("  beside the floor"), update * 1000,
                    {QStringLiteral("update chuhuo set b1 = '已款' where cname = '客户0' and b1 <> '已款'")});
    std::printf("%lld statement lines on %d pages; %d shipping-note lines marked billed\n",
                static_cast<long long>(lines.size()), pages, marked);
    return lines.size() == Lines / Customers * 6 / 5 && marked == Lines / Customers ? 0 : 1;
}
