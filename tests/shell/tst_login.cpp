/*
 * Drives the LoginWindow through its child widgets, found by object name, against a TestDatabase
 * that is reset before each test and seeded with three accounts. openLogin pairs each login window
 * with a main widget that starts disabled. A successful sign-in shows as that widget becoming
 * enabled, the signedIn signal firing and the login window hiding. ScriptedDialogs records every
 * message box the window raises, so tests check their texts, icons and count. signIn fills the
 * account combo's edit text and the password field and then clicks BitBtn1, the order a user
 * follows.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/SchemaBuilder.h"
#include "shell/OperatorAccounts.h"
#include "shell/PasswordHash.h"
#include "shell/LoginWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace shell;

// Signing in: the account list, the password check, the first account of a
// new installation, and passwords kept as hashes.
class LoginTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets the database and the recorded dialogs before each test. It then stores three
    // plain-text passwords: one ordinary, one empty and one with a trailing blank, and the
    // password checks below rely on each of them.
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        for (const auto &[id, password] : {std::pair{"张三", "Abc"}, std::pair{"李四", ""}, std::pair{"王五", "pw "}})
            m_db.scalar(QStringLiteral("insert into inc (id, linid, sa) values (?, ?, 'sa')"),
                        {QString::fromUtf8(id), QString::fromUtf8(password)});
    }

    void theListHoldsTheAccountsWithTheFirstChosen()
    {
        auto [login, main] = openLogin();
        auto *accounts = login->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        // Exactly the three seeded accounts are listed. The rows with ids "1" and "2" that inc
        // also holds must not appear among them.
        QCOMPARE(accounts->count(), 3);
        QCOMPARE(accounts->currentIndex(), 0);
        QCOMPARE(accounts->findText(QStringLiteral("1")), -1);
        QCOMPARE(accounts->findText(QStringLiteral("2")), -1);
        QVERIFY(m_dialogs.shown.isEmpty());
        // The confirmation field is hidden here, because accounts already exist.
        QVERIFY(!login->findChild<QLineEdit *>(QStringLiteral("ConfirmEdit"))->isVisible());
    }

    void passwordCheck_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exact") << "张三" << "Abc" << true;
        QTest::newRow("account trimmed") << "  张三 " << "Abc" << true;
        QTest::newRow("password not trimmed") << "张三" << "Abc " << false;
        QTest::newRow("case-sensitive") << "张三" << "abc" << false;
        QTest::newRow("empty stored password") << "李四" << "" << true;
        QTest::newRow("trailing blank kept") << "王五" << "pw " << true;
        QTest::newRow("trailing blank needed") << "王五" << "pw" << false;
        QTest::newRow("no such account") << "赵六" << "" << false;
        // inc keeps rows besides the accounts, and their id must not sign in even with a matching
        // value.
        QTest::newRow("a counter is no account") << "1" << "1" << false;
    }
    void passwordCheck()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        auto [login, main] = openLogin();
        QSignalSpy signedIn(login.get(), &LoginWindow::signedIn);
        signIn(login.get(), account, password);
        // openLogin disabled the main widget, so finding it enabled means the login accepted the
        // account.
        QCOMPARE(main->isEnabled(), accepted);
        QCOMPARE(signedIn.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(signedIn.first().first().toString(), account.trimmed());
        QCOMPARE(login->isVisible(), !accepted);
        if (!accepted) {
            // On rejection, one message is shown and the typed password stays in the field. A
            // second attempt then raises a second message, which shows that the window stays
            // usable after a failure.
            QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("口令不正确！")});
            QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), password);
            signIn(login.get(), account, password);
            QCOMPARE(m_dialogs.shown.size(), 2);
        }
    }

    void theProgramsVersionStandsInSmallPrint()
    {
        auto [login, main] = openLogin();
        auto *version = login->findChild<QLabel *>(QStringLiteral("VersionLabel"));
        QCOMPARE(version->text(), QStringLiteral("版本 %1").arg(QStringLiteral(YFD_EXPECTED_VERSION)));
        QVERIFY(version->isVisible());
        // The version label must use a smaller point size than Label1.
        QVERIFY(version->font().pointSizeF() < login->findChild<QLabel *>(QStringLiteral("Label1"))->font().pointSizeF());
    }

    void thePasswordShowsAnAsteriskPerCharacter()
    {
        auto [login, main] = openLogin();
        for (const char *name : {"Edit1", "ConfirmEdit"}) {
            auto *field = login->findChild<QLineEdit *>(QLatin1String(name));
            // Both password fields use Password echo mode, which shows one asterisk per character:
            // three for "Abc".
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            field->setText(QStringLiteral("Abc"));
            QCOMPARE(field->displayText(), QStringLiteral("***"));
        }
    }

    void enterInThePasswordOnlyMovesToTheButton()
    {
        auto [login, main] = openLogin();
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *button = login->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        login->activateWindow();
        // Key events reach the focused widget only while the window is active, so the test waits
        // for that before setting focus.
        QVERIFY(QTest::qWaitForWindowActive(login.get()));
        password->setFocus();
        password->setText(QStringLiteral("Abc"));
        // Return in the password field moves focus to BitBtn1 without signing in; the main widget
        // stays disabled until Return is pressed on the button itself.
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(button->hasFocus());
        QVERIFY(!main->isEnabled());
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY(main->isEnabled());
    }

    void aPlainTextPasswordIsHashedAtItsFirstSignIn()
    {
        {
            auto [login, main] = openLogin();
            signIn(login.get(), QStringLiteral("张三"), QStringLiteral("Abc"));
            QVERIFY(main->isEnabled());
        }
        // The first successful sign-in replaced 张三's plain text with a hash of at most 50
        // characters. 王五, who has not signed in, keeps "pw " unchanged.
        const QString stored = m_db.scalar(QStringLiteral("select linid from inc where id=?"), {QStringLiteral("张三")}).toString();
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(stored.size() <= 50);
        QCOMPARE(m_db.scalar(QStringLiteral("select linid from inc where id=?"), {QStringLiteral("王五")}).toString(),
                 QStringLiteral("pw "));
        // Afterwards the right password still works and the wrong case fails. Typing the stored
        // hash itself is also refused, so the hash cannot serve as a password.
        for (const auto &[password, accepted] : {std::pair{QStringLiteral("Abc"), true},
                                                 std::pair{QStringLiteral("abc"), false}, std::pair{stored, false}}) {
            auto [login, main] = openLogin();
            signIn(login.get(), QStringLiteral("张三"), password);
            QVERIFY2(main->isEnabled() == accepted, qPrintable(password));
        }
    }

    void theFirstAccountOfANewInstallation()
    {
        // With no accounts in inc, the window treats the installation as new. The confirmation
        // field shows and the account box starts blank.
        m_db.reset();
        auto [login, main] = openLogin();
        auto *confirm = login->findChild<QLineEdit *>(QStringLiteral("ConfirmEdit"));
        QVERIFY(confirm->isVisible());
        QCOMPARE(login->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QString());

        // A confirmation that differs from the password is refused with a message.
        confirm->setText(QStringLiteral("other"));
        signIn(login.get(), QStringLiteral("管理员"), QStringLiteral("secret"));
        QCOMPARE(m_dialogs.last(), QStringLiteral("密码和确认密码不相符！"));

        confirm->setText(QStringLiteral("secret"));
        // The name "2" is the id of a row that inc already holds, so it is refused with a message
        // about document numbers, and nothing is enabled.
        signIn(login.get(), QStringLiteral("2"), QStringLiteral("secret"));
        QVERIFY(m_dialogs.last().contains(QStringLiteral("单据编号")));
        QVERIFY(!main->isEnabled());

        // The blanks around the name are trimmed before the account is stored with a hashed
        // password. inc then holds three rows: the new account and the two rows that were there
        // before.
        signIn(login.get(), QStringLiteral(" 管理员 "), QStringLiteral("secret"));
        QVERIFY(main->isEnabled());
        QCOMPARE(OperatorAccounts(m_db.connection()).accounts(), QStringList{QStringLiteral("管理员")});
        QVERIFY(PasswordHash::isHash(m_db.scalar(QStringLiteral("select linid from inc where sa=sa")).toString()));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from inc")).toInt(), 3);
    }

    void exitEndsTheProgram()
    {
        auto [login, main] = openLogin();
        // Both BitBtn2 and closing the window emit exitRequested, once each.
        QSignalSpy exit(login.get(), &LoginWindow::exitRequested);
        login->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        QCOMPARE(exit.count(), 1);
        login->close();
        QCOMPARE(exit.count(), 2);
    }

    void databaseFailuresAreShownAndNothingOpens()
    {
        auto [login, main] = openLogin();
        // Dropping inc makes the sign-in query fail, which raises one critical message and leaves
        // the main widget disabled.
        m_db.connection().run(QStringLiteral("drop table inc"));
        signIn(login.get(), QStringLiteral("张三"), QStringLiteral("Abc"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].icon, QMessageBox::Critical);
        QVERIFY(!main->isEnabled());

        // Showing the window again reloads the account list. That load also fails and raises the
        // connection-check message.
        login->hide();
        m_dialogs.clear();
        login->show();
        QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("请检查数据库连接是否正确！")});
        // Restores the dropped table before the next test begins.
        db::SchemaBuilder(m_db.connection()).createMissing();
    }

private:
    struct Opened {
        std::unique_ptr<LoginWindow> login;
        std::unique_ptr<QWidget> main;
    };
    // The main widget is created disabled and handed to LoginWindow, which enables it on success.
    // Both are returned together, so the test holds them for as long as it needs.
    Opened openLogin()
    {
        auto main = std::make_unique<QWidget>();
        main->setEnabled(false);
        auto login = std::make_unique<LoginWindow>(m_db.connection(), main.get());
        login->show();
        return {std::move(login), std::move(main)};
    }
    // setEditText types into the editable combo instead of picking an entry. Names that are not in
    // the list, or that carry extra blanks, can therefore be tried.
    static void signIn(LoginWindow *login, const QString &account, const QString &password)
    {
        login->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(account);
        login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(password);
        login->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
