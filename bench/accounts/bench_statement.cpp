// The payment-request statement on SQLite: 200,000 shipping-note lines of 200
// customers, a tenth of them with two customer-material lines each. Times the
// build of one customer's statement of 1,000 unbilled notes, its layout (the
// lines through the scratch table, then the pages) and the billing update.
// Target: each under 0.5 s.
//
// Usage: bench_statement [lines [customers]]

#include "accounts/PaymentRequestStatement.h"
#include "accounts/StatementPrintout.h"
#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using accounts::PaymentRequestStatement;

namespace {

int Lines = 200000;
int Customers = 200;
const QDate UpTo(2024, 12, 31);

// Line j belongs to customer j % Customers; every tenth line of a customer has
// materials: j = 10 * Customers * m + r for r below Customers.
void fill(db::Connection &connection)
{
    const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ");
    connection.transaction([&] {
        connection.run(QStringLiteral("insert into chuhuo (Accessid, cname, ordno, date, pname, scale, number, weight, "
                                      "dnane, price, memo, b1, b2) ")
                       + numbers.arg(Lines - 1)
                       + QStringLiteral("select 'S' || substr('00000000' || i, -8), '客户' || (i % %1), 'A-' || (i / 7), "
                                        "'2024-' || substr('0' || (1 + i % 12), -2) || '-15', '品名' || (i % 97), '2支', "
                                        "100 + i % 50, 8.5, case when i % 3 = 0 then '代料' else '代工' end, 2.5, "
                                        "250 + i % 50, '未请款', case when (i / %1) % 10 = 0 then '1' else '2' end from n")
                           .arg(Customers));
        for (const QString &material : {QStringLiteral("里布"), QStringLiteral("海绵")})
            connection.run(QStringLiteral("insert into chuhuodailiao (Accessid, cname, ordno, date, prename, pname, "
                                          "number, price, money, dname) ")
                           + numbers.arg(Lines / 10 - 1)
                           + QStringLiteral("select 'S' || substr('00000000' || j, -8), '客户' || (j % %1), 'A-' || (j / 7), "
                                            "'2024-05-15', '品名' || (j % 97), '%2', 10, 1.5, '15', '代料' "
                                            "from (select (i / %1) * %1 * 10 + i % %1 as j from n)")
                               .arg(Customers)
                               .arg(material));
    });
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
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
    if (argc > 1)
        Lines = QString::fromLocal8Bit(argv[1]).toInt();
    if (argc > 2)
        Customers = QString::fromLocal8Bit(argv[2]).toInt();

    QTemporaryDir folder;
    db::Connection connection(db::DatabaseUrl::parse(folder.filePath(QStringLiteral("bench.db"))));
    connection.open();
    db::SchemaBuilder(connection).createMissing();
    std::printf("filling %d shipping-note lines of %d customers...\n", Lines, Customers);
    fill(connection);

    QVector<QStringList> lines;
    show("build (查询)", timed([&] { lines = PaymentRequestStatement::collect(connection, QStringLiteral("客户0"), UpTo); }));
    int pages = 0;
    show("lay out (打印: scratch table, sums, pages)", timed([&] {
               const QList<QVariantList> stored = PaymentRequestStatement::throughScratchTable(connection, lines);
               pages = report::ReportEngine::layout(
                           accounts::StatementPrintout::definition(QStringLiteral("NTD"), QStringLiteral("临 江"),
                                                                   PaymentRequestStatement::sums(stored)),
                           report::TableSource(PaymentRequestStatement::fields(), stored))
                           .pageCount();
           }));
    int marked = 0;
    show("billing update (修改出货单)", timed([&] { marked = PaymentRequestStatement::markBilled(connection, lines); }));
    std::printf("%lld statement lines on %d pages; %d shipping-note lines marked billed\n",
                static_cast<long long>(lines.size()), pages, marked);
    return lines.size() == Lines / Customers * 6 / 5 && marked == Lines / Customers ? 0 : 1;
}
