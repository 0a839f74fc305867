// The monthly stock report: 20,000 stock rows of one family, a million
// inspections and a million approved requisition lines over three years. Times
// 查询 for one month against the same figures read with four statements per
// stock row, and against one grouped query run by the engine's own shell
// (sqlite3 or psql), which is as fast as the database answers; then checks
// that the three give every stock row the same four figures. Target: 查询
// within 1.2 times the shell's query.
//
// Usage: bench_monthlystock [DATABASE-URL] [stock rows [movements per table]]

#include "bench/support/BenchDatabase.h"
#include "stock/MonthlyStockFigures.h"
#include "stock/MonthlyStockWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

int StockRows = 20000;
int Movements = 1000000;
const QDate From(2024, 6, 1);
const QDate To(2024, 6, 30);

// One stock row's item key and its four figures: opening balance, receipts,
// issues, closing balance.
struct RowFigures {
    QString key;
    std::array<double, 4> figures{};
};

QString keyOf(const QString &pname, const QString &width, const QString &scale, const QString &color)
{
    return QStringList{pname, width, scale, color}.join(QLatin1Char('|'));
}

// The item key of number k: 400 names, 10 colours, 5 specifications.
QString itemColumns(const QString &k)
{
    return QStringLiteral("'材料' || (%1 / 50), '颜色' || (%1 % 10), '0.' || ((%1 / 10) % 5) || 'MM', '54cm'").arg(k);
}

void fill(bench::BenchDatabase &database)
{
    db::Connection &connection = database.connection();
    connection.run(QStringLiteral("insert into yousekucun (pname, color, scale, b1, f_name, number) ")
                   + database.numbers(StockRows)
                   + QStringLiteral("select %1, '厂商', 0 from n").arg(itemColumns(QStringLiteral("i"))));
    const QString moment = database.dayAfter(QDate(2022, 1, 1), QStringLiteral("i % 1096"));
    connection.run(QStringLiteral("insert into youseyan (pname, color, scale, b1, yanshu, date) ")
                   + database.numbers(Movements)
                   + QStringLiteral("select %1, i % 50 + 1, %2 from n")
                         .arg(itemColumns(QStringLiteral("(i * 7919 % %1)").arg(StockRows)), moment));
    connection.run(QStringLiteral("insert into linliaoshen (pname, color, scale, width, shinumber, date) ")
                   + database.numbers(Movements)
                   + QStringLiteral("select %1, i % 20 + 1, %2 from n")
                         .arg(itemColumns(QStringLiteral("(i * 104729 % %1)").arg(StockRows)), moment));
}

QVector<RowFigures> groupedFigures(db::Connection &connection)
{
    QVector<RowFigures> rows;
    for (const stock::MonthlyStockRow &r :
         stock::MonthlyStockFigures::compute(connection, stock::tablesOf(stock::Family::ColourFabric), From, To))
        rows.append({keyOf(r.pname, r.width, r.scale, r.color), {r.opening, r.received, r.issued, r.closing}});
    return rows;
}

// The figures as four statements per stock row read them. The stock rows are
// read whole first: PostgreSQL's client drops a result still being read when
// the connection runs another statement.
QVector<RowFigures> fourStatementsPerRow(db::Connection &connection)
{
    QVector<QVariantList> items;
    QSqlQuery stock = connection.run(QStringLiteral("select pname,b1,scale,color from yousekucun  order by pname,b1"));
    while (stock.next())
        items.append({stock.value(0), stock.value(1), stock.value(2), stock.value(3)});
    QSqlQuery sums[] = {
        connection.prepare(QStringLiteral("select sum(yanshu) from youseyan where pname=? and b1=? and scale=? and color=? and date<?")),
        connection.prepare(QStringLiteral("select sum(shinumber) from linliaoshen where pname=? and width=? and scale=? and color=? and date<?")),
        connection.prepare(QStringLiteral("select sum(yanshu) from youseyan where pname=? and b1=? and scale=? and color=? and date>=? and date<=?")),
        connection.prepare(QStringLiteral("select sum(shinumber) from linliaoshen where pname=? and width=? and scale=? and color=? and date>=? and date<=?")),
    };
    QVector<RowFigures> rows;
    for (const QVariantList &item : items) {
        double sum[4] = {};
        for (int s = 0; s < 4; ++s) {
            for (int c = 0; c < 4; ++c)
                sums[s].bindValue(c, item[c]);
            sums[s].bindValue(4, From.toString(Qt::ISODate));
            if (s >= 2)
                sums[s].bindValue(5, To.toString(Qt::ISODate));
            connection.run(sums[s]);
            if (sums[s].next())
                sum[s] = sums[s].value(0).toDouble();
        }
        const double opening = sum[0] - sum[1];
        rows.append({keyOf(item[0].toString(), item[1].toString(), item[2].toString(), item[3].toString()),
                     {opening, sum[2], sum[3], opening + sum[2] - sum[3]}});
    }
    return rows;
}

// The report's figures in one hand-written grouped query, for the period From to To.
QString floorQuery()
{
    return QString::fromLatin1(R"(
select s.pname, s.b1, s.scale, s.color,
       coalesce(r.before, 0) - coalesce(o.before, 0), coalesce(r.within, 0), coalesce(o.within, 0),
       coalesce(r.before, 0) - coalesce(o.before, 0) + coalesce(r.within, 0) - coalesce(o.within, 0)
from yousekucun s
left join (select pname, b1, scale, color, sum(case when date < '%1' then yanshu end) as before,
                  sum(case when date >= '%1' then yanshu end) as within
           from youseyan where date < '%2' group by pname, b1, scale, color) r
       on r.pname = s.pname and r.b1 = s.b1 and r.scale = s.scale and r.color = s.color
left join (select pname, width, scale, color, sum(case when date < '%1' then shinumber end) as before,
                  sum(case when date >= '%1' then shinumber end) as within
           from linliaoshen where date < '%2' group by pname, width, scale, color) o
       on o.pname = s.pname and o.width = s.b1 and o.scale = s.scale and o.color = s.color
order by s.pname, s.b1
)")
        .arg(From.toString(Qt::ISODate), To.addDays(1).toString(Qt::ISODate));
}

// The grouped query's rows as the engine's shell prints them (no item text of
// the bench holds the shell's field separator).
QVector<RowFigures> floorFigures(bench::BenchDatabase &database)
{
    QVector<RowFigures> rows;
    for (const QString &line : database.shellRows(floorQuery())) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() != 8)
            continue;
        rows.append({keyOf(fields[0], fields[1], fields[2], fields[3]),
                     {fields[4].toDouble(), fields[5].toDouble(), fields[6].toDouble(), fields[7].toDouble()}});
    }
    return rows;
}

// Whether the two methods give every stock row the same figures, compared
// row by row in the order of their item keys (rows of equal name and width
// may come in either order). Prints the first difference.
bool sameFigures(const char *name, QVector<RowFigures> rows, QVector<RowFigures> reference)
{
    const auto byKey = [](const RowFigures &a, const RowFigures &b) {
        return a.key != b.key ? a.key < b.key : a.figures < b.figures;
    };
    std::sort(rows.begin(), rows.end(), byKey);
    std::sort(reference.begin(), reference.end(), byKey);
    if (rows.size() != reference.size()) {
        std::printf("  %s: %lld rows, the grouped computation %lld\n", name, qint64(rows.size()), qint64(reference.size()));
        return false;
    }
    int differing = 0;
    for (int r = 0; r < rows.size(); ++r) {
        bool same = rows[r].key == reference[r].key;
        for (int f = 0; same && f < 4; ++f)
            same = std::abs(rows[r].figures[f] - reference[r].figures[f])
                <= 1e-9 * std::max(1.0, std::abs(reference[r].figures[f]));
        if (same)
            continue;
        if (differing++ == 0)
            std::printf("  %s differs first at %s: %g %g %g %g against %s: %g %g %g %g\n", name,
                        qPrintable(rows[r].key), rows[r].figures[0], rows[r].figures[1], rows[r].figures[2],
                        rows[r].figures[3], qPrintable(reference[r].key), reference[r].figures[0],
                        reference[r].figures[1], reference[r].figures[2], reference[r].figures[3]);
    }
    if (differing)
        std::printf("  %s: %d of %lld rows differ\n", name, differing, qint64(rows.size()));
    return differing == 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bench::BenchDatabase database(arguments.mid(1));
    StockRows = database.count(0, StockRows);
    Movements = database.count(1, Movements);
    db::Connection &connection = database.connection();
    std::printf("%s: filled %d stock rows, %d inspections and %d approved lines in %.1f s\n",
                qPrintable(database.description()), StockRows, Movements, Movements,
                database.fill([&] { fill(database); }));

    stock::MonthlyStockWindow window(connection);
    window.findChild<QRadioButton *>()->setChecked(true);
    window.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(From);
    window.findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(To);
    // The first run reads the tables into the page cache, as the shell's run does below.
    window.search();
    const double search = bench::seconds([&] { window.search(); });
    std::printf("查询 of one month, %d grid rows: %.3f s\n", window.grid()->rowCount(), search);
    QVector<RowFigures> grouped;
    std::printf("  of which the figures: %.3f s\n", bench::seconds([&] { grouped = groupedFigures(connection); }));
    QVector<RowFigures> perRow;
    std::printf("four statements per stock row: %.3f s\n", bench::seconds([&] { perRow = fourStatementsPerRow(connection); }));
    const double floor = database.floorMilliseconds({floorQuery()}) / 1000;
    std::printf("one grouped query in the engine's shell: %.3f s (查询 / floor: %.2f, target 1.2)\n", floor,
                search / floor);

    // Both comparisons run, so that each prints its own differences.
    const bool perRowAgrees = sameFigures("four statements per row", perRow, grouped);
    const bool floorAgrees = sameFigures("the shell's query", floorFigures(database), grouped);
    const bool agree = perRowAgrees && floorAgrees;
    std::printf("the three methods give the same figures for all %lld stock rows: %s\n", qint64(grouped.size()),
                agree ? "yes" : "NO");
    return agree ? 0 : 1;
}
