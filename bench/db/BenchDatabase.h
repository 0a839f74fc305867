#pragma once

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SqlDialect.h"

#include <QElapsedTimer>
#include <functional>
#include <sys/resource.h>

// What the database benchmarks share: a catalog emptied of the program's
// tables and created again, a stopwatch and the process's peak memory.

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

inline long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
