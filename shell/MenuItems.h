#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace shell {

// One item of the menu bar, in menu order. The path runs from the menu bar
// down; an item whose last caption is "-" is a separator. The item name
// ("N72") is its action's objectName.
struct MenuItem {
    QStringList path;
    const char *item = "";
    const char *shortcut = "";
    const char *window = "";    // the module window class the item opens
    const char *caption = "";   // and that window's caption
    bool keyOpens = true;       // false: the shortcut is shown but belongs to an earlier item
};

inline const QString System = QStringLiteral("系统管理  ");
inline const QString Basic = QStringLiteral("基本资料维护      ");
inline const QString Business = QStringLiteral("业务管理  ");
inline const QString Purchase = QStringLiteral("采购管理  ");
inline const QString Warehouse = QStringLiteral("仓库管理  ");
inline const QString Production = QStringLiteral("生产管理  ");
inline const QString Accounts = QStringLiteral("帐户管理");
inline const QString Separator = QStringLiteral("-");

// Every item of the menu bar, in menu order.
const QVector<MenuItem> &menuItems();

// A window of the menu by its form name and caption.
struct MenuWindow {
    QString form;
    QString caption;
};

// The windows whose rights are granted per account, in menu order: every
// window an item opens but those that only administrators open and the
// password change, which every operator may use.
QVector<MenuWindow> grantedWindows();

} // namespace shell
