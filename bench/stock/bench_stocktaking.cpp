// Stocktaking's 导入 and the greige stock search on SQLite: 50,000 count rows
// in one month imported over a colour-fabric stock of 50,000 rows, and the
// greige stock tab searched by item name and shown whole over 100,000 rows.
// Targets: 导入 under 2 s, each search under 0.3 s.

#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "stock/GreigeFabricWindow.h"
#include "stock/StocktakingImport.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Counts = 50000;
constexpr int StockRows = 50000;
constexpr int GreigeRows = 100000;
// 1,000 greige item names of a hundred specifications each.
const QString SearchedName = QStringLiteral("胚布421");

void fill(db::Connection &connection)
{
    connection.transaction([&] {
        connection.run(QStringLiteral("insert into pandiancun (facname, pname, color, scale, width, b1, kucun, pancun, "
                                      "yingkui, price, date) ")
                       + numbersBelow(Counts)
                       + QStringLiteral("select '厂商' || (i % 37), '材料' || (i % 1000), '颜色' || (i % 10), "
                                        "'0.' || (i % 7) || 'MM', '54''''', 'Y', 100 + i % 50, 99, -1, 12.5, "
                                        "date('2024-06-01', '+' || (i % 30) || ' days') from n"));
        connection.run(QStringLiteral("insert into yousekucun (f_name, pname, color, scale, jian, number, b1, b2, "
                                      "price, money) ")
                       + numbersBelow(StockRows)
                       + QStringLiteral("select '厂商', '旧料' || i, '颜色', '1MM', 2, 100, '54''''', 'Y', 12.5, 1250 "
                                        "from n"));
        connection.run(QStringLiteral("insert into peicun (pname, scale, number, date) ")
                       + numbersBelow(GreigeRows)
                       + QStringLiteral("select '胚布' || (i % 1000), (i / 1000) || '.0MM', 100 + i % 7, '2024-06-01' "
                                        "from n"));
    });
}

void importCounts(db::Connection &connection)
{
    int written = 0;
    const double took = seconds([&] {
        written = stock::replaceStockByCounts(connection, stock::Family::ColourFabric, QDate(2024, 6, 1),
                                              QDate(2024, 6, 30));
    });
    std::printf("导入 of %d count rows over %d stock rows: %.3f s (target 2 s)\n", written, StockRows, took);
}

void greigeSearch(db::Connection &connection)
{
    stock::GreigeFabricWindow window(connection);
    window.show();
    stock::GreigeStockPage *page = window.stock();
    auto *chooser = page->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    auto *values = page->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    std::printf("greige stock, choose 品名 (fills the value list): %.3f s\n",
                seconds([&] { chooser->setCurrentIndex(0); }));
    values->setEditText(SearchedName);
    const double byName = seconds([&] { page->search(); });
    std::printf("  查询 by 品名 over %d rows: %.4f s, %d rows (target 0.3 s)\n", GreigeRows, byName,
                page->table().rowCount());
    chooser->setCurrentIndex(2);
    const double all = seconds([&] { page->search(); });
    std::printf("  查询 全部显示 over %d rows: %.4f s, %d rows (target 0.3 s)\n", GreigeRows, all,
                page->table().rowCount());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    db::Connection connection(db::DatabaseUrl::parse(folder.filePath(QStringLiteral("bench.sqlite"))));
    connection.open();
    db::SchemaBuilder(connection).createMissing();
    std::printf("filled %d count rows, %d stock rows and %d greige stock rows in %.1f s\n", Counts, StockRows,
                GreigeRows, seconds([&] { fill(connection); }));
    importCounts(connection);
    greigeSearch(connection);
    return 0;
}
