// The quotation listings and the quotation sheet on SQLite: 200,000 customer
// quotations and 200,000 supplier quotations over 400 items, 50
// specifications and 1,000 partners, a fifth of the prices not quoted. Times
// the value list and 查询 of each detail-list criterion and 查询 of the price
// comparison of one item and specification in both books (target: under
// 0.3 s each), and the laying
// out of the quotation sheet of 2,000 print-list rows (target: under 1 s).
//
// Usage: bench_quotations [quotations per book [print-list rows]]

#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "db/TableDataSet.h"
#include "purchasing/SupplierPriceComparisonWindow.h"
#include "purchasing/SupplierQuotationDetailWindow.h"
#include "reference/DataSetSource.h"
#include "sales/PriceComparisonWindow.h"
#include "sales/QuotationDetailWindow.h"
#include "sales/QuotationSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

int Quotations = 200000;
int PrintListRows = 2000;
constexpr double QueryTarget = 0.3;
constexpr double SheetTarget = 1.0;

const QString Numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ");

// A price of the width; one in ten is empty and one in ten -1, not quoted.
QString price(int width)
{
    return QStringLiteral("case when (i + %1) % 10 = 0 then null when (i + %1) % 10 = 5 then -1 else (i % 97) + %1 end")
        .arg(width);
}

void fill(db::Connection &connection, const QString &table, const QString &party)
{
    connection.run(QStringLiteral("insert into %1 (%2, pname, standard, piece, price_36, price_44, price_54, price_60) ")
                       .arg(table, party)
                   + Numbers.arg(Quotations - 1)
                   + QStringLiteral("select '客户' || (i % 1000), '材料' || (i % 400), 'S' || ((i / 400) % 50), "
                                    "case i % 3 when 0 then 'HKD' when 1 then 'NTD' else 'RMB' end, %1, %2, %3, %4 from n")
                         .arg(price(1), price(2), price(3), price(4)));
}

void fillPrintList(db::Connection &connection)
{
    connection.run(QStringLiteral("insert into baojialinshi (cname, bibie, pname, unit, \"36\", \"44\", \"54\", \"60\") ")
                   + Numbers.arg(PrintListRows - 1)
                   + QStringLiteral("select '华丰', 'NTD', '材料' || i || '     S1     黑', 'Y', i, i + 1, i + 2, i + 3 from n"));
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

bool reportTime(const QString &what, double taken, double target, int rows)
{
    std::printf("%-46s %6.3f s  (%d rows shown, target < %.1f s)%s\n", qPrintable(what), taken, rows, target,
                taken < target ? "" : "  OVER");
    return taken < target;
}

int shownRows(QWidget &window)
{
    return window.findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount();
}

void chooseWidth(QWidget &window, int width)
{
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(width + 1))->click();
}

void search(QWidget &window)
{
    window.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
}

// Choosing each criterion of the detail list, which fills its value list,
// and 查询 with the first value of that list.
bool timeDetailList(QWidget &window, const QString &book)
{
    bool met = true;
    chooseWidth(window, 1);
    auto *criterion = window.findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    for (int c = 0; c < criterion->count(); ++c) {
        const double choosing = seconds([&] { criterion->setCurrentIndex(c); });
        met &= reportTime(QStringLiteral("%1 value list of %2").arg(book, criterion->itemText(c)), choosing, QueryTarget,
                          window.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->count());
        search(window);  // the first run reads the pages into the cache
        const double taken = seconds([&] { search(window); });
        met &= reportTime(QStringLiteral("%1 detail list by %2").arg(book, criterion->itemText(c)), taken, QueryTarget,
                      shownRows(window));
    }
    return met;
}

bool timeComparison(QWidget &window, const QString &book)
{
    chooseWidth(window, 2);
    window.findChild<QComboBox *>(QStringLiteral("ComboBox5"))->setEditText(QStringLiteral("材料8"));
    window.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("S3"));
    search(window);
    const double taken = seconds([&] { search(window); });
    return reportTime(QStringLiteral("%1 price comparison of one item").arg(book), taken, QueryTarget, shownRows(window));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        Quotations = std::max(1, arguments[1].toInt());
    if (arguments.size() > 2)
        PrintListRows = std::max(1, arguments[2].toInt());
    QTemporaryDir folder;
    db::Connection connection(db::DatabaseUrl::parse(folder.filePath(QStringLiteral("bench.sqlite"))));
    connection.open();
    db::SchemaBuilder(connection).createMissing();
    std::printf("filled %d customer and %d supplier quotations and %d print-list rows in %.1f s\n", Quotations,
                Quotations, PrintListRows, seconds([&] {
                    connection.transaction([&] {
                        fill(connection, QStringLiteral("cpriceform"), QStringLiteral("c_name"));
                        fill(connection, QStringLiteral("fpriceform"), QStringLiteral("f_name"));
                        fillPrintList(connection);
                    });
                }));

    bool met = true;
    sales::QuotationDetailWindow customerDetail(connection);
    met &= timeDetailList(customerDetail, QStringLiteral("customer"));
    purchasing::SupplierQuotationDetailWindow supplierDetail(connection);
    met &= timeDetailList(supplierDetail, QStringLiteral("supplier"));
    sales::PriceComparisonWindow customerComparison(connection);
    met &= timeComparison(customerComparison, QStringLiteral("customer"));
    purchasing::SupplierPriceComparisonWindow supplierComparison(connection);
    met &= timeComparison(supplierComparison, QStringLiteral("supplier"));

    db::TableDataSet printList(connection, QStringLiteral("baojialinshi"));
    printList.open();
    int pages = 0;
    const double sheet = seconds([&] {
        sales::QuotationSheet laidOut(reference::DataSetSource(printList), reference::firmTexts());
        pages = laidOut.document().pageCount();
    });
    met &= reportTime(QStringLiteral("quotation sheet of the print list (%1 pages)").arg(pages), sheet, SheetTarget,
                  printList.rowCount());
    std::printf("every target met: %s\n", met ? "yes" : "NO");
    return met ? 0 : 1;
}
