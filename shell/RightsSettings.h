#pragma once

#include "db/OperatorRights.h"

#include <QHash>
#include <QString>

namespace db { class Connection; }

namespace shell {

// What the rights window shows and stores for one account.
struct AccountSetting {
    bool administrator = false;
    QHash<QString, db::WindowRight> windows;    // by form name; a window not listed grants nothing
};

// The rights as the administrators keep them: whether they are on, who is an
// administrator, and what each account may do in each window of the menu.
// A save is one transaction, and the change log records what it changed.
class RightsSettings {
public:
    explicit RightsSettings(db::Connection &connection) : m_connection(connection) {}

    bool enabled() const;
    AccountSetting of(const QString &account) const;
    // Stores whether rights are on and the account's setting. Whoever turns
    // rights on becomes an administrator. While rights are on only an
    // administrator saves, and the last administrator stays one; an account
    // that does not exist has no rights to store: an AppError says why, and
    // nothing is stored.
    void save(bool enabled, const QString &account, const AccountSetting &setting);

private:
    void storeEnabled(bool enabled);
    void storeAdministrator(const QString &account, bool administrator);
    void storeWindows(const QString &account, const AccountSetting &setting);

    db::Connection &m_connection;
};

} // namespace shell
