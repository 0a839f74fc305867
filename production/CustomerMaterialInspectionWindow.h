#pragma once

#include "reference/ModuleWindow.h"

class QComboBox;
class QDateEdit;

namespace production {

// 客户材料检验报告表: the inspection of cloth a customer delivers for
// processing, one row per delivery, with the losses as the inspector measured
// them. It prints the report the customer signs.
class CustomerMaterialInspectionWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TStuffReportF");

    explicit CustomerMaterialInspectionWindow(db::Connection &connection, QWidget *parent = nullptr);

    QComboBox *searchCustomer() const { return m_customer; }
    QDateEdit *searchDate() const { return m_entered; }
    // 打印: the report over the rows the grid shows.
    void print();

protected:
    void prepare() override;
    // The reports entered on the search day; of the chosen customer when one is chosen.
    db::RowFilter searchFilter() const override;

private:
    QComboBox *m_customer;
    QDateEdit *m_entered;
};

} // namespace production
