/*
 * Sets up the payables window over the payables register and prints its settlement list from a
 * data set of its own rather than from the grid. The print button is disabled at construction,
 * enabled by each search and disabled again after one printout, so every printout follows a
 * search. The list's rows come from the search choice and the period as they stand when printing:
 * either one supplier's settlements dated in the period, paid ones included, or every supplier's.
 */
#include "accounts/PayablesWindow.h"

#include "db/TableDataSet.h"
#include "reference/DataSetSource.h"
#include "reference/DialogService.h"

#include <QAbstractButton>
#include <QDateEdit>

namespace accounts {

using reference::DialogService;

namespace {

// Index of the search by 结帐日期 in the search chooser, the entry after PartnerChoice.
constexpr int DateChoice = 1;

SettlementWindowNames windowNames()
{
    return {PayablesWindow::FormName,
            QStringLiteral("应付款明细表"),
            QStringLiteral("应付款明细信息录入："),
            QStringLiteral("厂商名称："),
            QStringLiteral("厂商名称"),
            QStringLiteral("factory"),
            QStringLiteral("应付金额："),
            QStringLiteral("实付金额："),
            {10, 10, 6, 10, 10, 10, 20, 6},
            {QStringLiteral("未付款最多的二十个厂商"), QStringLiteral("未付金额"), QStringLiteral("应付款图表")}};
}

} // namespace

PayablesWindow::PayablesWindow(db::Connection &connection, QWidget *parent)
    : SettlementWindow(connection, SettlementBook::payables(), windowNames(), parent)
{
    printButton()->setEnabled(false);
}

const SettlementListTitles &PayablesWindow::listTitles()
{
    static const SettlementListTitles titles{QStringLiteral("TYingFuPreF"), QStringLiteral("应 付 款 明 细 表"),
                                             QStringLiteral("厂商名称"),    QStringLiteral("fname"),
                                             QStringLiteral("应付金额"),    QStringLiteral("实付金额")};
    return titles;
}

void PayablesWindow::search()
{
    SettlementWindow::search();
    printButton()->setEnabled(true);
}

void PayablesWindow::print()
{
    const int choice = searchChoice();
    const QDate from = rangeFrom()->date();
    const QDate to = rangeTo()->date();
    db::TableDataSet settlements(connection(), book().table);
    if (choice == PartnerChoice) {
        if (!DialogService::question(QStringLiteral("确认打印选定的客户时间范围的所有应付款明细数据吗?")))
            return;
        settlements.setFilter(book().allOf(searchValue(), from, to));
        settlements.setOrder({{QStringLiteral("date"), true}});
    } else if (choice == DateChoice) {
        if (!DialogService::question(QStringLiteral("确认打印选定的时间范围的所有应付款明细数据吗?")))
            return;
        settlements.setFilter(book().datedIn(from, to));
        // Ordered by supplier first because SettlementList starts a group wherever the partner
        // changes, so this prints one group per supplier.
        settlements.setOrder({{book().partner, false}, {QStringLiteral("date"), true}});
    } else {
        // Any other choice prints nothing and leaves the print button enabled.
        return;
    }
    settlements.setFiltered(true);
    // Read once a row typed into the grid is stored.
    showPrintout([&] {
        settlements.open();
        return new SettlementList(listTitles(), reference::DataSetSource(settlements), this);
    });
    printButton()->setEnabled(false);
}

} // namespace accounts
