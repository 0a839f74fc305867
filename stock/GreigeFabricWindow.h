#pragma once

#include "reference/ModuleWindow.h"
#include "reference/TabbedModuleWindow.h"

namespace stock {

class GreigeReceiptsPage;
class GreigeStockPage;
class GreigeIssuesPage;

// Greige fabric, kept apart from the colour-fabric and auxiliary stock: its
// receipts, its stock by item and specification, and its issues to suppliers,
// each on a tab of its own. A receipt enters stock by an explicit second
// command; an issue takes its quantity out of stock at once.
class GreigeFabricWindow : public reference::TabbedModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TPeiBuF");

    explicit GreigeFabricWindow(db::Connection &connection, QWidget *parent = nullptr);

    GreigeReceiptsPage *receipts() const;
    GreigeStockPage *stock() const;
    GreigeIssuesPage *issues() const;
};

// The receipts tab: the receipt rows, and 写入仓库, which adds the receipt the
// fields hold to greige stock each time it is pressed.
class GreigeReceiptsPage : public reference::ModuleWindow {
    Q_OBJECT
public:
    explicit GreigeReceiptsPage(GreigeFabricWindow &window);

    QAbstractButton *stockButton() const { return m_stockButton; }
    void writeToStock();

private:
    GreigeFabricWindow &m_window;
    QAbstractButton *m_stockButton;
};

// The stock tab: the stock rows of one item name, of one specification or
// all, typed into in the grid; empty until the first search.
class GreigeStockPage : public reference::ModuleWindow {
    Q_OBJECT
public:
    explicit GreigeStockPage(GreigeFabricWindow &window);

    void search() override;
    // Stores what was typed into the current row, without a question.
    void modifyRow() override;
    // The stock as it is now, if it has been searched.
    void reread();

protected:
    db::RowFilter searchFilter() const override;
};

// The issues tab: each issue is stored with its quantity taken out of stock.
class GreigeIssuesPage : public reference::ModuleWindow {
    Q_OBJECT
public:
    explicit GreigeIssuesPage(GreigeFabricWindow &window);

    void addRow() override;

protected:
    // Each showing of the tab offers the items, specifications and suppliers
    // as they are now.
    void showEvent(QShowEvent *event) override;

private:
    GreigeFabricWindow &m_window;
    bool m_shownBefore = false;
};

} // namespace stock
