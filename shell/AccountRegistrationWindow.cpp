/*
 * The window for registering and deregistering operator accounts. It adds a password and a
 * confirmation field and three buttons (register, deregister, close) to the AccountWindow frame.
 * Each command passes the typed account to OperatorAccounts and turns the outcome into a message.
 * On success the account list is refilled so it shows the change.
 */
#include "shell/AccountRegistrationWindow.h"

#include "reference/DialogService.h"
#include "reference/WindowClosing.h"

#include <QLineEdit>

namespace shell {

AccountRegistrationWindow::AccountRegistrationWindow(db::Connection &connection, QWidget *parent)
    : AccountWindow(connection, FormName, QStringLiteral("注册/注销操作员"), parent),
      m_password(addPasswordField(QStringLiteral("密          码："), QStringLiteral("Edit1"))),
      m_confirmation(addPasswordField(QStringLiteral("确认密码："), QStringLiteral("Edit2")))
{
    addButton(QStringLiteral("SpeedButton4"), QStringLiteral("注册"), [this] { registerAccount(); });
    addButton(QStringLiteral("SpeedButton2"), QStringLiteral("注销"), [this] { deregisterAccount(); });
    addButton(QStringLiteral("SpeedButton7"), QStringLiteral("退出"), [this] { reference::closeModuleWindow(this); });
    // Enter in the confirmation field, the last in the chain, registers just as the register
    // button does.
    setChainEnd([this] { registerAccount(); });
    // Must come after the fields and buttons exist, since it hooks their Enter handling and fixes
    // the window's size from them.
    finish();
}

void AccountRegistrationWindow::registerAccount()
{
    // Outcomes other than the two refusals named here fall to the success message and the refill.
    switch (accounts().registerAccount(account(), m_password->text(), m_confirmation->text())) {
    case OperatorAccounts::Outcome::PasswordsDiffer:
        reference::DialogService::message(QStringLiteral("密码和确认密码不相符！"));
        return;
    case OperatorAccounts::Outcome::Duplicate:
        reference::DialogService::message(QStringLiteral("操作员帐号重复！"));
        return;
    default:
        reference::DialogService::message(QStringLiteral("注册成功！"));
        fillAccounts();
    }
}

void AccountRegistrationWindow::deregisterAccount()
{
    // Declining the question leaves the accounts untouched.
    if (!reference::DialogService::informationQuestion(QStringLiteral("确认注销此操作员帐号吗？")))
        return;
    // Each of the three refusals only shows its message and keeps the list as it was.
    switch (accounts().deregister(account())) {
    case OperatorAccounts::Outcome::NoSuchAccount:
        reference::DialogService::message(QStringLiteral("没有这个操作员帐号，没有注销。"));
        return;
    case OperatorAccounts::Outcome::LastAccount:
        reference::DialogService::message(QStringLiteral("这是最后一个操作员帐号，不能注销。"));
        return;
    case OperatorAccounts::Outcome::LastAdministrator:
        reference::DialogService::message(QStringLiteral("不能注销最后一个管理员。"));
        return;
    default:
        reference::DialogService::message(QStringLiteral("注销成功!"));
        fillAccounts();
    }
}

} // namespace shell
