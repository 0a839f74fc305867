#include "db/Connection.h"
#include "report/SaveFileDialog.h"

#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace db;

namespace {

struct Shell {
    int exitCode;
    QString output;
};

// The sqlite3 shell as a second program on the same file; it does not wait
// for a lock another program holds.
Shell sqliteShell(const QString &path, const QString &sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, sql});
    shell.waitForFinished();
    return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed()};
}

} // namespace

// The save dialog of the print preview may show the database's own folder
// while the program holds a write transaction on the file.
class SaveFileDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listingTheDatabaseFolderKeepsTheProgramsLocks()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("yingfengda.sqlite"));
        Connection connection(DatabaseUrl::parse(path));
        connection.open();
        connection.run(QStringLiteral("create table t (a integer)"));
        connection.run(QStringLiteral("begin immediate"));
        connection.run(QStringLiteral("insert into t values (1)"));

        report::SaveFileDialog dialog(nullptr, QStringLiteral("保存为 PDF"), folder.filePath(QStringLiteral("单据.pdf")),
                                      QStringLiteral("PDF 文件 (*.pdf)"));
        auto *listing = dialog.findChild<QFileSystemModel *>();
        QVERIFY(listing);
        QSignalSpy loaded(listing, &QFileSystemModel::directoryLoaded);
        dialog.show();
        QVERIFY(loaded.wait());
        // The listing reads each file's icon and type in the background.
        QTest::qWait(500);

        const Shell writer = sqliteShell(path, QStringLiteral("insert into t values (2)"));
        QVERIFY2(writer.exitCode != 0, "a second program wrote while this one held the write lock");
        QVERIFY2(writer.output.contains(QStringLiteral("locked")), qPrintable(writer.output));

        connection.run(QStringLiteral("commit"));
        QCOMPARE(sqliteShell(path, QStringLiteral("select count(*) from t")).output, QStringLiteral("1"));
    }
};

QTEST_MAIN(SaveFileDialogTest)
#include "tst_savefiledialog.moc"
