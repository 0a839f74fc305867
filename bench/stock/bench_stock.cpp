// The inspection window, the stock inquiry and the daily stock report: a
// million colour-fabric inspections over three years, 100,000 colour-fabric
// stock rows and 20,000 auxiliary-material stock rows. Times opening each
// window on its table, its searches (target: under 100 ms each) and the
// report's layout and PDF; what the database does stands beside the engine's
// floor.
//
// Usage: bench_stock [DATABASE-URL]

#include "bench/support/BenchDatabase.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"
#include "stock/StockInquiry.h"
#include "stock/StockInquiryWindow.h"
#include "stock/DailyStockReport.h"
#include "stock/MaterialInspectionWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Ten times StockRows: fill spreads the inspections over the same 100,000 item keys the stock
// table uses, so each key is inspected ten times.
constexpr int Inspections = 1000000;
constexpr int StockRows = 100000;
// Auxiliary-material stock rows for the daily report; their keys 0 to 19,999 give only the
// specifications 0.0MM and 0.1MM.
constexpr int ReportRows = 20000;
// 1,000 item names, 10 colours, 10 specifications: each name has a thousand
// inspections and a hundred stock rows.
const QString SearchedName = QStringLiteral("材料421");
// Stock keys 30,000 to 39,999 carry 0.3MM, so the name-and-specification search matches 10 of the
// name's 100 stock rows.
const QString SearchedSpecification = QStringLiteral("0.3MM");
// The one-month search range, inclusive of To; inRange is therefore given the first of July as its
// upper bound.
const QDate From(2024, 6, 1);
const QDate To(2024, 6, 30);

// Builds the five item columns (pname, color, scale, b1, b2) as SQL expressions of the integer key
// expression k. The name comes from the last three digits, the colour from the thousands and the
// specification from the ten-thousands. For k = 7919 the result is 材料919, 颜色7, 0.0MM; b1 and b2
// are the same on every row.
QString itemColumns(const QString &k)
{
    return QStringLiteral("'材料' || (%1 % 1000), '颜色' || ((%1 / 1000) % 10), '0.' || ((%1 / 10000) % 10) || 'MM', "
                          "'54''''', 'Y'")
        .arg(k);
}

// Three set-based inserts, one per table, each a numbers() common table selected into the columns;
// BenchDatabase::fill runs them in one transaction and builds the indexes after them.
void fill(bench::BenchDatabase &database)
{
    db::Connection &connection = database.connection();
    // Inspection i takes key i × 7919 mod 100,000. 7919 shares no factor with 100,000, so every
    // run of 100,000 consecutive i reaches each key once, and each name gets 1,000 inspections.
    // Dates are i mod 1,096 days after 2022-01-01, which spreads them evenly over 2022 to 2024.
    // 'PO' || (i / 20) puts twenty inspections under each memo value.
    connection.run(QStringLiteral("insert into youseyan (pname, color, scale, b1, b2, memo, f_name, jianshu, "
                                  "yanshu, chouscale, chouresult, date) ")
                   + database.numbers(Inspections)
                   + QStringLiteral("select %1, 'PO' || (i / 20), '厂商' || (i % 37), 3, 120.5, '10%', '合格', %2 from n")
                         .arg(itemColumns(QStringLiteral("(i * 7919 % %1)").arg(StockRows)),
                              database.dayAfter(QDate(2022, 1, 1), QStringLiteral("i % 1096"))));
    // Stock key i is the row number itself, one row per key, with money = 100 × 12.5 = 1250 on
    // every row.
    connection.run(QStringLiteral("insert into yousekucun (pname, color, scale, b1, b2, f_name, jian, number, "
                                  "price, money) ")
                   + database.numbers(StockRows)
                   + QStringLiteral("select %1, '厂商', 2, 100, 12.5, 1250 from n").arg(itemColumns(QStringLiteral("i"))));
    // The same item columns over keys 0 to 19,999, so each of the 1,000 names has 20 rows for the
    // report.
    connection.run(QStringLiteral("insert into fuliaokucun (pname, color, scale, b1, b2, f_name, jian, number, "
                                  "price, money) ")
                   + database.numbers(ReportRows)
                   + QStringLiteral("select %1, '厂商', 2, 100, 12.5, 1250 from n").arg(itemColumns(QStringLiteral("i"))));
}

// A half-open range: the second bound is the day after the last day wanted, so the whole of the
// last day is included.
QString inRange(const QString &from, const QString &afterTo)
{
    return QStringLiteral("date >= '%1' and date < '%2'").arg(from, afterTo);
}

void inspectionWindow(bench::BenchDatabase &database)
{
    // Declared outside the lambda, so the timed open only constructs and shows the window.
    std::unique_ptr<stock::MaterialInspectionWindow> window;
    const auto open = [&] {
        window = std::make_unique<stock::MaterialInspectionWindow>(database.connection());
        window->show();
    };
    // Floor for opening the window: the count and the first block of the unfiltered inspection
    // grid.
    const QStringList allRows = bench::gridStatements(QStringLiteral("youseyan"));
    // The first window of the process also pays for Qt's fonts and style.
    database.report(QStringLiteral("inspection window, first open on %1 rows").arg(Inspections), bench::shownMilliseconds(open),
                    allRows);
    // Destroys the first window before the second timed open, so the second figure holds no
    // teardown.
    window.reset();
    database.report(QStringLiteral("inspection window, open again"), bench::shownMilliseconds(open), allRows);
    stock::InspectionPage *page = window->colourFabric();
    // The field chooser and its value box are found by object name; index 1 of the chooser is the
    // one the label calls 品名.
    auto *chooser = page->findChild<QComboBox *>(QStringLiteral("ComboBox7"));
    auto *values = page->findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    database.report(QStringLiteral("  choose 品名 (fills the value list)"),
                    bench::shownMilliseconds([&] { chooser->setCurrentIndex(1); }),
                    {QStringLiteral("select distinct pname from youseyan")});
    values->setEditText(SearchedName);
    const QString byName = QStringLiteral("pname = '%1' and ").arg(SearchedName);
    page->rangeFrom()->setDate(From);
    page->rangeTo()->setDate(To);
    // The timing covers the search and the events it posts; the row count in the label is read
    // from the page's table afterwards.
    const double month = bench::shownMilliseconds([&] { page->search(); });
    database.report(QStringLiteral("  查询 by 品名 over one month, %1 rows").arg(page->table().rowCount()), month,
                    bench::gridStatements(QStringLiteral("youseyan"), byName + inRange("2024-06-01", "2024-07-01")));
    // 2022-01-01 to 2024-12-31 covers every date fill makes, so only the name restricts this
    // search.
    page->rangeFrom()->setDate(QDate(2022, 1, 1));
    page->rangeTo()->setDate(QDate(2024, 12, 31));
    const double years = bench::shownMilliseconds([&] { page->search(); });
    database.report(QStringLiteral("  查询 by 品名 over three years, %1 rows").arg(page->table().rowCount()), years,
                    bench::gridStatements(QStringLiteral("youseyan"), byName + inRange("2022-01-01", "2025-01-01")));
}

void stockInquiry(bench::BenchDatabase &database)
{
    std::unique_ptr<stock::StockInquiryWindow> window;
    // Opening the window is printed on its own, with no floor beside it.
    std::printf("stock inquiry, open: %.1f ms\n", bench::shownMilliseconds([&] {
                    window = std::make_unique<stock::StockInquiryWindow>(database.connection());
                    window->show();
                }));
    // Clicking the first radio button shows the colour-fabric stock; its floor is the unfiltered
    // yousekucun grid.
    database.report(QStringLiteral("  有色材料 on %1 rows").arg(StockRows), bench::shownMilliseconds([&] {
                        window->findChild<QAbstractButton *>(QStringLiteral("RadioButton1"))->click();
                    }),
                    bench::gridStatements(QStringLiteral("yousekucun")));
    auto *name = window->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    auto *specification = window->findChild<QComboBox *>(QStringLiteral("ComboBox3"));
    // Typing the name fills the specification list; the floor is the distinct-specification query
    // for that name.
    database.report(QStringLiteral("  品名 (fills the specifications)"),
                    bench::shownMilliseconds([&] { name->setEditText(SearchedName); }),
                    {QStringLiteral("select distinct scale from yousekucun where pname = '%1'").arg(SearchedName)});
    specification->setEditText(SearchedSpecification);
    const double search = bench::shownMilliseconds([&] { window->search(); });
    // Keys ending in 421 between 30,000 and 39,999 give the ten matching rows.
    database.report(QStringLiteral("  查询 by 品名 and 规格, %1 rows").arg(window->table(stock::Family::ColourFabric).rowCount()),
                    search,
                    bench::gridStatements(QStringLiteral("yousekucun"),
                                          QStringLiteral("pname = '%1' and scale = '%2'")
                                              .arg(SearchedName, SearchedSpecification)));
}

void dailyReport(bench::BenchDatabase &database, const QString &pdf)
{
    db::Connection &connection = database.connection();
    // Optional, because the source and the document are built inside timed lambdas and used after
    // them.
    std::optional<report::TableSource> rows;
    // Reads the report's fields and the auxiliary-material stock rows into one table source.
    const double read = bench::seconds([&] { rows.emplace(stock::StockInquiry::dailyReportFields(),
                                                       stock::StockInquiry(connection).dailyReportRows(stock::Family::AuxiliaryMaterial)); });
    std::optional<report::Document> document;
    const double layout = bench::seconds([&] {
        // Lays out the report definition over those rows for 2024-06-30; this step and the PDF
        // have no floor.
        document = report::ReportEngine::layout(stock::DailyStockReport::definition(), *rows, QDate(2024, 6, 30));
    });
    const double written = bench::seconds([&] { document->writePdf(pdf); });
    std::printf("daily stock report of %d rows, %d pages: read %.3f s, layout %.3f s, pdf %.3f s, total %.3f s\n",
                rows->rowCount(), document->pageCount(), read, layout, written, read + layout + written);
    // Only the read has a counterpart in the engine's shell; its seconds become milliseconds for
    // the comparison.
    database.report(QStringLiteral("  read"), read * 1000,
                    {QStringLiteral("select * from fuliaokucun order by pname, b1")});
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is created, so the windows can show without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Drops the program name; the first remaining argument may be a URL, followed by counts.
    bench::BenchDatabase database(QApplication::arguments().mid(1));
    std::printf("%s: filled %d inspections, %d + %d stock rows in %.1f s\n", qPrintable(database.description()),
                Inspections, StockRows, ReportRows, database.fill([&] { fill(database); }));
    // Runs first, so its first open carries Qt's one-time costs.
    inspectionWindow(database);
    stockInquiry(database);
    // The PDF goes into a folder that is removed when the program ends.
    QTemporaryDir folder;
    dailyReport(database, folder.filePath(QStringLiteral("daily.pdf")));
    return 0;
}
