/*
 * Keeps layout values per kind of window in QSettings, under a group built from the signed-in
 * operator's account and the kind's name. The account sits in one process-wide static that
 * setOperator fills, so every LayoutMemory object sees whichever operator is signed in now.
 */
#include "reference/LayoutMemory.h"

#include <QSettings>

namespace reference {

namespace {

QString &operatorAccount()
{
    static QString account;
    return account;
}

// A slash would open a further group of the settings.
QString groupName(QString name)
{
    return name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

} // namespace

void LayoutMemory::setOperator(const QString &account)
{
    operatorAccount() = account.trimmed();
}

QString LayoutMemory::signedInOperator()
{
    return operatorAccount();
}

LayoutMemory::LayoutMemory(const QString &kind) : m_kind(kind)
{
}

bool LayoutMemory::isKept() const
{
    return !operatorAccount().isEmpty() && !m_kind.isEmpty();
}

QString LayoutMemory::group() const
{
    // For example, account "a/b" and kind "W" give the group "layout/a_b/W", and each key hangs
    // below it.
    return QStringLiteral("layout/%1/%2").arg(groupName(operatorAccount()), groupName(m_kind));
}

QVariant LayoutMemory::value(const QString &key) const
{
    // With no operator or an empty kind, reads give an invalid QVariant, and setValue and forget
    // do nothing.
    if (!isKept())
        return {};
    return QSettings().value(group() + QLatin1Char('/') + key);
}

void LayoutMemory::setValue(const QString &key, const QVariant &value)
{
    if (isKept())
        QSettings().setValue(group() + QLatin1Char('/') + key, value);
}

void LayoutMemory::forget()
{
    if (isKept())
        QSettings().remove(group());
}

} // namespace reference
