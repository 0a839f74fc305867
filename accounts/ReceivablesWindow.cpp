/*
 * Sets up the receivables window over the receivables register with its own labels, grid widths
 * and chart names. It prints the settlement list straight from the window's table, so the printout
 * shows exactly the rows the grid holds, in the grid's order. Unlike the payables window, it
 * leaves its print button as the base window sets it.
 */
#include "accounts/ReceivablesWindow.h"

#include "reference/DataSetSource.h"

namespace accounts {

namespace {

SettlementWindowNames windowNames()
{
    return {ReceivablesWindow::FormName,
            QStringLiteral("应收款明细表"),
            QStringLiteral("应收款明细信息录入："),
            QStringLiteral("客户名称"),
            QStringLiteral("客户名称"),
            QStringLiteral("customer"),
            QStringLiteral("应收金额："),
            QStringLiteral("实收金额："),
            {10, 10, 6, 8, 8, 8, 20, 10},
            {QStringLiteral("未收款最多的二十个客户"), QStringLiteral("未收金额"), QStringLiteral("应收款图表")}};
}

} // namespace

ReceivablesWindow::ReceivablesWindow(db::Connection &connection, QWidget *parent)
    : SettlementWindow(connection, SettlementBook::receivables(), windowNames(), parent)
{
}

const SettlementListTitles &ReceivablesWindow::listTitles()
{
    static const SettlementListTitles titles{QStringLiteral("TYingshouPreF"), QStringLiteral("应 收 款 明 细 表"),
                                             QStringLiteral("客户名称"),      QStringLiteral("cname"),
                                             QStringLiteral("应收金额"),      QStringLiteral("实收金额")};
    return titles;
}

void ReceivablesWindow::print()
{
    showPrintout([this] { return new SettlementList(listTitles(), reference::DataSetSource(table()), this); });
}

} // namespace accounts
