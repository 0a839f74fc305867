/*
 * Entry point: reads the command line and the YINGFENGDA_DATABASE variable, then either prints
 * help or the version, runs one database task without a window, or starts the windowed program.
 * Each one-shot task opens its own Connection, reports on stdout (stderr for a failed import) and
 * returns the exit code. The windowed path makes sure a PostgreSQL password is at hand, builds the
 * main window, brings the schema up to date and shows the login window over a disabled main
 * window. An AppError from any of these ends the run with code 1, printed on stderr or shown in a
 * dialog.
 */
#include "db/AppError.h"
#include "db/CsvExport.h"
#include "db/CsvImport.h"
#include "db/SchemaBuilder.h"
#include "db/SchemaMigration.h"
#include "db/SchemaVersion.h"
#include "db/SqliteFile.h"
#include "reference/LayoutMemory.h"
#include "reference/DialogService.h"
#include "sample/SampleFactory.h"
#include "shell/ChineseInterface.h"
#include "shell/ProgramPicture.h"
#include "shell/ProgramVersion.h"
#include "shell/StartupOptions.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

// Decodes every argument with the local 8-bit encoding, the program name included, since parse
// skips index 0 itself.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// What a migration did, for the user; empty when this workstation took no step.
QString migrationReport(const db::DatabaseUrl &url, const db::SchemaMigration::Outcome &migrated)
{
    // A database already at the latest structure gives an empty report, which every caller takes
    // as a sign to print or show nothing.
    if (migrated.stepsTaken == 0)
        return {};
    // For example, a database moved from version 3 to 5 reads "…从版本 3 升级到版本 5。", followed by a
    // line naming the copy only when the migration left one.
    QString report = QStringLiteral("已把数据库 %1 的结构从版本 %2 升级到版本 %3。")
                         .arg(url.display())
                         .arg(migrated.from)
                         .arg(migrated.to);
    if (!migrated.backupFile.isEmpty())
        report += QStringLiteral("\n升级前的数据库副本保存在 %1。").arg(migrated.backupFile);
    return report;
}

int initDatabase(const db::DatabaseUrl &url)
{
    QTextStream out(stdout);
    db::Connection connection(url);
    connection.open();
    // Migration runs before createMissing, so missing tables are created against the latest
    // structure.
    if (const QString report = migrationReport(url, db::SchemaMigration(connection).bringUpToDate()); !report.isEmpty())
        out << report << QLatin1Char('\n');
    // Another workstation may be creating the schema: wait for it to finish.
    connection.setWaitLimit(std::chrono::minutes(1));
    // Returns the names of the tables it made; an empty list means every table was already there.
    const QStringList created = db::SchemaBuilder(connection).createMissing();
    if (created.isEmpty())
        out << QStringLiteral("数据库 %1 已有全部的表，没有改变任何内容。\n").arg(url.display());
    else
        out << QStringLiteral("已在数据库 %1 中建立 %2 个表：%3\n")
                   .arg(url.display())
                   .arg(created.size())
                   .arg(created.join(QStringLiteral(", ")));
    return 0;
}

// Only reads: a SQLite file that is not there is not made.
int printSchemaVersion(const db::DatabaseUrl &url)
{
    if (url.engine == db::Engine::SQLite && !QFileInfo::exists(url.path))
        throw AppError(QStringLiteral("数据库文件 %1 不存在。").arg(url.path));
    db::Connection connection(url);
    connection.open();
    // Zero means none of the program's tables exist yet, which is reported as an error instead of
    // being printed.
    const int version = db::SchemaVersion::of(connection);
    if (version == 0)
        throw AppError(QStringLiteral("数据库 %1 中还没有本系统的表。").arg(url.display()));
    QTextStream(stdout) << version << QLatin1Char('\n');
    return 0;
}

int backUp(const db::DatabaseUrl &url, const QString &file)
{
    db::Connection connection(url);
    connection.open();
    db::SqliteFile::backup(connection, file);
    QTextStream(stdout) << QStringLiteral("已把数据库 %1 备份到 %2。\n").arg(url.display(), file);
    return 0;
}

int restore(const db::DatabaseUrl &url, const QString &file)
{
    db::Connection connection(url);
    connection.open();
    // restore returns the path where the replaced contents were kept, and the message passes it
    // on.
    const QString kept = db::SqliteFile::restore(connection, file);
    QTextStream(stdout) << QStringLiteral("已用 %1 恢复数据库 %2；原来的内容保存在 %3。\n").arg(file, url.display(), kept);
    return 0;
}

void showProgress(const QString &table, qint64 rows)
{
    // Flushed at once so each table's count shows while the import or export is still running.
    QTextStream(stdout) << QStringLiteral("  %1：%2 行…\n").arg(table).arg(rows) << Qt::flush;
}

int importCsv(const db::DatabaseUrl &url, const QString &folder, bool append)
{
    db::Connection connection(url);
    connection.open();
    // The rows go into the latest schema: an older database is brought up to it first.
    if (const QString report = migrationReport(url, db::SchemaMigration(connection).bringUpToDate()); !report.isEmpty())
        QTextStream(stdout) << report << QLatin1Char('\n');
    db::CsvImport import(connection, folder);
    import.setProgress(showProgress);
    // Append adds to rows already there; IntoEmpty is used whenever --import-csv-append was not
    // given.
    const db::CsvImportReport report = import.run(append ? db::CsvImport::Mode::Append : db::CsvImport::Mode::IntoEmpty);
    // A report that stored nothing goes to stderr and gives exit code 1, so a failed import shows
    // both on screen and in the exit status.
    QTextStream out(report.stored() ? stdout : stderr);
    out << QStringLiteral("从文件夹 %1 读入数据库 %2：\n").arg(folder, url.display());
    for (const QString &line : report.lines())
        out << line << '\n';
    return report.stored() ? 0 : 1;
}

int exportCsv(const db::DatabaseUrl &url, const QString &folder)
{
    db::Connection connection(url);
    connection.open();
    db::CsvExport exporter(connection, folder);
    exporter.setProgress(showProgress);
    const QVector<db::CsvTableCount> written = exporter.run();
    QTextStream out(stdout);
    // Reports the number of tables, then one line per written file with its row count.
    out << QStringLiteral("已把数据库 %1 的 %2 个表写入文件夹 %3：\n").arg(url.display()).arg(written.size()).arg(folder);
    for (const db::CsvTableCount &t : written)
        out << QStringLiteral("  %1：%2 行\n").arg(t.file).arg(t.rows);
    return 0;
}

int makeSample(const QString &path)
{
    // The sample's dates are built around today's date, passed in here.
    sample::SampleFactory::create(path, QDate::currentDate());
    // The demo account name fills both %2 places: it is the operator and also its password.
    QTextStream(stdout) << QStringLiteral("已建立样板数据库 %1；用操作员 %2（口令 %2）登录。\n")
                               .arg(path, sample::DemoAccount);
    return 0;
}

// The server may ask for a password that neither the URL nor the client's own
// sources gave: the login window's prompt asks for it before the main window
// opens the connection. False when the user gives up.
bool supplyServerPassword(db::DatabaseUrl &url)
{
    // Only PostgreSQL is asked for a password here; every other engine goes on at once.
    if (url.engine != db::Engine::PostgreSQL)
        return true;
    for (;;) {
        try {
            // A throwaway connection only to learn whether the server accepts the URL as it
            // stands; it is dropped at once and the main window opens its own. Errors other than
            // PasswordRequired pass to the caller.
            db::Connection(url).open();
            return true;
        } catch (const db::PasswordRequired &e) {
            // Shows the server's message with the prompt; the loop repeats until an open succeeds
            // or the user cancels.
            const std::optional<QString> password = shell::LoginWindow::askServerPassword(url, e.message());
            if (!password)
                return false;
            // Kept in this local copy of the URL, which is what the main window is built from.
            url.password = *password;
        }
    }
}

int runProgram(int argc, char **argv, const shell::StartupOptions &options)
{
    // The QApplication must exist before any window or dialog, the error dialog below included.
    QApplication app(argc, argv);
    shell::useChineseInterface(app);
    // The first family is preferred for Chinese text; the second stands in where it is not
    // installed.
    QApplication::setFont(QFont(QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Sans Serif")}, 10));
    QApplication::setWindowIcon(shell::programIcon());
    std::unique_ptr<shell::MainWindow> mainForm;
    db::SchemaMigration::Outcome migrated;
    try {
        db::DatabaseUrl url = options.database;
        if (!supplyServerPassword(url))
            return 1;
        // Migration and createIfNew run on the main window's own connection, after the window
        // exists and before the login window is made.
        mainForm = std::make_unique<shell::MainWindow>(url);
        migrated = db::SchemaMigration(mainForm->connection()).bringUpToDate();
        db::SchemaBuilder(mainForm->connection()).createIfNew();
    } catch (const AppError &e) {
        reference::DialogService::error(e.message());
        return 1;
    }
    // Reported against options.database, which lacks any password the prompt added to url.
    if (const QString report = migrationReport(options.database, migrated); !report.isEmpty())
        reference::DialogService::message(report);
    // Empty unless SqliteFile finds something to warn about in the database location.
    if (const QString warning = db::SqliteFile::networkShareWarning(options.database); !warning.isEmpty())
        reference::DialogService::message(warning);
    QObject::connect(mainForm.get(), &shell::MainWindow::exitRequested, &app, &QApplication::quit);
    // Without a window manager (a bare X server) maximising does nothing: the
    // frame then covers the screen by its own geometry.
    mainForm->setGeometry(mainForm->screen()->availableGeometry());
    mainForm->showMaximized();
    // Disabled while the login window, its child, is open; signedIn passes the operator to
    // showOperator and to LayoutMemory.
    mainForm->setEnabled(false);
    shell::LoginWindow login(mainForm->connection(), mainForm.get());
    QObject::connect(&login, &shell::LoginWindow::exitRequested, &app, &QApplication::quit);
    QObject::connect(&login, &shell::LoginWindow::signedIn, mainForm.get(), &shell::MainWindow::showOperator);
    QObject::connect(&login, &shell::LoginWindow::signedIn, &reference::LayoutMemory::setOperator);
    login.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Set before parsing, so anything that derives per-user paths from the application and
    // organisation names, such as the default database location, sees them.
    QCoreApplication::setApplicationName(QStringLiteral("yingfengda"));
    QCoreApplication::setOrganizationName(QStringLiteral("yingfengda"));
    shell::StartupOptions options;
    try {
        options = shell::StartupOptions::parse(argumentsOf(argc, argv), qEnvironmentVariable("YINGFENGDA_DATABASE"));
        // Help and version are answered without creating any application object.
        if (options.help) {
            std::fputs(shell::StartupOptions::helpText().toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (options.version) {
            std::printf("yingfengda %s\n", shell::programVersion().toLocal8Bit().constData());
            return 0;
        }
        if (options.initDatabase || options.schemaVersion || !options.backupFile.isEmpty()
            || !options.restoreFile.isEmpty() || !options.importCsvFolder.isEmpty()
            || !options.exportCsvFolder.isEmpty() || !options.sampleDatabase.isEmpty()) {
            // The one-shot tasks open no windows, so a QCoreApplication is enough and no display
            // is needed.
            QCoreApplication app(argc, argv);
            // When several tasks are asked for, only the first in this order runs: schema version,
            // sample, backup, restore, import, export, and init last.
            if (options.schemaVersion)
                return printSchemaVersion(options.database);
            if (!options.sampleDatabase.isEmpty())
                return makeSample(options.sampleDatabase);
            if (!options.backupFile.isEmpty())
                return backUp(options.database, options.backupFile);
            if (!options.restoreFile.isEmpty())
                return restore(options.database, options.restoreFile);
            if (!options.importCsvFolder.isEmpty())
                return importCsv(options.database, options.importCsvFolder, options.importCsvAppend);
            if (!options.exportCsvFolder.isEmpty())
                return exportCsv(options.database, options.exportCsvFolder);
            // Reached only for --init-database, since every other task has returned above.
            return initDatabase(options.database);
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    // Outside the try block: runProgram handles its own AppErrors with a dialog.
    return runProgram(argc, argv, options);
}
