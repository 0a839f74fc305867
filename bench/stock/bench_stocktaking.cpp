// Stocktaking's 导入 and the greige stock search: 50,000 count rows in one
// month imported over a colour-fabric stock of 50,000 rows, and the greige
// stock tab searched by item name and shown whole over 100,000 rows, each
// beside the engine's floor. Targets: 导入 under 2 s, each search under 100 ms.
//
// Usage: bench_stocktaking [DATABASE-URL]

#include "bench/support/BenchDatabase.h"
#include "stock/GreigeFabricWindow.h"
#include "stock/StocktakingImport.h"

#include <QApplication>
#include <QComboBox>
#include <cstdio>

namespace {

// All count rows fall in June 2024: the day is i mod 30 after June 1.
constexpr int Counts = 50000;
// The stock rows the import replaces; their 旧料 names share no prefix with the count rows' names.
constexpr int StockRows = 50000;
// The greige name comes from i mod 1000 and the specification from i / 1000. So 胚布421 has 100
// rows, one per specification from 0.0MM to 99.0MM.
constexpr int GreigeRows = 100000;
// 1,000 greige item names of a hundred specifications each.
const QString SearchedName = QStringLiteral("胚布421");

void fill(bench::BenchDatabase &database)
{
    db::Connection &connection = database.connection();
    // kucun runs from 100 to 149 by i mod 50; pancun, yingkui and price are the same on every row.
    connection.run(QStringLiteral("insert into pandiancun (facname, pname, color, scale, width, b1, kucun, pancun, "
                                  "yingkui, price, date) ")
                   + database.numbers(Counts)
                   + QStringLiteral("select '厂商' || (i % 37), '材料' || (i % 1000), '颜色' || (i % 10), "
                                    "'0.' || (i % 7) || 'MM', '54''''', 'Y', 100 + i % 50, 99, -1, 12.5, %1 from n")
                         .arg(database.dayAfter(QDate(2024, 6, 1), QStringLiteral("i % 30"))));
    connection.run(QStringLiteral("insert into yousekucun (f_name, pname, color, scale, jian, number, b1, b2, "
                                  "price, money) ")
                   + database.numbers(StockRows)
                   + QStringLiteral("select '厂商', '旧料' || i, '颜色', '1MM', 2, 100, '54''''', 'Y', 12.5, 1250 "
                                    "from n"));
    // Every greige row is dated 2024-06-01, and number cycles through 100 to 106.
    connection.run(QStringLiteral("insert into peicun (pname, scale, number, date) ")
                   + database.numbers(GreigeRows)
                   + QStringLiteral("select '胚布' || (i % 1000), (i / 1000) || '.0MM', 100 + i % 7, '2024-06-01' "
                                    "from n"));
}

// Times replaceStockByCounts for June next to a hand-written delete-and-insert of the same shape.
void importCounts(bench::BenchDatabase &database)
{
    int written = 0;
    // The floor's insert maps width to b1, kucun to number and b1 to b2, with money = kucun ×
    // price; for i = 3 that is 103 × 12.5 = 1287.5.
    const double took = bench::milliseconds([&] {
        written = stock::replaceStockByCounts(database.connection(), stock::Family::ColourFabric, QDate(2024, 6, 1),
                                              QDate(2024, 6, 30));
    });
    // The same replacement by hand, the amounts computed by the database.
    database.report(QStringLiteral("导入 of %1 count rows over %2 stock rows (target 2 s)").arg(written).arg(StockRows),
                    took,
                    {QStringLiteral("begin"), QStringLiteral("delete from yousekucun"),
                     QStringLiteral("insert into yousekucun (pname, color, scale, b1, number, b2, price, money) "
                                    "select pname, color, scale, width, kucun, b1, price, kucun * price from pandiancun "
                                    "where date >= '2024-06-01' and date < '2024-07-01' order by rowid"),
                     QStringLiteral("commit")});
}

void greigeSearch(bench::BenchDatabase &database)
{
    // Kept on the stack: the window lives only as long as these searches.
    stock::GreigeFabricWindow window(database.connection());
    window.show();
    stock::GreigeStockPage *page = window.stock();
    // Index 0 of ComboBox2 chooses 品名 and fills ComboBox1's list; index 2 later asks for 全部显示.
    auto *chooser = page->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    auto *values = page->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    database.report(QStringLiteral("greige stock, choose 品名 (fills the value list)"),
                    bench::shownMilliseconds([&] { chooser->setCurrentIndex(0); }),
                    {QStringLiteral("select distinct pname from peicun")});
    values->setEditText(SearchedName);
    // By name the search gets 100 of the 100,000 rows; the floor orders them by name, then rowid.
    const double byName = bench::shownMilliseconds([&] { page->search(); });
    database.report(QStringLiteral("  查询 by 品名 over %1 rows, %2 rows").arg(GreigeRows).arg(page->table().rowCount()),
                    byName,
                    bench::gridStatements(QStringLiteral("peicun"), QStringLiteral("pname = '%1'").arg(SearchedName),
                                          QStringLiteral("pname, rowid")));
    chooser->setCurrentIndex(2);
    // With no condition, the floor counts all 100,000 rows and reads the first 200.
    const double all = bench::shownMilliseconds([&] { page->search(); });
    database.report(QStringLiteral("  查询 全部显示 over %1 rows, %2 rows").arg(GreigeRows).arg(page->table().rowCount()),
                    all,
                    bench::gridStatements(QStringLiteral("peicun"), QString(), QStringLiteral("pname, rowid")));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchDatabase database(QApplication::arguments().mid(1));
    std::printf("%s: filled %d count rows, %d stock rows and %d greige stock rows in %.1f s\n",
                qPrintable(database.description()), Counts, StockRows, GreigeRows,
                database.fill([&] { fill(database); }));
    importCounts(database);
    greigeSearch(database);
    return 0;
}
