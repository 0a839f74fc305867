#include "db/AppError.h"
#include "shell/StartupOptions.h"

#include <QtTest>

using shell::StartupOptions;

// The command line of the program: which database, --init-database,
// --help, and what an option it does not know does.
class StartupOptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void optionsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("database");   // as display() shows it
        QTest::addColumn<bool>("initDatabase");
        QTest::addColumn<bool>("help");

        const QString fallback = db::DatabaseUrl::defaultLocation().display();
        const QString pg = QStringLiteral("postgresql://yfd:secret@db.local:5433/yfd");
        const QString pgShown = db::DatabaseUrl::parse(pg).display();
        QTest::newRow("nothing") << QStringList() << QString() << fallback << false << false;
        QTest::newRow("blank environment") << QStringList() << QStringLiteral("  ") << fallback << false << false;
        QTest::newRow("environment") << QStringList() << pg << pgShown << false << false;
        QTest::newRow("--database") << QStringList{"--database", pg} << QString() << pgShown << false << false;
        QTest::newRow("--database=") << QStringList{"--database=" + pg} << QString() << pgShown << false << false;
        QTest::newRow("option before environment")
            << QStringList{"--database", "sqlite:/tmp/a.sqlite"} << pg
            << db::DatabaseUrl::parse(QStringLiteral("sqlite:/tmp/a.sqlite")).display() << false << false;
        QTest::newRow("--init-database") << QStringList{"--init-database"} << QString() << fallback << true << false;
        QTest::newRow("--help") << QStringList{"--help"} << QString() << fallback << false << true;
        QTest::newRow("-h") << QStringList{"-h"} << QString() << fallback << false << true;
        QTest::newRow("all at once") << QStringList{"--init-database", "--database", pg, "--help"} << QString()
                                     << pgShown << true << true;
    }

    void optionsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, database);
        QFETCH(bool, initDatabase);
        QFETCH(bool, help);
        const StartupOptions options = StartupOptions::parse(QStringList{"yingfengda"} + arguments, environment);
        QCOMPARE(options.database.display(), database);
        QCOMPARE(options.initDatabase, initDatabase);
        QCOMPARE(options.help, help);
    }

    void versionQuestions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("schemaVersion");
        QTest::newRow("--version") << QStringList{"--version"} << true << false;
        QTest::newRow("--schema-version") << QStringList{"--database", "sqlite:/tmp/a.sqlite", "--schema-version"} << false << true;
        QTest::newRow("neither") << QStringList{"--init-database"} << false << false;
    }
    void versionQuestions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, version);
        QFETCH(bool, schemaVersion);
        const StartupOptions options = StartupOptions::parse(QStringList{"yingfengda"} + arguments, QString());
        QCOMPARE(options.version, version);
        QCOMPARE(options.schemaVersion, schemaVersion);
    }

    void csvFoldersAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("importFolder");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("exportFolder");
        QTest::newRow("--import-csv") << QStringList{"--import-csv", "/srv/old"} << "/srv/old" << false << QString();
        QTest::newRow("--import-csv= with append")
            << QStringList{"--import-csv-append", "--import-csv=/srv/old"} << "/srv/old" << true << QString();
        QTest::newRow("--export-csv") << QStringList{"--export-csv", "out"} << QString() << false << "out";
    }

    void csvFoldersAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, importFolder);
        QFETCH(bool, append);
        QFETCH(QString, exportFolder);
        const StartupOptions options = StartupOptions::parse(QStringList{"yingfengda"} + arguments, QString());
        QCOMPARE(options.importCsvFolder, importFolder);
        QCOMPARE(options.importCsvAppend, append);
        QCOMPARE(options.exportCsvFolder, exportFolder);
    }

    void badOptionsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");   // the start of the refusal
        QTest::newRow("unknown option") << QStringList{"--verbose"} << QStringLiteral("不认识的选项：--verbose");
        QTest::newRow("single dash") << QStringList{"-database"} << QStringLiteral("不认识的选项：-database");
        QTest::newRow("stray word") << QStringList{"yfd.sqlite"} << QStringLiteral("不认识的选项：yfd.sqlite");
        QTest::newRow("--database without URL") << QStringList{"--database"}
                                                << QStringLiteral("--database 后面缺少数据库地址");
        QTest::newRow("--import-csv without folder") << QStringList{"--import-csv"}
                                                     << QStringLiteral("--import-csv 后面缺少文件夹");
        QTest::newRow("--import-csv-append alone") << QStringList{"--import-csv-append"}
                                                   << QStringLiteral("--import-csv-append 只能和 --import-csv 文件夹 一起使用");
        QTest::newRow("--sample-database without file") << QStringList{"--sample-database"}
                                                        << QStringLiteral("--sample-database 后面缺少文件名");
    }

    void badOptionsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        try {
            StartupOptions::parse(QStringList{"yingfengda"} + arguments, QString());
            QFAIL("the options were accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
    }

    void theSampleDatabaseIsNamed()
    {
        for (const QStringList &arguments : {QStringList{"--sample-database", "demo.db"}, QStringList{"--sample-database=demo.db"}})
            QCOMPARE(StartupOptions::parse(QStringList{"yingfengda"} + arguments, QString()).sampleDatabase, QStringLiteral("demo.db"));
    }

    // An unknown option is answered with the help text, so that the user sees what is known.
    void anUnknownOptionShowsTheHelp()
    {
        try {
            StartupOptions::parse({"yingfengda", "--verbose"}, QString());
            QFAIL("the option was accepted");
        } catch (const AppError &e) {
            QVERIFY(e.message().endsWith(StartupOptions::helpText()));
        }
    }

    void helpNamesEveryOption()
    {
        const QString help = StartupOptions::helpText();
        for (const char *option : {"--database URL", "--init-database", "--schema-version", "--version",
                                   "--import-csv 文件夹", "--import-csv-append", "--export-csv 文件夹", "--help"})
            QVERIFY2(help.contains(QString::fromUtf8(option)), option);
    }
};

QTEST_GUILESS_MAIN(StartupOptionsTest)
#include "tst_startupoptions.moc"
