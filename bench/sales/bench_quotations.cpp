// The quotation listings and the quotation sheet: 200,000 customer quotations
// and 200,000 supplier quotations over 400 items, 50 specifications and 1,000
// partners, a fifth of the prices not quoted. Times the value list and 查询 of
// each detail-list criterion and 查询 of the price comparison of one item and
// specification in both books (targets: each 查询 under 100 ms, each value
// list under 300 ms), each beside the engine's floor, and the laying out of the quotation sheet of 2,000
// print-list rows (target: under 1 s).
//
// Usage: bench_quotations [DATABASE-URL] [quotations per book [print-list rows]]

#include "bench/support/BenchDatabase.h"
#include "db/TableDataSet.h"
#include "purchasing/SupplierPriceComparisonWindow.h"
#include "purchasing/SupplierQuotationDetailWindow.h"
#include "reference/DataSetSource.h"
#include "sales/PriceComparisonWindow.h"
#include "sales/QuotationDetailWindow.h"
#include "sales/QuotationListing.h"
#include "sales/QuotationSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>

namespace {

// Mutable, because main may replace these defaults with counts from the command line before fill
// and fillPrintList read them.
int Quotations = 200000;
int PrintListRows = 2000;
// Targets in milliseconds; reportTime counts a figure as met only when it is strictly below its
// target.
constexpr double QueryTarget = 100;
constexpr double ValueListTarget = 300;
constexpr double SheetTarget = 1000;

// A price of the width; one in ten is empty and one in ten -1, not quoted.
QString price(int width)
{
    // Adding the width to i moves the gaps to different rows in each price column. For i = 9,
    // width 1 gives 10 % 10 = 0, so null; width 2 gives 11 % 10 = 1, so 9 % 97 + 2 = 11.
    return QStringLiteral("case when (i + %1) % 10 = 0 then null when (i + %1) % 10 = 5 then -1 else (i % 97) + %1 end")
        .arg(width);
}

// One insert-select over Quotations numbered rows; the caller names the table and its partner
// column. For example, row 1234 gets partner 客户234, item 材料34, specification S3 (1234 / 400 = 3)
// and currency NTD (1234 % 3 = 1).
void fill(bench::BenchDatabase &database, const QString &table, const QString &party)
{
    database.connection().run(
        QStringLiteral("insert into %1 (%2, pname, standard, piece, price_36, price_44, price_54, price_60) ")
                       .arg(table, party)
                   + database.numbers(Quotations)
                   + QStringLiteral("select '客户' || (i % 1000), '材料' || (i % 400), 'S' || ((i / 400) % 50), "
                                    "case i % 3 when 0 then 'HKD' when 1 then 'NTD' else 'RMB' end, %1, %2, %3, %4 from n")
                         .arg(price(1), price(2), price(3), price(4)));
}

void fillPrintList(bench::BenchDatabase &database)
{
    // Each pname packs item, specification S1 and colour into one padded text, and the four size
    // prices of row i run from i to i + 3.
    database.connection().run(
        QStringLiteral("insert into baojialinshi (cname, bibie, pname, unit, \"36\", \"44\", \"54\", \"60\") ")
                   + database.numbers(PrintListRows)
                   + QStringLiteral("select '华丰', 'NTD', '材料' || i || '     S1     黑', 'Y', i, i + 1, i + 2, i + 3 from n"));
}

// Returns whether the target was met, so callers can fold every figure into one result with &=.
bool reportTime(const QString &what, double taken, double target, int rows)
{
    std::printf("%-46s %8.1f ms  (%d rows shown, target < %.0f ms)%s\n", qPrintable(what), taken, rows, target,
                taken < target ? "" : "  OVER");
    return taken < target;
}

// A listing's statement as the window writes it, by hand: its first block.
QString listing(const sales::QuotationBook &book, const QString &price, const QString &condition)
{
    // Limit 256 stands for the first block of rows the grid reads. The book supplies the partner
    // column and the table.
    return QStringLiteral("select %1, pname, standard, piece, %2 from %3 where %4 limit 256")
        .arg(book.party, price, book.table, condition);
}

int shownRows(QWidget &window)
{
    // Counts the rows the grid's model holds after the last 查询.
    return window.findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount();
}

void chooseWidth(QWidget &window, int width)
{
    // The radio buttons are numbered from 1, so width 1 clicks RadioButton2. The callers pair
    // width 1 with price_44 and width 2 with price_54.
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(width + 1))->click();
}

void search(QWidget &window)
{
    window.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
}

// Choosing each criterion of the detail list, which fills its value list,
// and 查询 with the first value of that list.
bool timeDetailList(bench::BenchDatabase &database, QWidget &window, const QString &name,
                    const sales::QuotationBook &book)
{
    bool met = true;
    chooseWidth(window, 1);
    const QString price = QStringLiteral("price_44");
    auto *criterion = window.findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    auto *values = window.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // Each entry of the criterion box is timed in turn, and the value list is refilled for each
    // one.
    for (int c = 0; c < criterion->count(); ++c) {
        const QString column = sales::criterionColumn(book, criterion->itemText(c));
        const double choosing = bench::milliseconds([&] { criterion->setCurrentIndex(c); });
        met &= reportTime(QStringLiteral("%1 value list of %2").arg(name, criterion->itemText(c)), choosing,
                          ValueListTarget, values->count());
        // The floor excludes the -1 "not quoted" prices; the window's own filter is assumed to do
        // the same. The || '' turns each value into text.
        database.report(QStringLiteral("  beside the floor"), choosing,
                        {QStringLiteral("select distinct %1 || '' from %2 where %3 <> -1").arg(column, book.table, price)});
        // Untimed, so the timed 查询 that follows measures a warm cache, as the engine's floor does.
        search(window);  // the first run reads the pages into the cache
        const double taken = bench::milliseconds([&] { search(window); });
        met &= reportTime(QStringLiteral("%1 detail list by %2").arg(name, criterion->itemText(c)), taken, QueryTarget,
                          shownRows(window));
        database.report(QStringLiteral("  beside the floor"), taken,
                        {listing(book, price, QStringLiteral("%1 = '%2'").arg(column, values->currentText()))});
    }
    return met;
}

bool timeComparison(bench::BenchDatabase &database, QWidget &window, const QString &name,
                    const sales::QuotationBook &book)
{
    chooseWidth(window, 2);
    // The item and specification are typed in as edit text, not picked from the lists, so no value
    // list is filled here.
    window.findChild<QComboBox *>(QStringLiteral("ComboBox5"))->setEditText(QStringLiteral("材料8"));
    window.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("S3"));
    // A warm-up run, as in timeDetailList.
    search(window);
    const double taken = bench::milliseconds([&] { search(window); });
    const bool met =
        reportTime(QStringLiteral("%1 price comparison of one item").arg(name), taken, QueryTarget, shownRows(window));
    database.report(QStringLiteral("  beside the floor"), taken,
                    {listing(book, QStringLiteral("price_54"),
                             QStringLiteral("pname = '材料8' and standard = 'S3' and price_54 <> -1 order by pname"))});
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets are created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bench::BenchDatabase database(arguments.mid(1));
    Quotations = database.count(0, Quotations);
    PrintListRows = database.count(1, PrintListRows);
    db::Connection &connection = database.connection();
    // Both books get the same number of rows. Only the partner column differs: c_name for
    // customers, f_name for suppliers.
    std::printf("%s: filled %d customer and %d supplier quotations and %d print-list rows in %.1f s\n",
                qPrintable(database.description()), Quotations, Quotations, PrintListRows, database.fill([&] {
                    fill(database, QStringLiteral("cpriceform"), QStringLiteral("c_name"));
                    fill(database, QStringLiteral("fpriceform"), QStringLiteral("f_name"));
                    fillPrintList(database);
                }));

    const sales::QuotationBook customers = sales::QuotationBook::customers();
    const sales::QuotationBook suppliers = sales::QuotationBook::suppliers();
    // Every timing is folded in with &=, so a single missed target makes the program print NO and
    // exit with 1.
    bool met = true;
    sales::QuotationDetailWindow customerDetail(connection);
    met &= timeDetailList(database, customerDetail, QStringLiteral("customer"), customers);
    purchasing::SupplierQuotationDetailWindow supplierDetail(connection);
    met &= timeDetailList(database, supplierDetail, QStringLiteral("supplier"), suppliers);
    sales::PriceComparisonWindow customerComparison(connection);
    met &= timeComparison(database, customerComparison, QStringLiteral("customer"), customers);
    purchasing::SupplierPriceComparisonWindow supplierComparison(connection);
    met &= timeComparison(database, supplierComparison, QStringLiteral("supplier"), suppliers);

    db::TableDataSet printList(connection, QStringLiteral("baojialinshi"));
    printList.open();
    int pages = 0;
    // The timing covers both building the sheet from the data set and counting its pages; the page
    // count is kept for the label.
    const double sheet = bench::milliseconds([&] {
        sales::QuotationSheet laidOut(reference::DataSetSource(printList), reference::firmTexts());
        pages = laidOut.document().pageCount();
    });
    met &= reportTime(QStringLiteral("quotation sheet of the print list (%1 pages)").arg(pages), sheet, SheetTarget,
                  printList.rowCount());
    std::printf("every target met: %s\n", met ? "yes" : "NO");
    return met ? 0 : 1;
}
