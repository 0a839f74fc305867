#include "stock/MonthlyStockFigures.h"

#include "db/AppError.h"
#include "db/ClosedMonths.h"
#include "db/Query.h"
#include "db/RowStream.h"
#include "db/Schema.h"
#include "db/ScratchRows.h"
#include "db/TextForms.h"

#include <QHash>
#include <cmath>

namespace stock {

namespace {

// A figure as the report states it, to six decimals: quantities are typed
// with a few decimals, and the binary noise of their sums (which differs with
// the order of summation, over the whole history or from kept balances)
// would otherwise show in the fifteen digits of the grid.
double stated(double figure)
{
    return std::round(figure * 1e6) / 1e6;
}

// The four balances of an item, summed from its kept balance and its
// movement totals.
struct Figures {
    double opening = 0;
    double received = 0;
    double issued = 0;
};

// An item's four columns (name, width, specification, colour), which lead
// every row the statements below read, as one key of UTF-8 bytes: built and
// hashed without a text per column. The separator is a control character
// that no typed text holds. A key is empty when a column holds nothing and
// nulls make no key.
const char KeySeparator = '\x1f';

bool readKey(const db::RowStream &row, bool nullsMakeNoKey, QByteArray &key)
{
    key.clear();
    for (int column = 0; column < 4; ++column) {
        if (nullsMakeNoKey && row.isNull(column))
            return false;
        if (column > 0)
            key.append(KeySeparator);
        row.appendUtf8(column, key);
    }
    return true;
}

// The item named by the four leading columns of a row.
MonthlyStockRow itemOf(const db::RowStream &row)
{
    return {row.text(0), row.text(1), row.text(2), row.text(3)};
}

MonthlyStockRow itemOfKey(const QByteArray &key)
{
    const QList<QByteArray> columns = key.split(KeySeparator);
    return {QString::fromUtf8(columns.value(0)), QString::fromUtf8(columns.value(1)),
            QString::fromUtf8(columns.value(2)), QString::fromUtf8(columns.value(3))};
}

// The latest closed month that ends before the day, empty when there is none.
QString closedMonthBefore(db::Connection &connection, const QDate &day)
{
    db::Query query(connection);
    query.add(QStringLiteral("select max(yuefen) from yuejie where yuefen < :Q1"));
    query.setParam(QStringLiteral("Q1"), db::ClosedMonths::monthOf(day));
    query.open();
    return query.next() ? query.value(0).toString() : QString();
}

// The movement totals of a table by item since the given day (since the
// beginning when it is null), one row per item: its four columns, the sum
// before the period and the sum within it, issues negated before the period.
void addMovementTotals(db::Query &query, const QString &table, const QString &quantity, const QString &widthColumn,
                       bool issues, const QDate &since)
{
    const QString before = QStringLiteral("sum(case when date < :Q5 then %1 end)").arg(quantity);
    const QString within = QStringLiteral("sum(case when date >= :Q5 and date < :Q6 then %1 end)").arg(quantity);
    query.add(QStringLiteral("select pname, %1, scale, color, %2, %3, %4 from %5 where date < :Q7")
                  .arg(widthColumn, issues ? QLatin1Char('-') + before : before,
                       issues ? QStringLiteral("0") : within, issues ? within : QStringLiteral("0"), table));
    if (since.isValid())
        query.add(QStringLiteral("and date >= :Q8"));
    query.add(QStringLiteral("group by pname, %1, scale, color").arg(widthColumn));
}

// The totals of every item with a kept balance or a movement before the
// period's end, one row or more per item: its four columns, then its opening
// balance, receipts and issues. The opening balance starts from the balances
// kept at the end of the latest month closed before the period, and adds the
// movements since: the cost is that of the months after it, not of the whole
// history.
void addItemTotals(db::Query &query, db::Connection &connection, const FamilyTables &family, const QDate &from,
                   const QDate &to)
{
    const QString closed = closedMonthBefore(connection, from);
    QDate since;
    if (!closed.isEmpty()) {
        query.add(QStringLiteral("select pname, width, scale, color, jieyu, 0, 0 from yuejiecun where yuefen = :Q1 and leibie = :Q2 union all"));
        query.setParam(QStringLiteral("Q1"), closed);
        query.setParam(QStringLiteral("Q2"), family.name);
        since = MonthlyStockFigures::firstDayOf(closed).addMonths(1);
        query.setParam(QStringLiteral("Q8"), since);
    }
    addMovementTotals(query, family.inspection, QStringLiteral("yanshu"), QStringLiteral("b1"), false, since);
    query.add(QStringLiteral("union all"));
    addMovementTotals(query, family.issues, QStringLiteral("shinumber"), QStringLiteral("width"), true, since);
    // Records of the whole end date count, whatever their time of day; a
    // start after the end still counts everything before the start.
    const QDate afterEnd = to.addDays(1);
    query.setParam(QStringLiteral("Q5"), from);
    query.setParam(QStringLiteral("Q6"), afterEnd);
    query.setParam(QStringLiteral("Q7"), qMax(from, afterEnd));
}

// The figures of every item with a kept balance or a movement before the
// period's end, by item key. The totals meet here, where an item's key is
// hashed once, rather than in a grouping that SQLite would sort. An item
// column that holds nothing makes no key, so such records count for no item.
QHash<QByteArray, Figures> figuresByItem(db::Connection &connection, const FamilyTables &family,
                                         const QDate &from, const QDate &to)
{
    db::Query query(connection);
    addItemTotals(query, connection, family, from, to);
    db::RowStream totals(query);
    QHash<QByteArray, Figures> figures;
    QByteArray key;
    while (totals.next()) {
        if (!readKey(totals, true, key))
            continue;
        Figures &item = figures[key];
        item.opening += totals.number(4);
        item.received += totals.number(5);
        item.issued += totals.number(6);
    }
    return figures;
}

MonthlyStockRow rowOf(const MonthlyStockRow &item, const Figures &figures)
{
    MonthlyStockRow row = item;
    row.opening = stated(figures.opening);
    row.received = stated(figures.received);
    row.issued = stated(figures.issued);
    row.closing = stated(row.opening + row.received - row.issued);
    return row;
}

// The stock rows, each with the figures of its item, the totals received
// from the database and met here by key. A stock row's empty column matches
// an item's empty text.
QVector<MonthlyStockRow> stockRowsWithFigures(db::Connection &connection, const FamilyTables &family,
                                              const QDate &from, const QDate &to)
{
    const QHash<QByteArray, Figures> figures = figuresByItem(connection, family, from, to);
    db::Query items(connection);
    items.add(QStringLiteral("select pname,b1,scale,color from %1  order by pname,b1").arg(family.stock));
    db::RowStream stockRows(items);
    QVector<MonthlyStockRow> rows;
    QByteArray key;
    while (stockRows.next()) {
        readKey(stockRows, false, key);
        rows.append(rowOf(itemOf(stockRows), figures.value(key)));
    }
    return rows;
}

// The same rows, the totals grouped and met with the stock rows by the
// server in one statement: PostgreSQL groups and joins by hashing, and
// sending the totals over costs more than that.
QVector<MonthlyStockRow> stockRowsFromServer(db::Connection &connection, const FamilyTables &family,
                                             const QDate &from, const QDate &to)
{
    db::Query query(connection);
    query.add(QStringLiteral("select s.pname, s.b1, s.scale, s.color, f.opening, f.received, f.issued from %1 s "
                             "left join (select pname, width, scale, color, sum(opening) as opening, "
                             "sum(received) as received, sum(issued) as issued from (")
                  .arg(family.stock));
    addItemTotals(query, connection, family, from, to);
    query.add(QStringLiteral(
        ") as t (pname, width, scale, color, opening, received, issued) "
        "where pname is not null and width is not null and scale is not null and color is not null "
        "group by pname, width, scale, color) f "
        "on f.pname = coalesce(s.pname, '') and f.width = coalesce(s.b1, '') "
        "and f.scale = coalesce(s.scale, '') and f.color = coalesce(s.color, '') "
        "order by s.pname, s.b1"));
    db::RowStream stockRows(query);
    QVector<MonthlyStockRow> rows;
    while (stockRows.next())
        rows.append(rowOf(itemOf(stockRows), {stockRows.number(4), stockRows.number(5), stockRows.number(6)}));
    return rows;
}

} // namespace

const QStringList &MonthlyStockFigures::headers()
{
    static const QStringList texts{"品名", "幅宽", "规格", "颜色", "上月结余", "本月进入", "本月发出", "本月结余", "单价", "金额"};
    return texts;
}

QDate MonthlyStockFigures::firstDayOf(const QString &month)
{
    return QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

QVector<MonthlyStockRow> MonthlyStockFigures::compute(db::Connection &connection, const FamilyTables &family,
                                                      const QDate &from, const QDate &to)
{
    return connection.engine() == db::Engine::PostgreSQL ? stockRowsFromServer(connection, family, from, to)
                                                         : stockRowsWithFigures(connection, family, from, to);
}

QVector<MonthlyStockRow> MonthlyStockFigures::itemFigures(db::Connection &connection, const FamilyTables &family,
                                                          const QDate &from, const QDate &to)
{
    const QHash<QByteArray, Figures> figures = figuresByItem(connection, family, from, to);
    QVector<MonthlyStockRow> rows;
    rows.reserve(figures.size());
    for (auto item = figures.begin(); item != figures.end(); ++item)
        rows.append(rowOf(itemOfKey(item.key()), item.value()));
    return rows;
}

const QStringList &MonthlyStockFigures::printedFields()
{
    static const QStringList fields{"pname", "width", "scale", "color", "beforesave",
                                    "thisin", "thisout", "thissave", "price", "money"};
    return fields;
}

QList<QVariantList> MonthlyStockFigures::throughScratchTable(db::Connection &connection,
                                                             const QVector<QStringList> &rows)
{
    db::ScratchRows scratch(connection, QStringLiteral("kucuntemp"), printedFields());
    const db::Table &table = db::Schema::table(QStringLiteral("kucuntemp"));
    // Every cell is checked before anything is written, so that the message
    // names the grid's row and column.
    QList<QVariantList> cells;
    for (int r = 0; r < rows.size(); ++r) {
        QVariantList values;
        for (int c = 0; c < scratch.fields().size(); ++c) {
            const QString cell = rows[r].value(c);
            if (table.column(scratch.fields()[c]).isNumber() && !cell.trimmed().isEmpty() && !db::parseNumber(cell))
                throw AppError(QStringLiteral("第 %1 行“%2”的“%3”不是数字，没有打印。").arg(r + 1).arg(headers()[c], cell));
            values << cell;
        }
        cells << values;
    }
    return scratch.fill(cells);
}

} // namespace stock
