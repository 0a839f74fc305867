/*
 * Turns the plain chart descriptions into QChart objects, which are returned without a parent.
 * Both builds start from titledChart and turn a ChartSeries into a bar set with barSet. They track
 * the lowest and highest value over every drawn series with widenRange, and only then make the
 * value axis from those bounds. attachAxes then puts the category axis and the value axis on every
 * series. The monthly chart draws bars per month with any lines over the same category positions.
 * The ranking chart reverses its order so that the first name ends up at the top.
 */
#include "reference/Charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace reference {

namespace {

// A line stands apart from the bars' colours.
const QColor LineColour(214, 96, 0);

QChart *titledChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    // The title is bold and 1.4 times the default point size.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

QBarSet *barSet(const ChartSeries &series)
{
    auto *set = new QBarSet(series.name);
    for (double v : series.values)
        set->append(v);
    return set;
}

// A value axis that always shows zero, so that bars start at the base line.
QValueAxis *valueAxis(const QString &caption, double low, double high)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(caption);
    // Worked example: low -5 and high 20 give -5 to 20 before rounding; all zero values give
    // max(0, 0, 1) = 1, so 0 to 1 rather than an empty range.
    axis->setRange(std::min(0.0, low), std::max({0.0, high, low + 1}));
    axis->applyNiceNumbers();
    // %.10g drops trailing zeros, so labels read "1000" or "0.5" rather than "1000.00".
    axis->setLabelFormat(QStringLiteral("%.10g"));
    return axis;
}

// Puts the two axes on the chart and every series on both.
void attachAxes(QChart *chart, const QList<QAbstractSeries *> &series, QAbstractAxis *categories,
                Qt::Alignment categorySide, QValueAxis *values, Qt::Alignment valueSide)
{
    chart->addAxis(categories, categorySide);
    chart->addAxis(values, valueSide);
    for (QAbstractSeries *s : series) {
        s->attachAxis(categories);
        s->attachAxis(values);
    }
}

// The months as the axis names them, "3月", under a caption that gives the
// years: "月份（2025年7月至2026年6月）".
QBarCategoryAxis *monthAxis(const QVector<QDate> &months)
{
    auto *axis = new QBarCategoryAxis;
    for (const QDate &m : months)
        axis->append(QStringLiteral("%1月").arg(m.month()));
    // With months oldest first, first() and last() give the start and end of the caption's span.
    const auto monthText = [](const QDate &m) { return QStringLiteral("%1年%2月").arg(m.year()).arg(m.month()); };
    axis->setTitleText(months.isEmpty() ? QStringLiteral("月份")
                                        : QStringLiteral("月份（%1至%2）").arg(monthText(months.first()), monthText(months.last())));
    return axis;
}

void widenRange(const ChartSeries &series, double &low, double &high)
{
    for (double v : series.values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
}

} // namespace

QChart *MonthlyChart::build() const
{
    QChart *chart = titledChart(title);
    QBarCategoryAxis *monthCategories = monthAxis(months);
    // Both bounds start at zero, so the axis range always includes zero even when every value is
    // positive.
    double low = 0;
    double high = 0;
    auto *barSeries = new QBarSeries;
    for (const ChartSeries &b : bars) {
        barSeries->append(barSet(b));
        widenRange(b, low, high);
    }
    chart->addSeries(barSeries);
    QList<QAbstractSeries *> drawn{barSeries};
    for (const ChartSeries &l : lines) {
        auto *line = new QLineSeries;
        line->setName(l.name);
        line->setPointsVisible(true);
        line->setPen(QPen(LineColour, 2));
        // Point i sits at category i of the month axis, so each line point lies over the bars of
        // the same month.
        for (int i = 0; i < l.values.size(); ++i)
            line->append(i, l.values[i]);
        chart->addSeries(line);
        drawn.append(line);
        widenRange(l, low, high);
    }
    // The value axis is built after every series has widened the bounds, so it covers both the
    // bars and the lines.
    attachAxes(chart, drawn, monthCategories, Qt::AlignBottom, valueAxis(valueCaption, low, high), Qt::AlignLeft);
    return chart;
}

QChart *RankingChart::build() const
{
    QChart *chart = titledChart(title);
    // A horizontal bar chart draws its first category at the bottom.
    QStringList bottomUp = names;
    // Names and values are reversed together so each value keeps its name: A, B, C (largest first)
    // become C, B, A, and A's bar lands at the top.
    std::reverse(bottomUp.begin(), bottomUp.end());
    ChartSeries bars = values;
    std::reverse(bars.values.begin(), bars.values.end());
    auto *series = new QHorizontalBarSeries;
    series->append(barSet(bars));
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    // There is a single bar set, so the legend is hidden.
    chart->legend()->hide();
    auto *partners = new QBarCategoryAxis;
    partners->append(bottomUp);
    double low = 0;
    double high = 0;
    widenRange(bars, low, high);
    attachAxes(chart, {series}, partners, Qt::AlignLeft, valueAxis(valueCaption, low, high), Qt::AlignBottom);
    return chart;
}

} // namespace reference
