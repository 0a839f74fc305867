/*
 * Tests the detail-list and price-comparison windows of both quotation tables, the customer one
 * (cpriceform) and the supplier one (fpriceform). Every test row starts the same way. init resets
 * the database and the dialog script, then four fixed quotations are inserted and one of four
 * windows is opened through newWindow. The window is then driven only through named children:
 * RadioButton1 to RadioButton4 pick the width, ComboBox5 and ComboBox1 hold the criterion and its
 * value, and SpeedButton1 runs the query. Results are read back from the model of DBGrid1 and from
 * the dialogs recorded in m_dialogs. open must run before list, grid, chooseWidth or search, since
 * each of them looks inside m_window.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "purchasing/SupplierPriceComparisonWindow.h"
#include "purchasing/SupplierQuotationDetailWindow.h"
#include "sales/PriceComparisonWindow.h"
#include "sales/QuotationDetailWindow.h"

#include <QAbstractButton>
#include <QBrush>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// Book picks both the table and the window family, and Listing picks the detail list or the
// comparison, so the two together select one of the four windows.
enum class Book { Customers, Suppliers };
enum class Listing { Detail, Comparison };

// Quotations A to D of one table. B has no 44" price and -1 for 60"; C lacks
// the 54" price; D is of another item.
void insertQuotations(db::Connection &connection, Book book)
{
    // The two tables share their item, specification, currency and price columns and differ only
    // in the party column, so the same four rows feed both books.
    const QString sql = book == Book::Customers
        ? QStringLiteral("insert into cpriceform (c_name, pname, standard, piece, price_36, price_44, price_54, price_60) "
                         "values (?, ?, ?, ?, ?, ?, ?, ?)")
        : QStringLiteral("insert into fpriceform (f_name, pname, standard, piece, price_36, price_44, price_54, price_60) "
                         "values (?, ?, ?, ?, ?, ?, ?, ?)");
    // A default-constructed QVariant, bound for each missing price; B's -1 at 60" is an ordinary
    // value, which the listings must treat as not quoted.
    const QVariant none;
    const QList<QVariantList> rows{
        {"A", "网布", "S1", "NTD", 10, 11, 12, 13},
        {"B", "网布", "S1", "HKD", 20, none, 22, -1},
        {"C", "网布", "S2", "NTD", 30, 31, none, 33},
        {"D", "皮革", "S1", "RMB", none, 41, 42, 43},
    };
    // Each row binds its eight values, in order, to the eight placeholders.
    for (const QVariantList &row : rows)
        connection.run(sql, row);
}

// The caller owns the returned widget; open hands it straight to m_window.
QWidget *newWindow(db::Connection &connection, Book book, Listing listing)
{
    if (listing == Listing::Detail)
        return book == Book::Customers ? new sales::QuotationDetailWindow(connection)
                                       : new purchasing::SupplierQuotationDetailWindow(connection);
    return book == Book::Customers ? new sales::PriceComparisonWindow(connection)
                                   : new purchasing::SupplierPriceComparisonWindow(connection);
}

// Keeps the item order of the combo box, so tests that compare its result without sorting also
// check the window's own order.
QStringList listTexts(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

// Registers Book with the meta-type system, which it needs to be a QTest data column read back by
// QFETCH.
Q_DECLARE_METATYPE(Book)

// The detail lists and price comparisons of both quotation tables: one width
// class at a time, value lists of the quotations priced in it.
class QuotationListingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row, so each row sees only its own inserted quotations and only the
    // dialogs it caused itself.
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
    }
    // Destroys the window after each row, before the next init resets the database under it.
    void cleanup() { m_window.reset(); }

    // The width is an index from 0 to 3 for 36", 44", 54" and 60". Only A and B are 网布 S1: C is S2
    // and D is 皮革. B has no 44" price and has -1 at 60", so A alone is listed at 44" and at 60".
    void theComparisonListsTheQuotationsPricedInTheWidth_data()
    {
        QTest::addColumn<Book>("book");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("quoted");   // party:price, of 网布 S1
        // Each pair gives the Book value and the name that fills %s in the row label, so every
        // case runs once per table.
        for (const auto &[book, name] : {std::pair{Book::Customers, "customers"}, std::pair{Book::Suppliers, "suppliers"}}) {
            QTest::addRow("%s 36", name) << book << 0 << QStringList{"A:10", "B:20"};
            QTest::addRow("%s 44", name) << book << 1 << QStringList{"A:11"};
            QTest::addRow("%s 54", name) << book << 2 << QStringList{"A:12", "B:22"};
            QTest::addRow("%s 60", name) << book << 3 << QStringList{"A:13"};
        }
    }
    void theComparisonListsTheQuotationsPricedInTheWidth()
    {
        QFETCH(Book, book);
        QFETCH(int, width);
        QFETCH(QStringList, quoted);
        insertQuotations(m_db.connection(), book);
        open(book, Listing::Comparison);
        chooseWidth(width);
        // The item and specification are typed into the edit fields rather than picked from the
        // lists.
        list("ComboBox5")->setEditText("网布");
        list("ComboBox1")->setEditText("S1");
        search();
        QStringList shown;
        // Column 0 holds the party and column 4 the price; sorting the pairs afterwards makes the
        // row order of the grid irrelevant.
        for (int r = 0; r < grid()->rowCount(); ++r)
            shown << grid()->index(r, 0).data().toString() + ":" + grid()->index(r, 4).data().toString();
        shown.sort();
        QCOMPARE(shown, quoted);
        // Only the party column's title depends on the book; the price title is the same for both,
        // and the rows below check its colour.
        QCOMPARE(grid()->headerData(0, Qt::Horizontal).toString(),
                 book == Book::Customers ? QStringLiteral("客户名称") : QStringLiteral("厂商名称"));
        QCOMPARE(grid()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("单价"));
        // Both the price header and the first price cell are drawn red. index(0, 4) relies on
        // every data row listing at least one quotation.
        QCOMPARE(grid()->headerData(4, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(grid()->index(0, 4).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    }

    // At 36" A, B and C are priced, so only 网布 is offered, with S1 and S2. At 54" C is unpriced
    // and D is not, so 皮革 joins and only S1 is left.
    void theComparisonsListsHoldWhatIsPricedInTheWidth_data()
    {
        QTest::addColumn<Book>("book");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("specifications");
        for (const auto &[book, name] : {std::pair{Book::Customers, "customers"}, std::pair{Book::Suppliers, "suppliers"}}) {
            QTest::addRow("%s 36", name) << book << 0 << QStringList{"网布"} << QStringList{"S1", "S2"};
            QTest::addRow("%s 54", name) << book << 2 << QStringList{"皮革", "网布"} << QStringList{"S1"};
        }
    }
    void theComparisonsListsHoldWhatIsPricedInTheWidth()
    {
        QFETCH(Book, book);
        QFETCH(int, width);
        QFETCH(QStringList, items);
        QFETCH(QStringList, specifications);
        insertQuotations(m_db.connection(), book);
        open(book, Listing::Comparison);
        // Before a width is chosen, both lists show their prompt texts; choosing a width clears
        // those texts (checked further down), and only then are the lists filled.
        QCOMPARE(list("ComboBox5")->currentText(), QStringLiteral("请选择品名!"));
        QCOMPARE(list("ComboBox1")->currentText(), QStringLiteral("请选择规格!"));
        chooseWidth(width);
        QStringList shownItems = listTexts(list("ComboBox5"));
        shownItems.sort();
        QCOMPARE(shownItems, items);
        // The specifications are compared without sorting, so their order in the window is part of
        // what is checked; the items are sorted first.
        QCOMPARE(listTexts(list("ComboBox1")), specifications);
        QCOMPARE(list("ComboBox5")->currentText(), QString());
        QCOMPARE(list("ComboBox1")->currentText(), QString());
    }

    // The rows cover empty texts, the two prompt texts themselves, 皮革 with S2 (D, the only 皮革
    // quotation, is S1) and an item no quotation has.
    void aComparisonOfTextsThatMatchNothingIsEmpty_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("specification");
        QTest::newRow("empty texts") << "" << "";
        QTest::newRow("the initial texts") << "请选择品名!" << "请选择规格!";
        QTest::newRow("never together") << "皮革" << "S2";
        QTest::newRow("unknown item") << "帆布" << "S1";
    }
    void aComparisonOfTextsThatMatchNothingIsEmpty()
    {
        QFETCH(QString, item);
        QFETCH(QString, specification);
        insertQuotations(m_db.connection(), Book::Customers);
        open(Book::Customers, Listing::Comparison);
        chooseWidth(0);
        list("ComboBox5")->setEditText(item);
        list("ComboBox1")->setEditText(specification);
        search();
        // A query that matches nothing still lays out the five columns and shows no message.
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(grid()->columnCount(), 5);
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    // The listing travels as an int because only Book is registered as a meta-type; it is cast
    // back to Listing before the window is opened.
    void aQueryWithoutAWidthAsksForOne_data()
    {
        QTest::addColumn<Book>("book");
        QTest::addColumn<int>("listing");
        QTest::newRow("customer detail list") << Book::Customers << int(Listing::Detail);
        QTest::newRow("customer comparison") << Book::Customers << int(Listing::Comparison);
        QTest::newRow("supplier detail list") << Book::Suppliers << int(Listing::Detail);
        QTest::newRow("supplier comparison") << Book::Suppliers << int(Listing::Comparison);
    }
    void aQueryWithoutAWidthAsksForOne()
    {
        QFETCH(Book, book);
        QFETCH(int, listing);
        insertQuotations(m_db.connection(), book);
        open(book, Listing(listing));
        // With no width chosen, picking the first criterion leaves the value list empty, and
        // searching then shows exactly the width prompt and no rows.
        list("ComboBox5")->setCurrentIndex(0);
        QCOMPARE(list("ComboBox1")->count(), 0);
        search();
        QCOMPARE(m_dialogs.texts(), QStringList{"请先选择幅宽"});
        QCOMPARE(grid()->rowCount(), 0);
    }

    // Each criterion's values are those of the quotations priced in the width:
    // an empty price and -1 count as not quoted.
    void theDetailListsValuesAreThoseQuotedInTheWidth_data()
    {
        // criterion is the ComboBox5 index: 0 party, 2 specification, 3 currency. For example, at
        // 44" B has no price, so A, C and D remain. At 60" B's -1 drops it the same way. At 36" D
        // is unpriced, which leaves the distinct currencies HKD and NTD.
        QTest::addColumn<Book>("book");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QStringList>("values");
        for (const auto &[book, name] : {std::pair{Book::Customers, "customers"}, std::pair{Book::Suppliers, "suppliers"}}) {
            QTest::addRow("%s party 44", name) << book << 1 << 0 << QStringList{"A", "C", "D"};
            QTest::addRow("%s party 60", name) << book << 3 << 0 << QStringList{"A", "C", "D"};
            QTest::addRow("%s party 54", name) << book << 2 << 0 << QStringList{"A", "B", "D"};
            QTest::addRow("%s currency 36", name) << book << 0 << 3 << QStringList{"HKD", "NTD"};
            QTest::addRow("%s specification 54", name) << book << 2 << 2 << QStringList{"S1"};
        }
    }
    void theDetailListsValuesAreThoseQuotedInTheWidth()
    {
        QFETCH(Book, book);
        QFETCH(int, width);
        QFETCH(int, criterion);
        QFETCH(QStringList, values);
        insertQuotations(m_db.connection(), book);
        open(book, Listing::Detail);
        chooseWidth(width);
        list("ComboBox5")->setCurrentIndex(criterion);
        // The values are compared in window order, and the first of them becomes the current
        // value.
        QCOMPARE(listTexts(list("ComboBox1")), values);
        QCOMPARE(list("ComboBox1")->currentText(), values.first());
    }

    // A quotation not priced in the width is listed all the same, with an empty price.
    void theDetailListShowsThePriceOfTheChosenWidth_data()
    {
        // A criterion of -1 clears the ComboBox5 selection; with an empty value this lists every
        // quotation of the width.
        QTest::addColumn<Book>("book");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("criterion");    // -1: none chosen
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        for (const auto &[book, name] : {std::pair{Book::Customers, "customers"}, std::pair{Book::Suppliers, "suppliers"}}) {
            // At 44" B has no price but is still listed, as "B:". B's -1 at 60" is shown as it is
            // stored. At 54" with no criterion all four are listed, with C's price empty.
            QTest::addRow("%s item 36", name) << book << 0 << 1 << "网布" << QStringList{"A:10", "B:20", "C:30"};
            QTest::addRow("%s item 44", name) << book << 1 << 1 << "网布" << QStringList{"A:11", "B:", "C:31"};
            QTest::addRow("%s party 60", name) << book << 3 << 0 << "B" << QStringList{"B:-1"};
            QTest::addRow("%s no criterion 54", name) << book << 2 << -1 << "" << QStringList{"A:12", "B:22", "C:", "D:42"};
        }
    }
    void theDetailListShowsThePriceOfTheChosenWidth()
    {
        QFETCH(Book, book);
        QFETCH(int, width);
        QFETCH(int, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        insertQuotations(m_db.connection(), book);
        open(book, Listing::Detail);
        chooseWidth(width);
        list("ComboBox5")->setCurrentIndex(criterion);
        list("ComboBox1")->setEditText(value);
        search();
        // The recorded dialog is used as the failure message, so any unexpected message is visible
        // in the test output.
        QVERIFY2(m_dialogs.shown.isEmpty(), qPrintable(m_dialogs.last()));
        QStringList shown;
        for (int r = 0; r < grid()->rowCount(); ++r)
            shown << grid()->index(r, 0).data().toString() + ":" + grid()->index(r, 4).data().toString();
        shown.sort();
        QCOMPARE(shown, rows);
        // Columns 1 to 4 carry fixed titles in both books; column 0 is not checked here.
        const QStringList titles{grid()->headerData(1, Qt::Horizontal).toString(), grid()->headerData(2, Qt::Horizontal).toString(),
                                 grid()->headerData(3, Qt::Horizontal).toString(), grid()->headerData(4, Qt::Horizontal).toString()};
        QCOMPARE(titles, (QStringList{"品名", "规格", "币别", "单价"}));
    }

    // The value list is refilled only when a criterion is picked. After the switch from 36" to 60"
    // it still holds 36"'s A, B and C, while the four criteria stay in ComboBox5.
    void aNewWidthEmptiesTheDetailListsFields()
    {
        insertQuotations(m_db.connection(), Book::Customers);
        open(Book::Customers, Listing::Detail);
        chooseWidth(0);
        list("ComboBox5")->setCurrentIndex(0);
        QCOMPARE(list("ComboBox1")->currentText(), QStringLiteral("A"));
        chooseWidth(3);
        QCOMPARE(list("ComboBox5")->currentText(), QString());
        QCOMPARE(list("ComboBox1")->currentText(), QString());
        QCOMPARE(list("ComboBox5")->count(), 4);
        // The values are those of 36" until a criterion is chosen again.
        QCOMPARE(listTexts(list("ComboBox1")), (QStringList{"A", "B", "C"}));
        list("ComboBox5")->setCurrentIndex(0);
        QCOMPARE(listTexts(list("ComboBox1")), (QStringList{"A", "C", "D"}));
    }

private:
    // Replaces and destroys any window opened earlier in the same row.
    void open(Book book, Listing listing)
    {
        m_window.reset(newWindow(m_db.connection(), book, listing));
        m_window->show();
    }
    // Looks the child up by object name anywhere below the window, not only among its direct
    // children.
    QComboBox *list(const QString &name) const { return m_window->findChild<QComboBox *>(name); }
    QAbstractItemModel *grid() const { return m_window->findChild<QTableView *>("DBGrid1")->model(); }
    // Maps a width index to its button: for example, chooseWidth(2) clicks RadioButton3, which is
    // 54" in the data rows.
    void chooseWidth(int width) { m_window->findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(width + 1))->click(); }
    void search() { m_window->findChild<QAbstractButton *>("SpeedButton1")->click(); }

    // m_db is reset and m_dialogs cleared before each row; m_window owns the one window under
    // test.
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<QWidget> m_window;
};

// QTEST_MAIN supplies main(), and the moc include is needed because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(QuotationListingTest)
#include "tst_quotationlistings.moc"
