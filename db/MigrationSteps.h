#pragma once

#include "db/Connection.h"

#include <functional>
#include <vector>

namespace db {

// One numbered step of the schema: it brings a database of the version before
// to its own version. It runs inside a transaction of its own and may raise.
struct MigrationStep {
    int version;
    std::function<void(Connection &)> apply;

    // A step of SQL statements that both engines run as they stand.
    static MigrationStep sql(int version, const QStringList &statements);
};

// The program's steps in order: the first is 2, each next one higher by one.
const std::vector<MigrationStep> &migrationSteps();
// The version the steps lead to: the last step's, 1 when there is none.
int latestSchemaVersion(const std::vector<MigrationStep> &steps = migrationSteps());

} // namespace db
