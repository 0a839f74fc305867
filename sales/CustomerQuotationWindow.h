#pragma once

#include "reference/ModuleWindow.h"

class QTabWidget;

namespace sales {

// The customer quotations of cpriceform: four prices with their thicknesses
// per item, typed as quoted, and the print list baojialinshi from which the
// quotation sheet is printed. The print list is the same for every
// workstation and keeps its rows until someone clears it.
class CustomerQuotationWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TPriceF");

    explicit CustomerQuotationWindow(db::Connection &connection, QWidget *parent = nullptr);
    ~CustomerQuotationWindow() override;

    db::TableDataSet &printList() { return m_printList; }
    QTableView *printListGrid() const { return m_printGrid; }
    QTabWidget *tabs() const { return m_tabs; }

    // 加入到打印报价单表中, or a double-click on a quotation: copies the
    // current quotation into the print list.
    void addToPrintList();
    // 清空报价单表: empties the print list.
    void clearPrintList();
    // 打印资料: the quotation sheet of what the print list holds now.
    void printSheet();
    // The user changed 客户名称: number, telephone and fax from the register.
    void lookUpCustomer();

protected:
    void prepare() override;

private:
    QWidget *buildTabs();
    void showPage(int page);
    void showPrintList();

    db::TableDataSet m_printList;
    db::DataSetModel *m_printModel;
    QTableView *m_printGrid;
    QTabWidget *m_tabs;
};

} // namespace sales
