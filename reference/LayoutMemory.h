#pragma once

#include <QString>
#include <QVariant>

namespace reference {

// What the signed-in operator arranged in a kind of window (its size and
// place, its grids' columns, its last search column), kept in the user's
// settings under the operator's account, so that the next window of that kind
// opens the same way. Until an operator signs in nothing is kept.
class LayoutMemory {
public:
    static void setOperator(const QString &account);
    static QString signedInOperator();

    // kind: the window's name, one for every window of that kind.
    explicit LayoutMemory(const QString &kind);

    bool isKept() const;
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    // Every value of the window kind: it opens as the program lays it out.
    void forget();

private:
    QString group() const;

    QString m_kind;
};

} // namespace reference
