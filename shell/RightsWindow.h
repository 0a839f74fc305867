#pragma once

#include "shell/AccountWindow.h"
#include "shell/RightsSettings.h"

class QCheckBox;
class QTableWidget;

namespace shell {

// The operator rights: whether they are on, and for the chosen account
// whether it is an administrator and what it may do in each window of the
// menu (使用: open, look and add; 修改删除: change and delete what is
// stored). 保存 stores the check box and the chosen account's rights.
class RightsWindow : public AccountWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TQuanXianF");

    explicit RightsWindow(db::Connection &connection, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    // Shows the chosen account's rights as stored.
    void showAccount();
    void save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AccountSetting enteredSetting() const;

    RightsSettings m_settings;
    QCheckBox *m_enabled;
    QCheckBox *m_administrator;
    QTableWidget *m_grid;
};

} // namespace shell
