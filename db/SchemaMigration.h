#pragma once

#include "db/MigrationSteps.h"

namespace db {

// Brings a database made by an earlier release to the program's schema
// version, step by step, each step one transaction: a step that fails leaves
// the database at the version before it, with nothing of the step done.
class SchemaMigration {
public:
    struct Outcome {
        int from = 0;           // the version found; 0 for a database without the tables
        int to = 0;             // the version the database is at now
        int stepsTaken = 0;     // by this workstation; another one may have taken them
        QString backupFile;     // the SQLite copy written before the first step
    };

    explicit SchemaMigration(Connection &connection, std::vector<MigrationStep> steps = migrationSteps());

    int latest() const { return latestSchemaVersion(m_steps); }
    // The rule on every start: a lower version is migrated (on SQLite after a
    // copy of the file is written beside it; on PostgreSQL under the lock of
    // schema changes, so that workstations starting at once migrate once); a
    // higher one is refused with an AppError and nothing written; the same
    // version, or a database without the tables, is left as it is. The
    // connection then waits the usual time for other workstations' locks.
    Outcome bringUpToDate();

private:
    QString tooNewMessage(int found) const;
    void takeStep(const MigrationStep &step, Outcome &outcome);

    Connection &m_connection;
    std::vector<MigrationStep> m_steps;
};

} // namespace db
