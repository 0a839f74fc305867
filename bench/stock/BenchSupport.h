#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>

// The head of a statement that fills a table from the numbers 0 to count − 1,
// as the column i of n: numbersBelow(10) + "select i from n".
inline QString numbersBelow(int count)
{
    return QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ")
        .arg(count - 1);
}

// How long the work took, with the events it left waiting handled.
inline double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e9;
}
