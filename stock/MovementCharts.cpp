/*
 * Builds Qt charts of stock movements by month: movementBars lays out one category per month with
 * a received bar series and an issued bar series. The item chart adds a line of month-end
 * balances, and the family chart keeps the bars alone.
 */
#include "stock/MovementCharts.h"

#include "reference/Charts.h"

namespace stock {

namespace {

const QString ReceivedName = QStringLiteral("进入");
const QString IssuedName = QStringLiteral("发出");

reference::MonthlyChart movementBars(const QString &title, const QVector<MonthMovement> &months)
{
    reference::MonthlyChart chart;
    chart.title = title;
    chart.valueCaption = QStringLiteral("数量");
    reference::ChartSeries received{ReceivedName, {}};
    reference::ChartSeries issued{IssuedName, {}};
    // Months keep the caller's order, and both series take their values by the same index as
    // chart.months.
    for (const MonthMovement &m : months) {
        chart.months << m.month;
        received.values << m.received;
        issued.values << m.issued;
    }
    chart.bars = {received, issued};
    return chart;
}

} // namespace

QChart *itemMovementChart(const StockItemKey &item, const ItemMovements &movements)
{
    const QString title = QStringLiteral("近十二个月进出及结余：%1 %2 %3 %4")
                              .arg(item.pname, item.width, item.scale, item.color).simplified();
    reference::MonthlyChart chart = movementBars(title, movements.months);
    chart.lines = {{QStringLiteral("月末结余"), movements.closingBalances()}};
    return chart.build();
}

QChart *familyMovementChart(Family family, const QVector<MonthMovement> &months)
{
    // Any family other than ColourFabric is titled 副料.
    const QString name = family == Family::ColourFabric ? QStringLiteral("有色材料") : QStringLiteral("副料");
    return movementBars(QStringLiteral("%1近十二个月进出").arg(name), months).build();
}

} // namespace stock
