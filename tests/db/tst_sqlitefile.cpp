/*
 * Exercises SqliteFile on real files inside a temporary folder: the permissions of a new file and
 * its folders, recognising network file systems, backups taken while another connection writes,
 * restores that refuse unsound copies, and named copies beside the file. Each slot opens its own
 * Connection on a file of its own in m_folder and builds the schema with SchemaBuilder. It then
 * writes rows through stock::StockLedger::intake, one yousekucun row per receipt as the counts
 * below read. The helpers numbered and scalar make distinct receipts and read single values.
 */
#include "db/AppError.h"
#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "db/SqliteFile.h"
#include "stock/StockLedger.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace db;

namespace {

// The item name carries n padded to three digits, so text order matches number order up to 999.
// For example, 布009 sorts before 布010, which lets max(pname) find the last receipt written.
stock::Receipt numbered(int n)
{
    return {QStringLiteral("华丰"), QStringLiteral("布%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("黑"),
            QStringLiteral("1.2MM"), QStringLiteral("44''"), QStringLiteral("KG"), QStringLiteral("1"),
            QStringLiteral("1")};
}

QVariant scalar(Connection &connection, const QString &sql)
{
    QSqlQuery query = connection.run(sql);
    // Gives the first column of the first row, or a null QVariant when the statement returns no
    // row.
    return query.next() ? query.value(0) : QVariant();
}

} // namespace

// The SQLite file: created for its owner only, flagged on a network share,
// backed up while written and restored only from a sound copy.
class SqliteFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewFileAndItsFoldersAreTheOwnersOnly()
    {
        // As the default location, whose folders are made on the first start.
        const QString path = m_folder.filePath(QStringLiteral("data/yingfengda/yingfengda.sqlite"));
        // makesFolder lets open create the missing folders along the path.
        DatabaseUrl url = DatabaseUrl::parse(path);
        url.makesFolder = true;
        Connection connection(url);
        connection.open();
        const QFile::Permissions file = QFile::permissions(path);
        QVERIFY(file.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        // The file must be readable and writable by its owner, and neither readable nor writable
        // by its group or by others.
        QVERIFY(!(file & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        const QFile::Permissions folder = QFile::permissions(m_folder.filePath(QStringLiteral("data")));
        // The created folder must not let its group or others list it or enter it.
        QVERIFY(!(folder & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther)));
    }

    void networkFileSystems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("network");
        for (const char *type : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "9p", "ceph", "glusterfs"})
            QTest::newRow(type) << QString::fromLatin1(type) << true;
        // Fuse types appear on both sides: fuse.sshfs counts as network, fuse.gvfsd-fuse-local as
        // local.
        for (const char *type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "fuse.gvfsd-fuse-local", "zfs"})
            QTest::newRow(type) << QString::fromLatin1(type) << false;
    }
    void networkFileSystems()
    {
        QFETCH(QString, type);
        QFETCH(bool, network);
        QCOMPARE(SqliteFile::isNetworkFileSystem(type), network);
    }

    void aLocalFileGetsNoWarning()
    {
        // A file in the local temporary folder yields an empty warning text.
        QVERIFY(SqliteFile::networkShareWarning(DatabaseUrl::parse(m_folder.filePath(QStringLiteral("a.sqlite")))).isEmpty());
    }

    void aBackupDuringABatchHoldsAPrefixOfIt()
    {
        const DatabaseUrl url = DatabaseUrl::parse(m_folder.filePath(QStringLiteral("batch.sqlite")));
        Connection connection(url);
        connection.open();
        SchemaBuilder(connection).createMissing();
        std::atomic<bool> started{false};
        // The writer thread uses its own Connection on the same file and adds 200 receipts one by
        // one. started turns true after the first, so the backup begins once at least one receipt
        // is in.
        std::thread batch([&] {
            Connection writer(url);
            writer.open();
            for (int n = 1; n <= 200; ++n) {
                stock::StockLedger(writer).intake(stock::Family::ColourFabric, numbered(n));
                started = true;
            }
        });
        while (!started)
            std::this_thread::yield();
        const QString copy = m_folder.filePath(QStringLiteral("backup.sqlite"));
        // backup runs while the writer may still be adding rows. join waits for the thread before
        // the copy is checked.
        SqliteFile::backup(connection, copy);
        batch.join();

        Connection backup(DatabaseUrl::parse(copy));
        backup.open();
        // The copy must pass SQLite's integrity check. With distinct, zero-padded names, a count
        // of rows and a max of numbered(rows) mean it holds receipts 1 to rows with none skipped.
        QCOMPARE(scalar(backup, QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        const int rows = scalar(backup, QStringLiteral("select count(*) from yousekucun")).toInt();
        QVERIFY(rows >= 1);
        QCOMPARE(scalar(backup, QStringLiteral("select max(pname) from yousekucun")).toString(), numbered(rows).item);
        // A second backup to the path that now exists throws instead of overwriting it.
        QVERIFY_THROWS_EXCEPTION(AppError, SqliteFile::backup(connection, copy));
    }

    void aRestoreTakesOnlyASoundCopyAndKeepsTheReplacedContents()
    {
        const DatabaseUrl url = DatabaseUrl::parse(m_folder.filePath(QStringLiteral("restore.sqlite")));
        Connection connection(url);
        connection.open();
        SchemaBuilder(connection).createMissing();
        // The copy holds one receipt; the intake after it makes the live file hold two.
        stock::StockLedger(connection).intake(stock::Family::ColourFabric, numbered(1));
        const QString copy = m_folder.filePath(QStringLiteral("restore-copy.sqlite"));
        SqliteFile::backup(connection, copy);
        stock::StockLedger(connection).intake(stock::Family::ColourFabric, numbered(2));

        // Three unsound sources follow: a SQLite file with an unrelated table, 8192 bytes that are
        // not a database, and a path that does not exist. Each restore throws, and the live count
        // stays at two.
        const QString foreign = m_folder.filePath(QStringLiteral("foreign.sqlite"));
        {
            Connection other(DatabaseUrl::parse(foreign));
            other.open();
            other.run(QStringLiteral("create table t (a integer)"));
        }
        const QString garbage = m_folder.filePath(QStringLiteral("garbage.sqlite"));
        {
            QFile file(garbage);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        }
        for (const QString &bad : {foreign, garbage, m_folder.filePath(QStringLiteral("missing.sqlite"))}) {
            QVERIFY_THROWS_EXCEPTION(AppError, SqliteFile::restore(connection, bad));
            QCOMPARE(scalar(connection, QStringLiteral("select count(*) from yousekucun")).toInt(), 2);
        }

        // restore returns the path where the replaced contents were kept. The live file now has
        // the copy's one row and its two inc rows, while the kept file still has two stock rows.
        const QString kept = SqliteFile::restore(connection, copy);
        QCOMPARE(scalar(connection, QStringLiteral("select count(*) from yousekucun")).toInt(), 1);
        QCOMPARE(scalar(connection, QStringLiteral("select count(*) from inc")).toInt(), 2);
        Connection replaced(DatabaseUrl::parse(kept));
        replaced.open();
        QCOMPARE(scalar(replaced, QStringLiteral("select count(*) from yousekucun")).toInt(), 2);
    }

    // Workstations that start at once on one file each write their copy
    // before a migration: copies made within one second keep their own names.
    void copiesBesideTheFileKeepTheirOwnNames()
    {
        const DatabaseUrl url = DatabaseUrl::parse(m_folder.filePath(QStringLiteral("beside.sqlite")));
        Connection connection(url);
        connection.open();
        SchemaBuilder(connection).createMissing();
        stock::StockLedger(connection).intake(stock::Family::ColourFabric, numbered(1));
        QSet<QString> copies;
        // Three copies made back to back each get a name that starts with the file's path and
        // ".version-1-". All three names differ, and each copy holds the one receipt.
        for (int i = 0; i < 3; ++i) {
            const QString copy = SqliteFile::backupBeside(connection, QStringLiteral("version-1"));
            QVERIFY2(copy.startsWith(url.path + QStringLiteral(".version-1-")), qPrintable(copy));
            copies.insert(copy);
            Connection copied(DatabaseUrl::parse(copy));
            copied.open();
            QCOMPARE(scalar(copied, QStringLiteral("select count(*) from yousekucun")).toInt(), 1);
        }
        QCOMPARE(copies.size(), 3);
    }

    void aCopyMadeBeforeTheTablesAddedSinceRestoresThemEmpty()
    {
        Connection connection(DatabaseUrl::parse(m_folder.filePath(QStringLiteral("earlier.sqlite"))));
        connection.open();
        SchemaBuilder(connection).createMissing();
        stock::StockLedger(connection).intake(stock::Family::ColourFabric, numbered(1));
        const QString copy = m_folder.filePath(QStringLiteral("earlier-copy.sqlite"));
        SqliteFile::backup(connection, copy);
        {
            Connection earlier(DatabaseUrl::parse(copy));
            earlier.open();
            // The copy loses the tables added since; drop uses their bare names.
            for (const QString &table : Schema::addedTables())
                earlier.run(QStringLiteral("drop table %1").arg(table));
        }
        // The live yuejie row must be gone after the restore, while yousekucun holds the copy's
        // one row.
        connection.run(QStringLiteral("insert into yuejie (yuefen) values ('2024-01')"));
        SqliteFile::restore(connection, copy);
        QCOMPARE(scalar(connection, QStringLiteral("select count(*) from yousekucun")).toInt(), 1);
        QCOMPARE(scalar(connection, QStringLiteral("select count(*) from yuejie")).toInt(), 0);
    }

private:
    // The temporary folder holding every file these slots create; QTemporaryDir removes it with
    // its contents when the test object is destroyed.
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(SqliteFileTest)
#include "tst_sqlitefile.moc"
