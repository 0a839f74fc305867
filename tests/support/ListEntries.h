#pragma once

#include <QComboBox>
#include <QStringList>

// The entries a drop-down list offers, in its order.
inline QStringList listOf(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
