#pragma once

#include "reference/TabbedModuleWindow.h"

namespace reference {
class ChainedLists;
class ComposeSheet;
}

namespace production {

class KeptLinesPage;

// 现场加工日报表: what the shop floor processed each day against the on-site
// processing orders. One entry panel, filled step by step from the
// processing orders, serves two tabs: 开现场加工日报表 composes and prints the
// daily sheet; 生产情况表 keeps the lines (jiaribaobiao) with their state,
// searches them and prints the production status report for one customer or
// for all customers over a date range.
class ProcessingDailyReportWindow : public reference::TabbedModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TJiaGongRiBaoF");

    explicit ProcessingDailyReportWindow(db::Connection &connection, QWidget *parent = nullptr);

    reference::ComposeSheet *sheet() const { return m_sheet; }
    reference::ModuleWindow *keptLines() const;

protected:
    void prepare() override;

private:
    void chainLists();
    void fillFigures(const QStringList &choices);
    void printSheet(const QVector<QStringList> &lines);

    reference::ComposeSheet *m_sheet;
    KeptLinesPage *m_keptLines;
    reference::ChainedLists *m_chain = nullptr;
};

} // namespace production
