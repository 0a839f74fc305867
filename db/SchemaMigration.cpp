/*
 * Runs the migration steps above a database's recorded version, one transaction per step, with a
 * longer lock wait while it does. bringUpToDate() reads the version, refuses a newer one, writes
 * an SQLite copy first, then walks the steps in the order given. takeStep() reads the version
 * again under the schema lock, so a step another workstation has already applied is not applied
 * again.
 */
#include "db/SchemaMigration.h"

#include "db/SchemaVersion.h"
#include "db/SqliteFile.h"

namespace db {

namespace {

// A workstation that starts while another one migrates waits for it rather
// than the few seconds that a busy table is given.
constexpr std::chrono::minutes MigrationWaitLimit{5};

// Restores the connection's default wait limit when it goes out of scope, also when a step throws;
// it restores the default, not any limit set before.
class LongerWait {
public:
    explicit LongerWait(Connection &connection) : m_connection(connection)
    {
        m_connection.setWaitLimit(MigrationWaitLimit);
    }
    ~LongerWait() { m_connection.setWaitLimit(Connection::DefaultWaitLimit); }

private:
    Connection &m_connection;
};

} // namespace

SchemaMigration::SchemaMigration(Connection &connection, std::vector<MigrationStep> steps)
    : m_connection(connection), m_steps(std::move(steps))
{
}

QString SchemaMigration::tooNewMessage(int found) const
{
    return QStringLiteral("数据库 %1 的结构版本是 %2，而本程序只认识到结构版本 %3：数据库已由较新版本的程序升级过。\n"
                          "请在本工作站安装较新版本的程序；数据库没有任何改变。")
        .arg(m_connection.url().display())
        .arg(found)
        .arg(latest());
}

SchemaMigration::Outcome SchemaMigration::bringUpToDate()
{
    Outcome outcome;
    // to starts equal to from, so the early returns report that nothing changed.
    outcome.from = outcome.to = SchemaVersion::of(m_connection);
    if (outcome.from > latest())
        throw AppError(tooNewMessage(outcome.from));
    if (outcome.from == 0 || outcome.from == latest())
        return outcome;
    // The copy is written before the first step, so it keeps the file as it was before all the
    // steps.
    if (m_connection.engine() == Engine::SQLite)
        outcome.backupFile = SqliteFile::backupBeside(m_connection, QStringLiteral("version-%1").arg(outcome.from));
    LongerWait wait(m_connection);
    // Steps are visited in vector order, and only those above the version found are taken.
    for (const MigrationStep &step : m_steps)
        if (step.version > outcome.from)
            takeStep(step, outcome);
    return outcome;
}

void SchemaMigration::takeStep(const MigrationStep &step, Outcome &outcome)
{
    m_connection.transaction([&] {
        SchemaVersion::lockSchemaChanges(m_connection);
        // Another workstation may have taken the step while this one waited.
        if (SchemaVersion::of(m_connection) < step.version) {
            step.apply(m_connection);
            SchemaVersion::record(m_connection, step.version);
            ++outcome.stepsTaken;
        }
    });
    // Set even when another workstation took the step, since the database has reached that version
    // either way.
    outcome.to = step.version;
}

} // namespace db
