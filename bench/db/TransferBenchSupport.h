#pragma once

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SqlDialect.h"

#include <QElapsedTimer>
#include <functional>
#include <sys/resource.h>

// What the database benchmarks share: a catalog emptied of the program's
// tables and created again, a stopwatch, the process's own processor time
// (which other programs on a busy machine do not inflate) and its peak memory.

inline void recreateTables(db::Connection &connection)
{
    for (const db::Table &t : db::Schema::tables())
        connection.run(QStringLiteral("drop table if exists %1").arg(db::SqlDialect::quoted(t.name)));
    db::SchemaBuilder(connection).createMissing();
}

inline double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

inline double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
