/*
 * File-level work for the SQLite engine: creating the database file and its folders for the owner
 * only, recognising network file systems, writing copies with vacuum into and restoring from a
 * copy attached as "restored". backup() and backupBeside() first create an empty file, which
 * claims its name, and then fill it. restore() checks the attached copy, keeps a copy of the
 * current file beside it, and replaces every table's rows in one transaction before detaching.
 */
#include "db/SqliteFile.h"

#include "db/AppError.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace db {

namespace {

constexpr QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The name under which the database is attached while a copy is restored.
const QString Restored = QStringLiteral("restored");

void createFolder(const QString &path)
{
    QStringList missing;
    // Walks upward and prepends each absent folder, so creation runs from the top down; for /a/b/c
    // where only /a exists, missing becomes [/a/b, /a/b/c].
    for (QDir folder(path); !folder.exists(); folder.setPath(QFileInfo(folder.absolutePath()).absolutePath())) {
        missing.prepend(folder.absolutePath());
        if (folder.isRoot())
            break;
    }
    for (const QString &folder : missing)
        if (!QDir().mkdir(folder, OwnerOnlyFolder) && !QDir(folder).exists())
            throw AppError(QStringLiteral("不能建立文件夹 %1").arg(folder));
}

// An empty file for the owner only, which SQLite then fills; false when a
// file of that name exists already.
bool createNewFile(const QString &path)
{
    QFile file(path);
    // NewOnly makes the open fail if the file exists, so creating the file and claiming the name
    // happen in one step.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnlyFile))
        return true;
    // Tells a name already taken apart from any other failure, which is raised with Qt's reason.
    if (QFileInfo::exists(path))
        return false;
    throw AppError(QStringLiteral("不能建立文件 %1：%2").arg(path, file.errorString()));
}

void createEmptyFile(const QString &path)
{
    createFolder(QFileInfo(path).absolutePath());
    if (!createNewFile(path))
        throw AppError(QStringLiteral("不能建立文件 %1：文件已经存在。").arg(path));
}

// Fills the new, empty file with a consistent copy of the open database.
void copyInto(Connection &connection, const QString &target)
{
    try {
        // vacuum into needs a target that is absent or empty, which the caller's freshly created
        // file is.
        connection.run(QStringLiteral("vacuum into ?"), {QFileInfo(target).absoluteFilePath()});
    } catch (const AppError &e) {
        // Removes the empty or partly written file, so no broken copy is left under the name.
        QFile::remove(target);
        throw AppError(QStringLiteral("备份没有写入 %1：%2").arg(target, e.message()));
    }
}

void requireSqlite(const Connection &connection, const QString &what)
{
    if (connection.engine() != Engine::SQLite)
        throw AppError(QStringLiteral("%1只用于 SQLite 数据库；PostgreSQL 数据库请用 pg_dump 和 pg_restore。").arg(what));
}

QString integrityOf(Connection &connection, const QString &schema)
{
    // integrity_check returns a single row "ok" when it finds nothing, so any other joined text
    // counts as a failure.
    QSqlQuery check = connection.run(QStringLiteral("pragma %1.integrity_check").arg(schema));
    QStringList problems;
    while (check.next())
        problems << check.value(0).toString();
    return problems.join(QLatin1Char('\n'));
}

QStringList missingTables(Connection &connection, const QString &schema)
{
    QSet<QString> present;
    QSqlQuery tables = connection.run(
        QStringLiteral("select lower(name) from %1.sqlite_master where type = 'table'").arg(schema));
    while (tables.next())
        present.insert(tables.value(0).toString());
    QStringList missing;
    for (const Table &t : Schema::tables())
        if (!present.contains(t.name.toLower()))
            missing << t.name;
    return missing;
}

void checkCopy(Connection &connection, const QString &source)
{
    const QString integrity = integrityOf(connection, Restored);
    if (integrity != QLatin1String("ok"))
        throw AppError(QStringLiteral("备份文件 %1 没有通过完整性检查，数据库没有改变：\n%2").arg(source, integrity));
    QStringList missing = missingTables(connection, Restored);
    // A copy made by an earlier version lacks the tables added since: they
    // come back empty.
    missing.removeIf([](const QString &name) { return Schema::addedTables().contains(name); });
    if (!missing.isEmpty())
        throw AppError(QStringLiteral("备份文件 %1 不是本系统的数据库（缺少表 %2），数据库没有改变。")
                           .arg(source, missing.join(QStringLiteral(", "))));
}

void copyTables(Connection &connection)
{
    // The absent tables are read once; for each of them the table in main is emptied but not
    // refilled.
    const QStringList absent = missingTables(connection, Restored);
    for (const Table &t : Schema::tables()) {
        QStringList columns;
        for (const Column &c : t.columns)
            columns << SqlDialect::quoted(c.sqlName());
        const QString list = columns.join(QStringLiteral(", "));
        const QString name = SqlDialect::quoted(t.name);
        // Every table in the description is emptied first, so none keeps rows of the current
        // database.
        connection.run(QStringLiteral("delete from main.%1").arg(name));
        if (!absent.contains(t.name))
            connection.run(QStringLiteral("insert into main.%1 (%2) select %2 from %3.%1").arg(name, list, Restored));
    }
}

} // namespace

void SqliteFile::prepare(const DatabaseUrl &url)
{
    // An in-memory database and an existing file need no preparation.
    if (url.path == QLatin1String(":memory:") || QFileInfo::exists(url.path))
        return;
    try {
        createEmptyFile(url.path);
    } catch (const AppError &e) {
        throw AppError(QStringLiteral("无法打开数据库 %1：%2").arg(url.display(), e.message()));
    }
}

QString SqliteFile::fileSystemType(const QString &path)
{
    QFileInfo file(path);
    QString folder = file.absolutePath();
    // Climbs to the nearest existing folder so that QStorageInfo has a real path; the root is its
    // own parent, which ends the loop.
    while (!QFileInfo::exists(folder) && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    return QString::fromLatin1(QStorageInfo(folder).fileSystemType());
}

bool SqliteFile::isNetworkFileSystem(const QString &type)
{
    static const QSet<QString> network{
        QStringLiteral("nfs"),       QStringLiteral("nfs4"),      QStringLiteral("cifs"),
        QStringLiteral("smb"),       QStringLiteral("smb2"),      QStringLiteral("smb3"),
        QStringLiteral("smbfs"),     QStringLiteral("ncpfs"),     QStringLiteral("afs"),
        QStringLiteral("coda"),      QStringLiteral("9p"),        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"), QStringLiteral("lustre"),    QStringLiteral("gfs2"),
        QStringLiteral("ocfs2"),     QStringLiteral("davfs"),     QStringLiteral("afpfs")};
    const QString t = type.toLower();
    // FUSE file systems name their kind after the dot: "fuse.sshfs".
    const QString kind = t.startsWith(QLatin1String("fuse.")) ? t.mid(5) : t;
    return network.contains(kind) || kind == QLatin1String("sshfs") || kind == QLatin1String("davfs2")
        || kind == QLatin1String("rclone") || kind == QLatin1String("s3fs");
}

bool SqliteFile::isOnNetworkShare(const QString &path)
{
    return isNetworkFileSystem(fileSystemType(path));
}

QString SqliteFile::networkShareWarning(const DatabaseUrl &url)
{
    // Only an SQLite file can be on a share; other engines get no warning.
    if (url.engine != Engine::SQLite)
        return {};
    const QString type = fileSystemType(url.path);
    if (!isNetworkFileSystem(type))
        return {};
    return QStringLiteral("数据库文件 %1 位于网络文件夹上（文件系统 %2）。\n"
                          "SQLite 在网络文件系统上的文件锁并不可靠，几个工作站同时写入时可能丢失或损坏数据。\n"
                          "几个工作站共用一份数据时，请改用 PostgreSQL 服务器（--database postgresql://…）。")
        .arg(url.path, type);
}

void SqliteFile::backup(Connection &connection, const QString &target)
{
    requireSqlite(connection, QStringLiteral("--backup "));
    // Checked first for a clear message; createEmptyFile() would refuse an existing file too.
    if (QFileInfo::exists(target))
        throw AppError(QStringLiteral("文件 %1 已经存在，备份没有写入；请换一个文件名。").arg(target));
    createEmptyFile(target);
    copyInto(connection, target);
}

QString SqliteFile::backupBeside(Connection &connection, const QString &reason)
{
    // The name is the database path, then ".", the reason and "-" with the time to the second; a
    // second copy made in the same second ends in "-2", the next in "-3".
    const QString stem = QStringLiteral("%1.%2-%3").arg(connection.url().path, reason,
                                                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Taking the name by creating the file keeps two copies made at once apart.
    QString target = stem;
    for (int n = 2; !createNewFile(target); ++n)
        target = QStringLiteral("%1-%2").arg(stem).arg(n);
    copyInto(connection, target);
    return target;
}

QString SqliteFile::restore(Connection &connection, const QString &source)
{
    requireSqlite(connection, QStringLiteral("--restore "));
    // isFile() is false both for an absent path and for a folder.
    if (!QFileInfo(source).isFile())
        throw AppError(QStringLiteral("备份文件 %1 不存在，数据库没有改变。").arg(source));
    QString kept;
    // Attached before the try, so the detach below runs whether the restore succeeds or fails.
    connection.run(QStringLiteral("attach database ? as %1").arg(Restored), {QFileInfo(source).absoluteFilePath()});
    try {
        checkCopy(connection, source);
        // The current file is copied only after the copy has passed the checks, so a rejected copy
        // leaves no extra file behind.
        kept = backupBeside(connection, QStringLiteral("replaced"));
        // One transaction, so a failure in any table leaves every table of main as it was.
        connection.transaction([&] { copyTables(connection); });
    } catch (...) {
        connection.run(QStringLiteral("detach database %1").arg(Restored));
        throw;
    }
    connection.run(QStringLiteral("detach database %1").arg(Restored));
    return kept;
}

} // namespace db
