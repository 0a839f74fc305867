#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// What a command needs of the operator's rights in its window: to use the
// window (open it, look, add), or to change and delete what is stored.
enum class Need { Use, Change };

// What an account may do in one window.
struct WindowRight {
    bool use = true;
    bool change = true;
};

// What one account may do in every window, read at once.
struct AccountRights {
    bool unrestricted = true;                   // rights are off, or the account is an administrator
    QHash<QString, WindowRight> windows;        // by form name, as granted

    WindowRight of(const QString &form) const;
};

// The rights of the operator accounts over the windows of the menu. While a
// factory has not turned them on, every operator may do everything. Once
// they are on, an administrator still may; any other account may use a
// window, and change and delete in it, only as table oprights grants it, and
// never open the windows that keep the accounts, the rights and the log;
// every operator may change their own password. The windows disable what
// the account may not do, and the data layer checks the same rights before
// it writes, so that no second path gets round them.
class OperatorRights {
public:
    // The windows that only administrators open while rights are on.
    static const QStringList AdministratorForms;
    // The window every operator may use: the password change.
    static const QString PasswordForm;

    explicit OperatorRights(Connection &connection) : m_connection(connection) {}

    // Whether the factory has turned rights on.
    bool enabled() const;
    bool isAdministrator(const QString &account) const;
    // The accounts that are administrators.
    QStringList administrators() const;
    // Whether the session's operator is an administrator while rights are on:
    // the commands reserved to administrators run for them alone.
    bool currentOperatorIsAdministrator() const;
    // What the account may do in each window; everything while rights are off.
    AccountRights ofAccount(const QString &account) const;
    // What the account may do in the window with that form name.
    WindowRight of(const QString &account, const QString &form) const { return ofAccount(account).of(form); }

    // Raises an AppError that says why, writing nothing, when the session's
    // operator may not do that in the session's window.
    void require(Need need) const;
    // Raises an AppError while rights are on and the session's operator is
    // no administrator.
    void requireAdministrator() const;

private:
    Connection &m_connection;
};

} // namespace db
