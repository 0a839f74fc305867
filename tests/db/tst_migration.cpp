#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/MigrationSteps.h"
#include "db/Schema.h"
#include "db/SchemaBuilder.h"
#include "db/SchemaMigration.h"
#include "db/SchemaVersion.h"
#include "db/SqlDialect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <future>
#include <thread>

using namespace db;

namespace {

using Steps = std::vector<MigrationStep>;
// Every table of a database with its columns, as the database holds them.
using TableColumns = QMap<QString, QStringList>;

// Steps of the kinds a release may take: a table, a nullable column, an index.
Steps additions()
{
    return {MigrationStep::sql(2, {QStringLiteral("create table closed_probe (month varchar(7) not null primary key, note varchar(50))"),
                                   QStringLiteral("insert into closed_probe (month) values ('2026-11')")}),
            MigrationStep::sql(3, {QStringLiteral("alter table section add column probe_note varchar(20)"),
                                   QStringLiteral("create index section_by_probe_note on section (probe_note)")})};
}

// The additions, the one of the given version changing the schema and then failing.
Steps additionsFailingAt(int version)
{
    Steps steps = additions();
    const auto work = steps[version - 2].apply;
    steps[version - 2].apply = [work](Connection &connection) {
        work(connection);
        throw AppError(QStringLiteral("测试步骤失败"));
    };
    return steps;
}

TableColumns tableColumns(Connection &connection)
{
    TableColumns result;
    for (const QString &name : connection.tableNames()) {
        const QSqlRecord record = connection.run(QStringLiteral("select * from %1 where 1=0").arg(SqlDialect::quoted(name))).record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i).toLower();
        result.insert(name.toLower(), columns);
    }
    return result;
}

// A digest of every row of each table over the given columns, in a fixed order.
QMap<QString, QByteArray> checksums(Connection &connection, const TableColumns &tables)
{
    QMap<QString, QByteArray> result;
    for (auto t = tables.begin(); t != tables.end(); ++t) {
        QStringList quoted;
        for (const QString &c : t.value())
            quoted << SqlDialect::quoted(c);
        const QString list = quoted.join(QStringLiteral(", "));
        QSqlQuery rows = connection.run(QStringLiteral("select %1 from %2 order by %1").arg(list, SqlDialect::quoted(t.key())));
        QCryptographicHash digest(QCryptographicHash::Sha256);
        int count = 0;
        while (rows.next()) {
            ++count;
            for (int i = 0; i < quoted.size(); ++i)
                digest.addData((rows.value(i).isNull() ? QStringLiteral("<null>") : rows.value(i).toString()).toUtf8() + '\x1f');
            digest.addData("\x1e");
        }
        result.insert(t.key(), QByteArray::number(count) + ' ' + digest.result().toHex());
    }
    return result;
}

QMap<QString, QByteArray> checksums(Connection &connection)
{
    return checksums(connection, tableColumns(connection));
}

void dropEveryTable(Connection &connection)
{
    for (const QString &name : connection.tableNames())
        connection.run(QStringLiteral("drop table %1").arg(SqlDialect::quoted(name)));
}

// The statements of a file of the first release's database, one a line.
QStringList firstReleaseStatements(const QString &file)
{
    QFile fixture(QStringLiteral(RELEASE_1_FOLDER "/") + file);
    if (!fixture.open(QIODevice::ReadOnly))
        qFatal("%s: %s", qPrintable(fixture.fileName()), qPrintable(fixture.errorString()));
    QStringList statements;
    for (const QString &line : QString::fromUtf8(fixture.readAll()).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1String("--")))
            statements << line.chopped(1);
    return statements;
}

// The database as the first release left it: its tables and a few rows in each.
void loadFirstRelease(Connection &connection)
{
    dropEveryTable(connection);
    const QString engine = connection.engine() == Engine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
    const QStringList statements = firstReleaseStatements(QStringLiteral("schema-%1.sql").arg(engine))
                                 + firstReleaseStatements(QStringLiteral("rows.sql"));
    connection.transaction([&] {
        for (const QString &statement : statements)
            connection.run(statement);
    });
}

QStringList copiesBeside(const DatabaseUrl &url)
{
    if (url.engine != Engine::SQLite)
        return {};
    const QFileInfo file(url.path);
    return file.dir().entryList({file.fileName() + QStringLiteral(".version-*")}, QDir::Files);
}

} // namespace

// Databases made by earlier releases brought to the program's schema version:
// every row kept, one transaction per step, newer databases refused, and
// workstations that start at once migrating once.
class MigrationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theProgramsStepsAreNumberedInOrder()
    {
        const Steps &steps = migrationSteps();
        for (size_t i = 0; i < steps.size(); ++i)
            QCOMPARE(steps[i].version, int(i) + 2);
        QCOMPARE(latestSchemaVersion(), steps.empty() ? 1 : steps.back().version);
    }

    void versionsOfDatabases()
    {
        QCOMPARE(SchemaVersion::of(m_db.connection()), latestSchemaVersion());
        loadFirstRelease(m_db.connection());
        QCOMPARE(SchemaVersion::of(m_db.connection()), 1);
        dropEveryTable(m_db.connection());
        QCOMPARE(SchemaVersion::of(m_db.connection()), 0);
        // An empty database is left to the schema builder, which records the latest version.
        QCOMPARE(SchemaMigration(m_db.connection(), additions()).bringUpToDate().stepsTaken, 0);
        QVERIFY(m_db.connection().tableNames().isEmpty());
        SchemaBuilder(m_db.connection()).createIfNew();
        QCOMPARE(SchemaVersion::of(m_db.connection()), latestSchemaVersion());
    }

    void theFirstReleasesDatabaseUpgradesKeepingEveryRow_data()
    {
        QTest::addColumn<bool>("programSteps");
        QTest::newRow("the program's steps") << true;
        QTest::newRow("a table, a column and an index") << false;
    }
    void theFirstReleasesDatabaseUpgradesKeepingEveryRow()
    {
        QFETCH(bool, programSteps);
        Connection &connection = m_db.connection();
        loadFirstRelease(connection);
        const TableColumns before = tableColumns(connection);
        const QMap<QString, QByteArray> rows = checksums(connection, before);
        SchemaMigration migration(connection, programSteps ? migrationSteps() : additions());

        const SchemaMigration::Outcome outcome = migration.bringUpToDate();
        QCOMPARE(outcome.from, 1);
        QCOMPARE(outcome.to, migration.latest());
        QCOMPARE(outcome.stepsTaken, migration.latest() - 1);
        QCOMPARE(SchemaVersion::of(connection), migration.latest());
        QCOMPARE(checksums(connection, before), rows);
        const TableColumns after = tableColumns(connection);
        for (auto t = before.begin(); t != before.end(); ++t)
            QCOMPARE(after.value(t.key()).mid(0, t.value().size()), t.value());
        if (!m_db.isPostgreSQL() && outcome.stepsTaken > 0) {
            QCOMPARE(QFileInfo(outcome.backupFile).absolutePath(), QFileInfo(m_db.url().path).absolutePath());
            Connection copy(DatabaseUrl::parse(outcome.backupFile));
            copy.open();
            QCOMPARE(SchemaVersion::of(copy), 1);
            QCOMPARE(checksums(copy), rows);
        }

        // The next start finds the latest version and changes nothing.
        const QMap<QString, QByteArray> everything = checksums(connection);
        const QStringList copies = copiesBeside(m_db.url());
        const SchemaMigration::Outcome again = migration.bringUpToDate();
        QCOMPARE(again.stepsTaken, 0);
        QCOMPARE(again.from, migration.latest());
        QVERIFY(again.backupFile.isEmpty());
        QCOMPARE(checksums(connection), everything);
        QCOMPARE(copiesBeside(m_db.url()), copies);
    }

    // What a migrated database holds is what a new one gets: a step forgotten
    // for a table or column added to the schema shows here.
    void aMigratedDatabaseHasTheTablesOfANewOne()
    {
        Connection &connection = m_db.connection();
        loadFirstRelease(connection);
        SchemaMigration(connection).bringUpToDate();
        TableColumns migrated = tableColumns(connection);
        dropEveryTable(connection);
        SchemaBuilder(connection).createMissing();
        TableColumns created = tableColumns(connection);
        // Only the version table's presence differs while there is no step at all.
        migrated.remove(SchemaVersion::Table);
        created.remove(SchemaVersion::Table);
        QCOMPARE(migrated, created);
    }

    void aNewerDatabaseIsRefusedAndLeftUnchanged()
    {
        Connection &connection = m_db.connection();
        loadFirstRelease(connection);
        const int newer = latestSchemaVersion() + 1;
        connection.transaction([&] { SchemaVersion::record(connection, newer); });
        const QMap<QString, QByteArray> rows = checksums(connection);
        const QStringList copies = copiesBeside(m_db.url());
        try {
            SchemaMigration(connection).bringUpToDate();
            QFAIL("the newer database was accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("结构版本是 %1").arg(newer)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("只认识到结构版本 %1").arg(latestSchemaVersion())), qPrintable(e.message()));
        }
        QCOMPARE(checksums(connection), rows);
        QCOMPARE(copiesBeside(m_db.url()), copies);
    }

    void aFailingStepLeavesTheVersionBeforeIt_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QStringList>("tables");    // the probe tables that stay
        QTest::addColumn<bool>("column");           // whether section keeps the probe column
        QTest::newRow("first step") << 2 << QStringList() << false;
        QTest::newRow("second step") << 3 << QStringList{"closed_probe"} << false;
    }
    void aFailingStepLeavesTheVersionBeforeIt()
    {
        QFETCH(int, failing);
        QFETCH(QStringList, tables);
        QFETCH(bool, column);
        Connection &connection = m_db.connection();
        loadFirstRelease(connection);
        const TableColumns before = tableColumns(connection);
        const QMap<QString, QByteArray> rows = checksums(connection, before);

        QVERIFY_THROWS_EXCEPTION(AppError, SchemaMigration(connection, additionsFailingAt(failing)).bringUpToDate());
        QCOMPARE(SchemaVersion::of(connection), failing - 1);
        QCOMPARE(checksums(connection, before), rows);
        QStringList added;
        for (const QString &name : tableColumns(connection).keys())
            if (!before.contains(name) && name != SchemaVersion::Table)
                added << name;
        QCOMPARE(added, tables);
        QCOMPARE(tableColumns(connection).value(QStringLiteral("section")).contains(QStringLiteral("probe_note")), column);

        // Once the step is mended, the next start takes it and the rest.
        const SchemaMigration::Outcome outcome = SchemaMigration(connection, additions()).bringUpToDate();
        QCOMPARE(outcome.from, failing - 1);
        QCOMPARE(SchemaVersion::of(connection), 3);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from closed_probe")).toInt(), 1);
    }

    // Two workstations start at once on a database of the first release: each
    // step is taken by one of them, and both go on to start.
    void workstationsStartingAtOnceMigrateOnce()
    {
        loadFirstRelease(m_db.connection());
        Steps steps = additions();
        // Slow enough that the second workstation arrives while the first one is in the step.
        const auto work = steps[0].apply;
        steps[0].apply = [work](Connection &connection) {
            work(connection);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        };
        std::promise<void> go;
        std::shared_future<void> started = go.get_future().share();
        auto workstation = [&] {
            return std::async(std::launch::async, [&, started] {
                Connection connection(m_db.url());
                connection.open();
                started.wait();
                const SchemaMigration::Outcome outcome = SchemaMigration(connection, steps).bringUpToDate();
                SchemaBuilder(connection).createIfNew();
                return outcome;
            });
        };
        auto first = workstation();
        auto second = workstation();
        go.set_value();
        const SchemaMigration::Outcome a = first.get();
        const SchemaMigration::Outcome b = second.get();
        QCOMPARE(a.to, 3);
        QCOMPARE(b.to, 3);
        QCOMPARE(a.stepsTaken + b.stepsTaken, 2);
        QCOMPARE(SchemaVersion::of(m_db.connection()), 3);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from closed_probe")).toInt(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from %1").arg(SchemaVersion::Table)).toInt(), 2);
    }

    void cleanupTestCase()
    {
        dropEveryTable(m_db.connection());
    }

private:
    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(MigrationTest)
#include "tst_migration.moc"
