#pragma once

#include "accounts/SettlementBook.h"
#include "reference/ModuleWindow.h"

namespace accounts {

// The chart of the partners' open amounts.
struct OpenAmountChartNames {
    QString title;
    QString valueCaption;
    QString fileName;
};

// What the receivables window and the payables window name differently.
struct SettlementWindowNames {
    QString formName;
    QString caption;
    QString entryCaption;
    QString partnerLabel;       // the entry label of the partner list
    QString partnerChoice;      // the search choice by partner
    QString partnerList;        // the register whose names the partner list offers
    QString dueLabel;
    QString paidLabel;
    QVector<int> gridWidths;    // of the eight columns, in table order
    OpenAmountChartNames chart;
};

// The window of a settlement register: settlements are entered open, searched
// by partner (the open ones of a period) or by date (all of a period), and a
// partner's settlements of a period are marked settled by 修改状态, which a
// search by partner enables. Clicking the grid only moves the current row:
// Modify writes the entry fields into it as they stand, and opens it again.
class SettlementWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    SettlementWindow(db::Connection &connection, const SettlementBook &book, const SettlementWindowNames &names,
                     QWidget *parent = nullptr);

    const SettlementBook &book() const { return m_book; }
    QAbstractButton *markButton() const { return m_markButton; }
    QAbstractButton *printButton() const { return m_printButton; }

    void search() override;
    // 修改状态: the searched partner's settlements of the searched period become settled.
    void markSettled();
    // 打印: the settlement list.
    virtual void print() = 0;
    // 图表: the open amounts of the partners that owe or are owed the most,
    // in a chart window of its own.
    void showOpenAmountChart();

    // How many partners the chart shows at most.
    static constexpr int ChartedPartners = 20;

protected:
    static constexpr int PartnerChoice = 0;

    QVector<QVariant> enteredRow(const QVector<QVariant> &row) const override;
    db::RowFilter searchFilter() const override;

private:
    // What the last search by partner showed: the settlements 修改状态 marks,
    // whatever the search row shows by then.
    struct Searched {
        QString partner;
        QDate from;
        QDate to;
    };

    const SettlementBook &m_book;
    OpenAmountChartNames m_chartNames;
    Searched m_searched;
    QAbstractButton *m_printButton;
    QAbstractButton *m_markButton;
};

} // namespace accounts
