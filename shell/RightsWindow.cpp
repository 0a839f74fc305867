/*
 * Window for editing rights. It has a checkbox that turns rights on, an administrator checkbox for
 * the chosen account, and a grid with one row per granted window plus use and change columns.
 * Choosing an account in the list reloads that account's setting from RightsSettings. Each time
 * the window is shown, it reads the switch again. Save passes the switch, the trimmed account and
 * the entered setting to RightsSettings::save, then reloads the account so the grid shows what was
 * stored.
 */
#include "shell/RightsWindow.h"

#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/WindowClosing.h"
#include "shell/MenuItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace shell {

namespace {

// Column indices of the grid, in the order of the header labels.
enum GridColumn { WindowColumn, UseColumn, ChangeColumn };

// The user can tick the box, but the cell cannot be selected or edited as text.
QTableWidgetItem *checkItem()
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Rows follow grantedWindows order and are fixed when the window is built. Each caption cell holds
// its form name under Qt::UserRole, so showAccount and enteredSetting find a row's form without
// another lookup.
QTableWidget *windowGrid()
{
    const QVector<MenuWindow> windows = grantedWindows();
    auto *grid = new QTableWidget(int(windows.size()), 3);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("窗口"), QStringLiteral("使用"), QStringLiteral("修改删除")});
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < windows.size(); ++r) {
        auto *caption = new QTableWidgetItem(windows[r].caption);
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setData(Qt::UserRole, windows[r].form);
        grid->setItem(r, WindowColumn, caption);
        grid->setItem(r, UseColumn, checkItem());
        grid->setItem(r, ChangeColumn, checkItem());
    }
    grid->setColumnWidth(WindowColumn, 200);
    grid->setMinimumSize(440, 420);
    return grid;
}

QCheckBox *checkBox(const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

} // namespace

RightsWindow::RightsWindow(db::Connection &connection, QWidget *parent)
    : AccountWindow(connection, FormName, QStringLiteral("操作员权限"), parent),
      m_settings(connection),
      m_enabled(checkBox(QStringLiteral("启用权限管理"), QStringLiteral("CheckBox1"))),
      m_administrator(checkBox(QStringLiteral("管理员"), QStringLiteral("CheckBox2"))),
      m_grid(windowGrid())
{
    addField(m_enabled, Place::AboveAccount);
    addField(m_administrator, Place::AtEnd);
    addField(m_grid, Place::AtEnd);
    addButton(QStringLiteral("SpeedButton4"), QStringLiteral("保存"), [this] { save(); });
    addButton(QStringLiteral("SpeedButton7"), QStringLiteral("退出"), [this] { reference::closeModuleWindow(this); });
    setChainEnd([this] { showAccount(); });
    finish();
    connect(accountList(), &QComboBox::currentIndexChanged, this,
            [this] { reference::runCommand([this] { showAccount(); }); });
    // An administrator may do everything: the grid has nothing to grant.
    connect(m_administrator, &QCheckBox::toggled, m_grid, &QWidget::setDisabled);
}

// The switch is read again on every show, not only at construction.
void RightsWindow::showEvent(QShowEvent *event)
{
    AccountWindow::showEvent(event);
    reference::runCommand([this] { m_enabled->setChecked(m_settings.enabled()); });
}

// Every row is reset. A form with no stored right shows both boxes unticked, so ticks from the
// previously chosen account never remain.
void RightsWindow::showAccount()
{
    const AccountSetting setting = m_settings.of(account());
    m_administrator->setChecked(setting.administrator);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const db::WindowRight right =
            setting.windows.value(m_grid->item(r, WindowColumn)->data(Qt::UserRole).toString(), {false, false});
        m_grid->item(r, UseColumn)->setCheckState(right.use ? Qt::Checked : Qt::Unchecked);
        m_grid->item(r, ChangeColumn)->setCheckState(right.change ? Qt::Checked : Qt::Unchecked);
    }
}

// Every grid row goes into the setting, including unticked ones. A change tick without a use tick
// is passed on as entered, and storeWindows stores it as no right.
AccountSetting RightsWindow::enteredSetting() const
{
    AccountSetting setting;
    setting.administrator = m_administrator->isChecked();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        setting.windows.insert(m_grid->item(r, WindowColumn)->data(Qt::UserRole).toString(),
                               {m_grid->item(r, UseColumn)->checkState() == Qt::Checked,
                                m_grid->item(r, ChangeColumn)->checkState() == Qt::Checked});
    return setting;
}

// If the save throws, the reload and the success message are skipped. After a successful save, the
// reload shows what was actually stored, for example a change tick without use comes back
// unticked.
void RightsWindow::save()
{
    m_settings.save(m_enabled->isChecked(), account().trimmed(), enteredSetting());
    showAccount();
    reference::DialogService::message(QStringLiteral("权限保存成功！"));
}

} // namespace shell
