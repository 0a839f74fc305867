#pragma once

#include "db/Connection.h"

namespace db {

// Which release's tables a database holds, recorded in the program's own
// table schema_version: one row for each version the database has reached,
// the highest being its version now. The table is not part of the business
// schema; backups and restores of the business tables leave it alone.
class SchemaVersion {
public:
    static const QString Table;

    // The highest recorded version; 1 for a database made by the first
    // release, which has the tables but no record; 0 for a database that holds
    // none of the program's tables.
    static int of(Connection &connection);
    // Inside a transaction: notes that the database has reached the version.
    // Recording a version already there changes nothing.
    static void record(Connection &connection, int version);
    // Inside a transaction: on PostgreSQL, waits for and then holds until the
    // transaction ends the server-wide lock under which workstations create
    // or change the schema one at a time. SQLite's writer transaction is
    // such a lock already.
    static void lockSchemaChanges(Connection &connection);
};

} // namespace db
