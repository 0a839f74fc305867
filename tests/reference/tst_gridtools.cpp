/*
 * Exercises the grid tools and the layout memory on real widgets over the youseyan table, which
 * fillInspections fills with generated inspection rows. Most tests open a TableDataSet, wrap it in
 * a GridWindow, drive the grid by mouse clicks or keys, and compare what it shows with what the
 * database itself returns through databaseOrder. initTestCase points user settings at a temporary
 * directory for the whole run. init resets the database and clears the operator before each test,
 * so kept layouts start empty and nothing carries from one test into the next.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/DataSetModel.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/TextForms.h"
#include "reference/GridTools.h"
#include "reference/LayoutMemory.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using reference::GridTools;
using reference::LayoutMemory;
using reference::WindowLayout;

namespace {

// The three grid columns in logical order, so section 0 is pname, 1 is color and 2 is jianshu; the
// tests pick sections by these positions.
const QVector<db::GridColumn> GridColumns{{QStringLiteral("pname")}, {QStringLiteral("color")},
                                          {QStringLiteral("jianshu")}};
// The colour the filter and the statement test for; fillInspections gives row i the colour 颜色(i %
// 3), so of 10000 rows the 3334 with i % 3 == 1 match.
const QString Colour = QStringLiteral("颜色1");

// A window of its own around an equipped grid, as a module window holds one.
struct GridWindow {
    // The model is declared before the window, so it is built first and destroyed last, after the
    // window has deleted the grid that shows it.
    GridWindow(db::TableDataSet &data, const QString &name = QStringLiteral("GridTestF"))
        : model(data, GridColumns), grid(new QTableView)
    {
        window.setObjectName(name);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setModel(&model);
        // The layout takes the parentless grid into the window, which from then on owns and
        // deletes it.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        // The grid is equipped only after its model is set; a model set later has to be announced
        // with followModel, as the statement case does.
        tools = GridTools::equip(grid);
    }

    db::DataSetModel model;
    QWidget window;
    QTableView *grid;
    GridTools *tools;
};

void clickTitle(QTableView *grid, int section)
{
    QHeaderView *header = grid->horizontalHeader();
    // Clicks 5 pixels inside the left edge of the section, at half the header height;
    // sectionViewportPosition gives where the logical section stands now, so a moved section is
    // still hit.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

QStringList shownTexts(QAbstractItemModel &model, int column)
{
    // Fetches every remaining batch first, since rowCount covers only the rows fetched so far and
    // the comparison is with every row the database returns.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

} // namespace

// The grid's own tools: sorting by the database, copying and summing the
// selected cells, and the layout kept per operator.
class GridToolsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Both formats are redirected, so kept layouts land in the temporary directory whichever
        // format is written; the directory lives as long as the test object.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        // The scripted dialogs take the place of message boxes, so no test waits on one.
        reference::DialogService::install(&m_dialogs);
    }

    void init()
    {
        m_db.reset();
        // No operator is set, the state nothingIsKeptBeforeSignIn tests.
        LayoutMemory::setOperator(QString());
    }

    void sortsByTheDatabaseWithTheFilterKept_data()
    {
        QTest::addColumn<bool>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("table, text") << false << "pname" << false;
        QTest::newRow("table, number") << false << "jianshu" << false;
        QTest::newRow("table, text, filtered") << false << "pname" << true;
        QTest::newRow("table, number, filtered") << false << "jianshu" << true;
        // Statement rows always compare against filtered rows, since the query itself keeps only
        // Colour.
        QTest::newRow("statement, text") << true << "pname" << true;
        QTest::newRow("statement, number") << true << "jianshu" << true;
    }

    void sortsByTheDatabaseWithTheFilterKept()
    {
        QFETCH(bool, statement);
        QFETCH(QString, column);
        QFETCH(bool, filtered);
        fillInspections(10000);
        db::TableDataSet data(m_db.connection(), QStringLiteral("youseyan"));
        data.setFilter(db::RowFilter::equals(QStringLiteral("color"), Colour));
        // The filter is set in every case but applied only when filtered is true.
        data.setFiltered(filtered);
        data.open();
        GridWindow shown(data);
        // Declared outside the branch so the statement's model outlives every use the grid makes
        // of it.
        db::QueryModel result(m_db.connection());
        if (statement) {
            db::Query query(m_db.connection());
            // Aliased columns keep their positions, so pname and jianshu are still sections 0 and
            // 2.
            query.setText(QStringLiteral("select pname 品名, color 颜色, jianshu 件数 from youseyan where color = :Q1"));
            query.setParam(QStringLiteral("Q1"), Colour);
            result.open(query);
            shown.grid->setModel(&result);
            shown.tools->followModel();
        }
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        const int sorted = column == QLatin1String("pname") ? 0 : 2;

        clickTitle(shown.grid, sorted);
        // The expected order comes from the database itself, so ties, collation and number
        // ordering are whatever the database does; the grid must show exactly that order over all
        // fetched rows.
        QCOMPARE(shownTexts(*shown.grid->model(), sorted), databaseOrder(column, filtered || statement, false));
        QVERIFY(shown.grid->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(shown.grid->horizontalHeader()->sortIndicatorSection(), sorted);
        QCOMPARE(shown.grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

        // A second click on the same title turns the order descending.
        clickTitle(shown.grid, sorted);
        QCOMPARE(shownTexts(*shown.grid->model(), sorted), databaseOrder(column, filtered || statement, true));
        QCOMPARE(shown.grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // An order the window fixes stays until the clerk clicks a title.
    void fixedOrderStaysUntilClicked()
    {
        fillInspections(300);
        db::TableDataSet data(m_db.connection(), QStringLiteral("youseyan"));
        // The data set's own order: colour flagged true, then jianshu; row 0 showing 颜色2 means the
        // flag orders colour from 颜色2 down.
        data.setOrder({{QStringLiteral("color"), true}, {QStringLiteral("jianshu")}});
        data.open();
        GridWindow shown(data);
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        // An order fixed by the data set shows no sort indicator.
        QVERIFY(!shown.grid->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(shown.model.index(0, 1).data().toString(), QStringLiteral("颜色2"));
        clickTitle(shown.grid, 1);
        // Clicking the colour title replaces the fixed order with an ascending one, so 颜色0 comes
        // first.
        QCOMPARE(shown.model.index(0, 1).data().toString(), QStringLiteral("颜色0"));
        QVERIFY(shown.grid->horizontalHeader()->isSortIndicatorShown());
    }

    void copiesAndSumsSelectedCells()
    {
        // With 3 rows, row i gets 材料(i * 7919 % 3) and 颜色(i % 3), so ordered by jianshu the rows
        // are (材料2, 颜色1, 7), (材料1, 颜色2, 14), (材料0, 颜色0, 21).
        fillInspections(3);
        db::TableDataSet data(m_db.connection(), QStringLiteral("youseyan"));
        data.setOrder({{QStringLiteral("jianshu")}});
        data.open();
        db::DataSetModel model(data, GridColumns);
        QMainWindow main;
        auto *grid = new QTableView;
        grid->setModel(&model);
        main.setCentralWidget(grid);
        // QMainWindow creates its status bar on this first call, so the bar exists before the grid
        // is equipped.
        main.statusBar();
        GridTools *tools = GridTools::equip(grid);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Moves jianshu to the front, so the visual column order becomes jianshu, pname, color.
        grid->horizontalHeader()->moveSection(2, 0);
        QItemSelection cells;
        // Selects 材料2 and 7 in row 0, 颜色2 in row 1 and 21 in row 2.
        for (const QModelIndex &cell : {model.index(0, 0), model.index(0, 2), model.index(2, 2), model.index(1, 1)})
            cells.select(cell, cell);
        grid->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);

        // jianshu is i * 7 % 101 for i = 1, 2, 3: 7, 14, 21.
        QTest::keySequence(grid, QKeySequence::Copy);
        // One line per row from the first to the last selected, cells in visual column order
        // separated by tabs and unselected cells left empty: row 0 gives 7, 材料2 and an empty
        // colour.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("7\t材料2\t\n\t\t颜色2\n21\t\t\n"));
        // Only the numeric cells count: 7 and 21 give a count of 2 and a sum of 28, and the two
        // text cells are left out.
        QCOMPARE(tools->sumsText(), QStringLiteral("计数：2    求和：28"));
        auto *panel = main.statusBar()->findChild<QLabel *>(QStringLiteral("SelectionSums"));
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->text(), tools->sumsText());

        // With only a text cell selected there is nothing to sum, so the text is empty and the
        // panel hides.
        grid->selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(tools->sumsText(), QString());
        QVERIFY(!panel->isVisible());
    }

    void keepsTheLayoutPerOperator()
    {
        fillInspections(3);
        db::TableDataSet data(m_db.connection(), QStringLiteral("youseyan"));
        data.open();
        QVector<int> defaults;
        LayoutMemory::setOperator(QStringLiteral("clerk"));
        {
            GridWindow first(data);
            first.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first.window));
            // Widths are taken before any change, to compare restored or unkept layouts against.
            defaults = widthsOf(first.grid);
            first.grid->setColumnWidth(1, 222);
            // Visual order becomes jianshu, pname, color; closing the window keeps both changes
            // for clerk.
            first.grid->horizontalHeader()->moveSection(2, 0);
            first.window.close();
        }
        {
            GridWindow again(data);
            again.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&again.window));
            QCOMPARE(again.grid->columnWidth(1), 222);
            QCOMPARE(again.grid->horizontalHeader()->logicalIndex(0), 2);
            // shownSections lists the logical sections in visual order.
            QCOMPARE(again.tools->shownSections(), (QVector<int>{2, 0, 1}));
            // Another operator opening a window of the same name gets the defaults, not clerk's
            // layout.
            LayoutMemory::setOperator(QStringLiteral("another"));
            GridWindow another(data);
            another.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&another.window));
            QCOMPARE(widthsOf(another.grid), defaults);
            another.window.close();

            LayoutMemory::setOperator(QStringLiteral("clerk"));
            // Restoring drops clerk's width of 222 and the moved section.
            again.tools->restoreDefaultLayout();
            QCOMPARE(widthsOf(again.grid), defaults);
            QCOMPARE(again.tools->shownSections(), (QVector<int>{0, 1, 2}));
            again.grid->setColumnWidth(0, 150);
            // What is left when the window closes is kept again.
            again.window.close();
        }
        GridWindow last(data);
        last.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&last.window));
        QCOMPARE(last.grid->columnWidth(0), 150);
        // Column 1 is back at its default, because the restore came before the last close.
        QCOMPARE(last.grid->columnWidth(1), defaults[1]);
    }

    void nothingIsKeptBeforeSignIn()
    {
        fillInspections(3);
        db::TableDataSet data(m_db.connection(), QStringLiteral("youseyan"));
        data.open();
        QVector<int> defaults;
        {
            GridWindow first(data);
            first.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first.window));
            defaults = widthsOf(first.grid);
            first.grid->setColumnWidth(1, 222);
            first.window.close();
        }
        GridWindow again(data);
        again.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again.window));
        // With no operator set, the width of 222 is not kept.
        QCOMPARE(widthsOf(again.grid), defaults);
    }

    // A kind of window opens where and as large as the last one of the kind
    // was left, per operator; a window of fixed size keeps its size and
    // comes back only to its place.
    void keepsTheWindowPlacePerOperator_data()
    {
        QTest::addColumn<bool>("resizable");
        QTest::newRow("resizable") << true;
        QTest::newRow("fixed size") << false;
    }
    void keepsTheWindowPlacePerOperator()
    {
        QFETCH(bool, resizable);
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Every window opens here first; this geometry is what restoreDefault brings back.
        const QRect opened(20, 30, 400, 300);
        const auto openWindow = [&] {
            auto *window = new QWidget;
            window->setObjectName(QStringLiteral("TKindF"));
            if (!resizable)
                window->setFixedSize(380, 260);
            QMdiSubWindow *frame = area.addSubWindow(window);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->show();
            frame->setGeometry(opened);
            // Registered after the opening geometry is set, so that geometry is the default while
            // a kept place, where one exists, is applied over it.
            WindowLayout::remember(window, frame);
            return frame;
        };
        LayoutMemory::setOperator(QStringLiteral("clerk"));
        QMdiSubWindow *first = openWindow();
        const QRect left(150, 120, 500, 400);
        first->setGeometry(left);
        // The area may adjust the requested rectangle, so the kept geometry is read back rather
        // than taken from left.
        const QRect kept = first->geometry();
        first->close();

        QMdiSubWindow *again = openWindow();
        QCOMPARE(again->pos(), kept.topLeft());
        // A fixed-size window comes back at its kept position but with its opening size, 400 by
        // 300.
        QCOMPARE(again->size(), resizable ? kept.size() : opened.size());
        WindowLayout::of(again->widget())->restoreDefault();
        QCOMPARE(again->geometry(), opened);
        again->close();

        LayoutMemory::setOperator(QStringLiteral("another"));
        first = openWindow();
        first->setGeometry(left);
        first->close();
        LayoutMemory::setOperator(QStringLiteral("clerk"));
        // Clerk's last kept place is the default left by restoreDefault, and another's move must
        // not have replaced it.
        QCOMPARE(openWindow()->geometry(), opened);
    }

private:
    // Inspection i of 1..rows: item 材料(i * 7919 % rows), colour 颜色(i % 3), i * 7 % 101 pieces.
    void fillInspections(int rows)
    {
        // The recursive CTE numbers i from 1 to rows; %1 is both the bound and the modulus of the
        // item number, e.g. for 3 rows row 1 gets 材料2 because 7919 % 3 is 2.
        m_db.connection().run(QStringLiteral("insert into youseyan (pname, color, jianshu) "
                                             "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                             "select '材料' || (i * 7919 % %1), '颜色' || (i % 3), i * 7 % 101 from n")
                                  .arg(rows));
    }

    QStringList databaseOrder(const QString &column, bool filtered, bool descending)
    {
        // The unfiltered form still holds one placeholder, so the same bound Colour fits both
        // statements.
        QSqlQuery query = m_db.connection().run(
            QStringLiteral("select %1 from youseyan where %2 order by %1%3")
                .arg(column, filtered ? QStringLiteral("color = ?") : QStringLiteral("1 = 1 or color = ?"),
                     descending ? QStringLiteral(" desc") : QString()),
            {Colour});
        QStringList texts;
        // displayText renders each value as the model shows it, so the lists compare text to text.
        while (query.next())
            texts << db::displayText(query.value(0));
        return texts;
    }

    static QVector<int> widthsOf(const QTableView *grid)
    {
        QVector<int> widths;
        // Widths are read by logical column, so moving a section does not reorder this list.
        for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
            widths << grid->columnWidth(c);
        return widths;
    }

    TestDatabase m_db;
    QTemporaryDir m_settings;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(GridToolsTest)
#include "tst_gridtools.moc"
