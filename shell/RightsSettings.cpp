/*
 * Reads and stores the rights settings: the on/off switch in opsetting, administrator membership
 * in opadmin, and per-window use and change flags in oprights. of builds an AccountSetting from
 * OperatorRights and the account's oprights rows. save checks that the account exists and then
 * works inside one transaction. In that transaction it requires an administrator, locks the three
 * tables, and writes the switch, the administrator flag and the window rights through ChangeLog.
 * The order of these writes matters for the last-administrator check.
 */
#include "shell/RightsSettings.h"

#include "db/AppError.h"
#include "db/ChangeLog.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "shell/MenuItems.h"
#include "shell/OperatorAccounts.h"

#include <QSqlQuery>

namespace shell {

namespace {

// Name of the opsetting row that holds the switch.
const QString RightsSetting = QStringLiteral("rights");

const db::Table &table(const char *name)
{
    return db::Schema::table(QLatin1String(name));
}

} // namespace

bool RightsSettings::enabled() const
{
    return db::OperatorRights(m_connection).enabled();
}

// A form without an oprights row stays out of windows, which callers read as no right.
AccountSetting RightsSettings::of(const QString &account) const
{
    AccountSetting setting;
    setting.administrator = db::OperatorRights(m_connection).isAdministrator(account);
    QSqlQuery query =
        m_connection.run(QStringLiteral("select form, canuse, canchange from oprights where account = ?"), {account});
    while (query.next())
        setting.windows.insert(query.value(0).toString(),
                               {query.value(1).toInt() != 0, query.value(2).toInt() != 0});
    return setting;
}

void RightsSettings::save(bool enabled, const QString &account, const AccountSetting &setting)
{
    if (!OperatorAccounts(m_connection).accounts().contains(account))
        throw AppError(QStringLiteral("没有操作员帐号“%1”，权限没有保存。").arg(account));
    m_connection.transaction([&] {
        const db::OperatorRights rights(m_connection);
        rights.requireAdministrator();
        for (const char *name : {"opsetting", "opadmin", "oprights"})
            m_connection.lockForWriting(QLatin1String(name));
        // Turning rights on while they are off first makes the signed-in account an administrator,
        // so the check below cannot fail just because nobody was one yet.
        if (enabled && !rights.enabled())
            storeAdministrator(m_connection.session().account, true);
        storeEnabled(enabled);
        storeAdministrator(account, setting.administrator);
        // This reads the administrators after both writes in the same transaction. For example, if
        // A turns rights on and unticks its own administrator box, A is added and then removed,
        // the list is empty, and the throw leaves the transaction before any windows are stored.
        if (enabled && rights.administrators().isEmpty())
            throw AppError(QStringLiteral("不能取消最后一个管理员的管理员身份：启用权限管理时至少要有一个管理员。"));
        storeWindows(account, setting);
    });
}

// Works as an upsert: when the update touches no row, the setting does not exist yet and is
// inserted. The switch is stored as the text "1" or "0".
void RightsSettings::storeEnabled(bool enabled)
{
    const QString value = enabled ? QStringLiteral("1") : QStringLiteral("0");
    db::ChangeLog log(m_connection);
    if (log.update(table("opsetting"), QStringLiteral("value = ?"), {value}, QStringLiteral("name = ?"), {RightsSetting}) == 0)
        log.insert(table("opsetting"), {QStringLiteral("name"), QStringLiteral("value")}, {RightsSetting, value});
}

// Writes only when membership actually changes. This keeps opadmin free of duplicate rows and
// keeps the change log to real changes.
void RightsSettings::storeAdministrator(const QString &account, bool administrator)
{
    const bool is = db::OperatorRights(m_connection).isAdministrator(account);
    db::ChangeLog log(m_connection);
    if (administrator && !is)
        log.insert(table("opadmin"), {QStringLiteral("account")}, {account});
    else if (!administrator && is)
        log.remove(table("opadmin"), QStringLiteral("account = ?"), {account});
}

// Walks grantedWindows rather than setting.windows, so a granted form missing from the setting is
// stored as no right, and forms outside the menu are ignored.
void RightsSettings::storeWindows(const QString &account, const AccountSetting &setting)
{
    db::ChangeLog log(m_connection);
    for (const MenuWindow &window : grantedWindows()) {
        const db::WindowRight right = setting.windows.value(window.form, {false, false});
        // Change is stored only together with use. For example, use unticked and change ticked are
        // stored as 0 and 0.
        const QVariantList values{right.use ? 1 : 0, right.use && right.change ? 1 : 0};
        const int stored = log.update(table("oprights"), QStringLiteral("canuse = ?, canchange = ?"), values,
                                      QStringLiteral("account = ? and form = ?"), {account, window.form});
        // A window without a row grants nothing: only a right given needs one.
        if (stored == 0 && right.use)
            log.insert(table("oprights"),
                       {QStringLiteral("account"), QStringLiteral("form"), QStringLiteral("canuse"), QStringLiteral("canchange")},
                       QVariantList{account, window.form} + values);
    }
}

} // namespace shell
