#pragma once

#include "reference/ModuleWindow.h"
#include "reference/TabbedModuleWindow.h"
#include "stock/MaterialFamily.h"

namespace stock {

class StocktakingPage;

// Stocktaking: the results of a physical count, one row per counted item, on
// a colour-fabric and an auxiliary-material tab. Book stock, counted stock and
// the gain or loss are recorded as typed; recording changes no stock. 导入
// replaces a family's whole stock by the count rows of a date range.
class StocktakingWindow : public reference::TabbedModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TKuCunPanF");

    explicit StocktakingWindow(db::Connection &connection, QWidget *parent = nullptr);

    StocktakingPage *colourFabric() const;
    StocktakingPage *auxiliaryMaterial() const;
    // 刷新 on either tab: both count tables without their row tests.
    void refreshBoth();
};

// One tab: a family's count rows with the common commands, 导入, enabled by
// the tab's first date search that shows a row with a supplier and enabled
// from then on, and 打印, the count sheet.
class StocktakingPage : public reference::ModuleWindow {
    Q_OBJECT
public:
    StocktakingPage(StocktakingWindow &window, Family family);

    Family family() const { return m_family; }
    QAbstractButton *importButton() const { return m_importButton; }
    void refresh() override;
    void search() override;
    // Asks, then replaces the family's stock by the count rows of the search range.
    void importCounts();
    // The count sheet of the rows the grid shows.
    void print();
    // The tab's own refresh, as 刷新 runs it on both tabs.
    void reopenWithoutFilter();

private:
    StocktakingWindow &m_window;
    Family m_family;
    QAbstractButton *m_importButton;
};

} // namespace stock
