/*
 * Reads operator rights from the opsetting, opadmin and oprights tables and turns them into use
 * and change rights per window, checked against the current session. enabled gates everything:
 * while the rights setting is not 1, ofAccount and requireAdministrator let every account through.
 * require raises an AppError naming the operator and the window when the needed right is missing.
 */
#include "db/OperatorRights.h"

#include "db/AppError.h"
#include "db/Connection.h"

#include <QSqlQuery>

namespace db {

namespace {

const QString RightsSetting = QStringLiteral("rights");
const QString On = QStringLiteral("1");

QString windowName(const Session &session)
{
    // The window's caption when it has one, else its form name, for the error messages below.
    return session.caption.isEmpty() ? session.form : session.caption;
}

} // namespace

const QStringList OperatorRights::AdministratorForms{QStringLiteral("TZhuCheF"), QStringLiteral("TQuanXianF"),
                                                     QStringLiteral("TRiZhiF")};
const QString OperatorRights::PasswordForm = QStringLiteral("TXiuGaiF");

bool OperatorRights::enabled() const
{
    const auto rows = m_connection.runKept(QStringLiteral("select value from opsetting where name = ?"), {RightsSetting});
    // A missing setting row means rights are off, and only the trimmed text 1 turns them on.
    return !rows.isEmpty() && rows.first().first().toString().trimmed() == On;
}

bool OperatorRights::isAdministrator(const QString &account) const
{
    // count(*) always yields exactly one row, so first() is never taken on an empty result.
    return m_connection.runKept(QStringLiteral("select count(*) from opadmin where account = ?"), {account})
               .first()
               .first()
               .toInt()
        > 0;
}

QStringList OperatorRights::administrators() const
{
    QSqlQuery query = m_connection.run(QStringLiteral("select account from opadmin order by account"));
    QStringList accounts;
    while (query.next())
        accounts << query.value(0).toString();
    return accounts;
}

bool OperatorRights::currentOperatorIsAdministrator() const
{
    return enabled() && isAdministrator(m_connection.session().account);
}

WindowRight AccountRights::of(const QString &form) const
{
    // The password form stays open to every account, and an unrestricted account gets a
    // default-constructed right.
    if (unrestricted || form == OperatorRights::PasswordForm)
        return {};
    // For a restricted account, administrator forms are closed whatever oprights holds, and a form
    // with no row is closed too.
    if (OperatorRights::AdministratorForms.contains(form))
        return {false, false};
    return windows.value(form, {false, false});
}

AccountRights OperatorRights::ofAccount(const QString &account) const
{
    AccountRights rights;
    // With rights off, or for an administrator, the default-constructed rights are returned
    // untouched.
    if (!enabled() || isAdministrator(account))
        return rights;
    rights.unrestricted = false;
    for (const QVector<QVariant> &row :
         m_connection.runKept(QStringLiteral("select form, canuse, canchange from oprights where account = ?"), {account})) {
        const bool use = row[1].toInt() != 0;
        // Change needs use: canuse 0 with canchange 1 gives neither right.
        rights.windows.insert(row[0].toString(), {use, use && row[2].toInt() != 0});
    }
    return rights;
}

void OperatorRights::require(Need need) const
{
    const Session &session = m_connection.session();
    const WindowRight right = of(session.account, session.form);
    if (need == Need::Use && !right.use)
        throw AppError(QStringLiteral("操作员“%1”没有使用“%2”的权限，没有写入。").arg(session.account, windowName(session)));
    if (need == Need::Change && !right.change)
        throw AppError(QStringLiteral("操作员“%1”没有在“%2”中修改或删除资料的权限，没有写入。")
                           .arg(session.account, windowName(session)));
}

void OperatorRights::requireAdministrator() const
{
    // With rights disabled, any account passes.
    if (enabled() && !isAdministrator(m_connection.session().account))
        throw AppError(QStringLiteral("只有管理员才能进行这项操作。"));
}

} // namespace db
