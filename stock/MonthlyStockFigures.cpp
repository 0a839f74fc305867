#include "stock/MonthlyStockFigures.h"

#include "db/AppError.h"
#include "db/ClosedMonths.h"
#include "db/Query.h"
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

struct Sums {
    double before = 0;
    double within = 0;
};

QString keyOf(const QString &pname, const QString &width, const QString &scale, const QString &color)
{
    return QStringList{pname, width, scale, color}.join(QChar(0x1f));
}

QString keyOf(const MonthlyStockRow &row)
{
    return keyOf(row.pname, row.width, row.scale, row.color);
}

// The movements of the table by item since the given day (since the
// beginning when it is null): the sum before the period and the sum within
// it; an item met for the first time joins the items. An item column that
// holds nothing never equals an item's text, so such records count for no
// item.
QHash<QString, Sums> sumsByItem(db::Connection &connection, const QString &table, const QString &quantity,
                                const QString &widthColumn, const QDate &since, const QDate &from, const QDate &to,
                                QHash<QString, MonthlyStockRow> &items)
{
    db::Query query(connection);
    query.add(QStringLiteral("select pname, %1, scale, color,").arg(widthColumn));
    query.add(QStringLiteral("sum(case when date < :Q5 then %1 end),").arg(quantity));
    query.add(QStringLiteral("sum(case when date >= :Q5 and date < :Q6 then %1 end)").arg(quantity));
    query.add(QStringLiteral("from %1 where date < :Q7").arg(table));
    if (since.isValid()) {
        query.add(QStringLiteral("and date >= :Q8"));
        query.setParam(QStringLiteral("Q8"), since);
    }
    query.add(QStringLiteral("group by pname, %1, scale, color").arg(widthColumn));
    // Records of the whole end date count, whatever their time of day; a
    // start after the end still counts everything before the start.
    const QDate afterEnd = to.addDays(1);
    query.setParam(QStringLiteral("Q5"), from);
    query.setParam(QStringLiteral("Q6"), afterEnd);
    query.setParam(QStringLiteral("Q7"), qMax(from, afterEnd));
    query.open();
    QHash<QString, Sums> sums;
    while (query.next()) {
        if (query.value(0).isNull() || query.value(1).isNull() || query.value(2).isNull() || query.value(3).isNull())
            continue;
        const MonthlyStockRow item{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                   query.value(3).toString()};
        const QString key = keyOf(item);
        sums.insert(key, {query.value(4).toDouble(), query.value(5).toDouble()});
        if (!items.contains(key))
            items.insert(key, item);
    }
    return sums;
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

// The balances kept at the end of a closed month, by item.
QHash<QString, MonthlyStockRow> keptBalances(db::Connection &connection, const FamilyTables &family,
                                             const QString &month)
{
    db::Query query(connection);
    query.add(QStringLiteral("select pname, width, scale, color, jieyu from yuejiecun where yuefen = :Q1 and leibie = :Q2"));
    query.setParam(QStringLiteral("Q1"), month);
    query.setParam(QStringLiteral("Q2"), family.name);
    query.open();
    QHash<QString, MonthlyStockRow> balances;
    while (query.next()) {
        MonthlyStockRow item{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString()};
        item.opening = query.value(4).toDouble();
        balances.insert(keyOf(item), item);
    }
    return balances;
}

// The figures of every item with a kept balance or a movement before the
// period's end. The opening balance starts from the balances kept at the end
// of the latest month closed before the period, and adds the movements since:
// the cost is that of the months after it, not of the whole history.
QHash<QString, MonthlyStockRow> figuresByItem(db::Connection &connection, const FamilyTables &family,
                                              const QDate &from, const QDate &to)
{
    const QString closed = closedMonthBefore(connection, from);
    QHash<QString, MonthlyStockRow> items;
    QDate since;
    if (!closed.isEmpty()) {
        items = keptBalances(connection, family, closed);
        since = MonthlyStockFigures::firstDayOf(closed).addMonths(1);
    }
    const QHash<QString, Sums> receipts = sumsByItem(connection, family.inspection, QStringLiteral("yanshu"),
                                                     QStringLiteral("b1"), since, from, to, items);
    const QHash<QString, Sums> issues = sumsByItem(connection, family.issues, QStringLiteral("shinumber"),
                                                   QStringLiteral("width"), since, from, to, items);
    for (auto item = items.begin(); item != items.end(); ++item) {
        const Sums in = receipts.value(item.key());
        const Sums out = issues.value(item.key());
        MonthlyStockRow &row = item.value();
        row.opening = stated(row.opening + in.before - out.before);
        row.received = stated(in.within);
        row.issued = stated(out.within);
        row.closing = stated(row.opening + row.received - row.issued);
    }
    return items;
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
    const QHash<QString, MonthlyStockRow> figures = figuresByItem(connection, family, from, to);
    db::Query items(connection);
    items.add(QStringLiteral("select pname,b1,scale,color from %1  order by pname,b1").arg(family.stock));
    items.open();
    QVector<MonthlyStockRow> rows;
    while (items.next()) {
        const MonthlyStockRow row{items.valueText(0), items.valueText(1), items.valueText(2), items.valueText(3)};
        rows.append(figures.value(keyOf(row), row));
    }
    return rows;
}

QVector<MonthlyStockRow> MonthlyStockFigures::itemFigures(db::Connection &connection, const FamilyTables &family,
                                                          const QDate &from, const QDate &to)
{
    const QHash<QString, MonthlyStockRow> figures = figuresByItem(connection, family, from, to);
    return QVector<MonthlyStockRow>(figures.begin(), figures.end());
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
