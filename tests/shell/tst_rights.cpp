#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/OperatorRights.h"
#include "db/Query.h"
#include "db/TableDataSet.h"
#include "sales/CustomerOrderWindow.h"
#include "report/ReportEngine.h"
#include "report/TableSource.h"
#include "shell/ChangeLogPrintout.h"
#include "shell/ChangeLogSearch.h"
#include "shell/ChangeLogWindow.h"
#include "shell/MainWindow.h"
#include "shell/OperatorAccounts.h"
#include "shell/RightsSettings.h"
#include "shell/RightsWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>

using namespace shell;

namespace {

const QString Admin = QStringLiteral("王经理");
const QString Clerk = QStringLiteral("小李");
const QString OrderForm = QStringLiteral("TOrderF");
const QString OrderCaption = QStringLiteral("客戶訂單管理");

// A right to use the window, and to change in it or not.
AccountSetting rightToUse(const QString &form, bool change)
{
    AccountSetting setting;
    setting.windows.insert(form, {true, change});
    return setting;
}

} // namespace

// Operator rights, off until an administrator turns them on: what the
// windows disable, what the data layer refuses, the last administrator, and
// the change log of the accounts with its search.
class RightsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_dialogs.clear();
        OperatorAccounts accounts(m_db.connection());
        accounts.createFirst(Admin, QStringLiteral("1"));
        accounts.registerAccount(Clerk, QStringLiteral("2"), QStringLiteral("2"));
        actAs(Admin, OrderForm);
        m_db.connection().run(QStringLiteral("insert into indent (c_id, num) values ('华丰', 'A1')"));
    }

    void whoeverTurnsRightsOnBecomesAnAdministrator()
    {
        RightsSettings(m_db.connection()).save(true, Clerk, rightToUse(OrderForm, false));
        const db::OperatorRights rights(m_db.connection());
        QVERIFY(rights.enabled());
        QCOMPARE(rights.administrators(), QStringList{Admin});
        QVERIFY(rights.currentOperatorIsAdministrator());
        QVERIFY(rights.of(Admin, QStringLiteral("TZhuCheF")).change);
    }

    void withoutChangeTheOrderWindowDisablesModifyAndDelete()
    {
        RightsSettings(m_db.connection()).save(true, Clerk, rightToUse(OrderForm, false));
        actAs(Clerk, OrderForm);
        sales::CustomerOrderWindow window(m_db.connection());
        QVERIFY(window.button(QStringLiteral("SpeedButton4"))->isEnabled());
        QVERIFY(!window.button(QStringLiteral("SpeedButton5"))->isEnabled());
        QVERIFY(!window.button(QStringLiteral("SpeedButton6"))->isEnabled());
    }

    void theDataLayerRefusesWhatTheWindowDisables_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("refusal");
        const QString noChange = QStringLiteral("操作员“小李”没有在“客戶訂單管理”中修改或删除资料的权限，没有写入。");
        QTest::newRow("modify without change") << "modify" << false << noChange;
        QTest::newRow("delete without change") << "delete" << false << noChange;
        QTest::newRow("a typed grid cell without change") << "write" << false << noChange;
        QTest::newRow("add with use") << "add" << false << QString();
        QTest::newRow("modify with change") << "modify" << true << QString();
    }
    void theDataLayerRefusesWhatTheWindowDisables()
    {
        QFETCH(QString, write);
        QFETCH(bool, change);
        QFETCH(QString, refusal);
        RightsSettings(m_db.connection()).save(true, Clerk, rightToUse(OrderForm, change));
        actAs(Clerk, OrderForm);
        db::TableDataSet orders(m_db.connection(), QStringLiteral("indent"));
        orders.open();
        const int logged = m_db.scalar(QStringLiteral("select count(*) from oplog")).toInt();
        QString refused;
        try {
            if (write == QLatin1String("modify"))
                orders.update(orders.loaded(0), {QStringLiteral("东升")});
            else if (write == QLatin1String("delete"))
                orders.remove(orders.loaded(0));
            else if (write == QLatin1String("write"))
                orders.write(0, {{QStringLiteral("num"), QStringLiteral("A2")}});
            else
                orders.append({QStringLiteral("东升"), QStringLiteral("B1")});
        } catch (const AppError &e) {
            refused = e.message();
        }
        QCOMPARE(refused, refusal);
        const int count = m_db.scalar(QStringLiteral("select count(*) from oplog")).toInt();
        QCOMPARE(count, refusal.isEmpty() ? logged + 1 : logged);
    }

    void aWindowWithoutUseHasItsCommandsDisabled()
    {
        RightsSettings(m_db.connection()).save(true, Clerk, rightToUse(OrderForm, false));
        MainWindow main(m_db.url());
        main.showOperator(Clerk);
        QVERIFY(main.command(QStringLiteral("N18"))->isEnabled());
        QVERIFY(main.command(QStringLiteral("N73"))->isEnabled());
        for (const char *item : {"N16", "N72", "N78", "N79"}) {
            QAction *command = main.command(QLatin1String(item));
            QVERIFY2(!command->isEnabled(), item);
            QCOMPARE(command->toolTip(), QStringLiteral("无此权限"));
        }
        for (QAction *button : main.findChild<QToolBar *>(QStringLiteral("ToolBar1"))->actions())
            if (button->data().toString() == QLatin1String("TCustomerF"))
                QVERIFY(!button->isEnabled());
        QVERIFY(!main.openModule(QStringLiteral("TOrderF"))->findChild<QAbstractButton *>(QStringLiteral("SpeedButton5"))->isEnabled());
    }

    void theLastAdministratorStays()
    {
        RightsSettings settings(m_db.connection());
        settings.save(true, Clerk, rightToUse(OrderForm, false));
        QCOMPARE(OperatorAccounts(m_db.connection()).deregister(Admin), OperatorAccounts::Outcome::LastAdministrator);
        QVERIFY_THROWS_EXCEPTION(AppError, settings.save(true, Admin, AccountSetting{}));
        QCOMPARE(db::OperatorRights(m_db.connection()).administrators(), QStringList{Admin});
        QCOMPARE(OperatorAccounts(m_db.connection()).accounts().size(), 2);
    }

    void onlyAnAdministratorKeepsAccountsAndRightsWhileRightsAreOn()
    {
        RightsSettings(m_db.connection()).save(true, Clerk, rightToUse(OrderForm, false));
        actAs(Clerk, QStringLiteral("TZhuCheF"));
        OperatorAccounts accounts(m_db.connection());
        QVERIFY_THROWS_EXCEPTION(AppError, accounts.registerAccount(QStringLiteral("新人"), QStringLiteral("3"), QStringLiteral("3")));
        QVERIFY_THROWS_EXCEPTION(AppError, accounts.deregister(Admin));
        QVERIFY_THROWS_EXCEPTION(AppError, RightsSettings(m_db.connection()).save(false, Clerk, AccountSetting{}));
        QCOMPARE(accounts.changePassword(Clerk, QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("9")),
                 OperatorAccounts::Outcome::Done);
    }

    void turningRightsOffRestoresEveryRight()
    {
        RightsSettings settings(m_db.connection());
        settings.save(true, Clerk, rightToUse(OrderForm, false));
        settings.save(false, Clerk, rightToUse(OrderForm, false));
        actAs(Clerk, OrderForm);
        sales::CustomerOrderWindow window(m_db.connection());
        QVERIFY(window.button(QStringLiteral("SpeedButton5"))->isEnabled());
        db::TableDataSet orders(m_db.connection(), QStringLiteral("indent"));
        orders.open();
        orders.remove(orders.loaded(0));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from indent")).toInt(), 0);
        MainWindow main(m_db.url());
        main.showOperator(Clerk);
        QVERIFY(main.command(QStringLiteral("N72"))->isEnabled());
        QVERIFY(main.command(QStringLiteral("N16"))->isEnabled());
    }

    void theRightsWindowSavesTheCheckedRights()
    {
        RightsWindow window(m_db.connection());
        window.show();
        window.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
        window.accountList()->setCurrentIndex(window.accountList()->findText(Clerk));
        QTableWidget *grid = window.grid();
        int orders = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == OrderCaption)
                orders = r;
        QVERIFY(orders >= 0);
        grid->item(orders, 1)->setCheckState(Qt::Checked);
        window.findChild<QAbstractButton *>(QStringLiteral("SpeedButton4"))->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("权限保存成功！"));
        const db::WindowRight right = db::OperatorRights(m_db.connection()).of(Clerk, OrderForm);
        QVERIFY(right.use);
        QVERIFY(!right.change);
    }

    void accountChangesAreLoggedWithoutPasswords()
    {
        OperatorAccounts accounts(m_db.connection());
        accounts.changePassword(Clerk, QStringLiteral("2"), QStringLiteral("秘密9"), QStringLiteral("秘密9"));
        accounts.deregister(Clerk);
        QSqlQuery rows = m_db.connection().run(QStringLiteral("select act, content from oplog where tablename = 'inc' order by rowid"));
        QStringList logged;
        while (rows.next())
            logged << rows.value(0).toString() + QLatin1Char('|') + rows.value(1).toString();
        QCOMPARE(logged, (QStringList{QStringLiteral("新增|操作员帐号：王经理；密码已修改；帐号标记：sa"),
                                      QStringLiteral("新增|操作员帐号：小李；密码已修改；帐号标记：sa"),
                                      QStringLiteral("修改|密码已修改"), QStringLiteral("删除|操作员帐号：小李；帐号标记：sa")}));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from oplog where content like '%秘密%' or content like '%$%'")).toInt(), 0);
    }

    void theLogSearch_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("records");
        // Rows: 1 王经理 in 客户 on 06-01, 2 小李 in 订单 on 06-15, 3 王经理 in 订单 on 06-30 23:59,
        // 4 王经理 on 07-01 (after the period); content "第N行 50%".
        QTest::newRow("the period, newest first") << "" << "" << "" << QStringList{"3", "2", "1"};
        QTest::newRow("one operator") << Admin << "" << "" << QStringList{"3", "1"};
        QTest::newRow("one window") << "" << OrderCaption << "" << QStringList{"3", "2"};
        QTest::newRow("a text of the content") << "" << "" << "第2行" << QStringList{"2"};
        QTest::newRow("a wildcard typed is a character") << "" << "" << "_" << QStringList{};
    }
    void theLogSearch()
    {
        QFETCH(QString, account);
        QFETCH(QString, caption);
        QFETCH(QString, content);
        QFETCH(QStringList, records);
        m_db.connection().run(QStringLiteral("delete from oplog"));
        const QList<QStringList> rows{{"2024-06-01 08:00:00", Admin, "客户基本资料维护", "1"},
                                      {"2024-06-15 09:00:00", Clerk, OrderCaption, "2"},
                                      {"2024-06-30 23:59:00", Admin, OrderCaption, "3"},
                                      {"2024-07-01 00:00:00", Admin, OrderCaption, "4"}};
        for (const QStringList &r : rows)
            m_db.connection().run(QStringLiteral("insert into oplog (logtime, account, caption, record, content) "
                                                 "values (?, ?, ?, ?, ?)"),
                                  {r[0], r[1], r[2], r[3], QStringLiteral("第%1行 50%").arg(r[3])});
        db::Query query(m_db.connection());
        writeChangeLogQuery(query, {QDate(2024, 6, 1), QDate(2024, 6, 30), account, caption, content});
        query.open();
        QCOMPARE(query.columnNames(), ChangeLogTitles);
        QStringList found;
        while (query.next())
            found << query.valueText(6);
        QCOMPARE(found, records);
    }

    // What a write logged shows in the window, newest first, and prints.
    void theLogWindowShowsAndPrintsTheLog()
    {
        OperatorAccounts(m_db.connection()).changePassword(Clerk, QStringLiteral("2"), QStringLiteral("3"),
                                                            QStringLiteral("3"));
        ChangeLogWindow window(m_db.connection());
        window.show();
        window.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
        QAbstractItemModel *grid = window.grid()->model();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->headerData(7, Qt::Horizontal).toString(), QStringLiteral("内容"));
        QCOMPARE(grid->index(0, 7).data().toString(), QStringLiteral("密码已修改"));
        QCOMPARE(grid->index(0, 1).data().toString(), Admin);
        const report::Document printed =
            report::ReportEngine::layout(ChangeLogPrintout::definition(), window.shownRows());
        const QStringList texts = printed.pages().first().texts();
        QVERIFY2(texts.contains(QStringLiteral("密码已修改")) && texts.contains(QStringLiteral("操 作 日 志")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }

private:
    void actAs(const QString &account, const QString &form)
    {
        db::Session &session = m_db.connection().session();
        session.account = account;
        session.form = form;
        session.caption = form == OrderForm ? OrderCaption : QString();
    }

    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(RightsTest)
#include "tst_rights.moc"
