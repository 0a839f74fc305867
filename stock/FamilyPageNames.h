#pragma once

#include <QString>

namespace stock {

// What sets one family's tab apart in a window with a tab per family: its
// caption, the question of the command it has of its own, the names of its
// search controls, and the number of its first button.
struct FamilyPageNames {
    QString caption;
    QString question;
    QString chooser;
    QString values;
    QString from;
    QString to;
    int firstButton;
};

// A command button's name by its number, as the tabs number them.
inline QString buttonName(int number)
{
    return QStringLiteral("BitBtn%1").arg(number);
}

} // namespace stock
