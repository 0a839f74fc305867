#pragma once

#include "reference/ModuleWindow.h"

#include <memory>

class QTabWidget;

namespace reference { class GridRowPosting; }

namespace shipping {

// The shipping-note window: one line per product shipped to a customer
// (chuhuo) on the first tab, and under a product the customer-supplied
// materials that went into it (chuhuodailiao) on the second; the delivery
// note prints the lines the first tab shows. A line enters not yet billed.
class ShippingNoteWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TChuHuoF");

    explicit ShippingNoteWindow(db::Connection &connection, QWidget *parent = nullptr);
    ~ShippingNoteWindow() override;

    QTabWidget *tabs() const { return m_tabs; }
    QTableView *materialGrid() const { return m_materialGrid; }
    db::TableDataSet &materials() { return *m_materials; }

    // 确定, while it is enabled; then the question whether the product has
    // customer-supplied material.
    void addRow() override;
    void refresh() override;
    void search() override;
    // 代料确定: a customer-material line of the current shipping-note line.
    void addCustomerMaterial();
    // The second tab's 删除 and 修改.
    void deleteCustomerMaterial();
    void storeCustomerMaterial();
    // The second tab with the materials of the shipping-note line.
    void showMaterialsOf(int row);
    // Enter in 单价: 金额 becomes 码数 × 单价; false keeps the focus in 单价.
    bool computeAmount();
    void print();

protected:
    void prepare() override;
    QVector<QVariant> enteredRow(const QVector<QVariant> &row) const override;
    void rowAdded(int row) override;

private:
    void buildPages();
    void buildMaterialGrid();
    void showMaterialCommands(int page);
    QString noteValue(int row, const QString &column);
    bool holdsEntered(int row, const QVector<QVariant> &entered);
    void closeEvent(QCloseEvent *event) override;

    std::unique_ptr<db::TableDataSet> m_materials;
    db::DataSetModel *m_materialModel;
    QTableView *m_materialGrid;
    reference::GridRowPosting *m_materialPosting = nullptr;
    QTabWidget *m_tabs;
    QWidget *m_materialCommands;
    bool m_addingLine = false;
};

} // namespace shipping
