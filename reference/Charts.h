#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class QChart;

namespace reference {

// A named row of values, one per category of a chart.
struct ChartSeries {
    QString name;
    QVector<double> values;
};

// Bars per month, side by side, with an optional line over them (a balance),
// under a Chinese title and axis captions.
struct MonthlyChart {
    QString title;
    QVector<QDate> months;          // the first days of the months, oldest first
    QVector<ChartSeries> bars;
    QVector<ChartSeries> lines;
    QString valueCaption;

    QChart *build() const;
};

// One horizontal bar per name, the largest at the top.
struct RankingChart {
    QString title;
    QStringList names;              // largest first
    ChartSeries values;
    QString valueCaption;

    QChart *build() const;
};

} // namespace reference
