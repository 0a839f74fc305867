#pragma once

#include "bench/support/BenchDatabase.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SqlDialect.h"

// What the transfer benchmark needs beside the shared support: a catalog
// emptied of the program's tables and created again.

inline void recreateTables(db::Connection &connection)
{
    for (const db::Table &t : db::Schema::tables())
        connection.run(QStringLiteral("drop table if exists %1").arg(db::SqlDialect::quoted(t.name)));
    db::SchemaBuilder(connection).createMissing();
}
