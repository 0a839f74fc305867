#pragma once

#include <QWidget>

namespace db { class Connection; }
namespace reference {
class ChainedLists;
class ComposeSheet;
class EntryPanel;
}

namespace production {

// 开领料单: a department's requisition of material, composed in a grid of up
// to ten lines from the entry fields and printed as "领料单" under the next
// requisition number. Nothing of it is stored but the printed lines in the
// scratch table and the advanced counter; the warehouse records the approved
// lines in the approval window.
class RequisitionWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TKaiLinLiaoF");

    explicit RequisitionWindow(db::Connection &connection, QWidget *parent = nullptr);

    reference::EntryPanel *entryPanel() const { return m_entry; }
    reference::ComposeSheet *sheet() const { return m_sheet; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillLists();
    void chainOrdersToCustomer();
    void printRequisition(const QVector<QStringList> &lines);
    void acceptDigitsOnly(const QString &control);

    db::Connection &m_connection;
    reference::EntryPanel *m_entry;
    reference::ComposeSheet *m_sheet;
    reference::ChainedLists *m_customers = nullptr;
    bool m_prepared = false;
};

} // namespace production
