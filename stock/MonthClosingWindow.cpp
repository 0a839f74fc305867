/*
 * Shows the closed months of the stock books in a read-only query grid, with 结帐 and 反结帐 commands.
 * Each search refills the grid, then afterSearch reads the next month to close into the label.
 * closeMonth searches first so it acts on the current next month, confirms, closes it under the
 * operator's name and today's date, and searches again. reopenMonth takes the latest closed month,
 * checks the operator may reopen, confirms, and records the reopening inside the reopening itself.
 */
#include "stock/MonthClosingWindow.h"

#include "db/ClosedMonths.h"
#include "reference/DialogService.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QTableWidget>

namespace stock {

using reference::CommandRole;
using reference::DialogService;

namespace {

const QString CloseButton = QStringLiteral("BitBtn1");
const QString ReopenButton = QStringLiteral("BitBtn2");

// One row per closed month: month, closer and close time. The search values are ignored.
QVector<QStringList> closedMonthTexts(db::Connection &connection, const reference::SearchValues &)
{
    QVector<QStringList> texts;
    for (const ClosedMonth &m : StockMonthClosing(connection).closedMonths())
        texts.append({m.month, m.closedBy, m.closedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    return texts;
}

reference::QueryDeclaration monthClosingWindow()
{
    reference::QueryDeclaration d;
    d.windowClass = MonthClosingWindow::FormName;
    d.caption = QStringLiteral("月结");
    // Column names for the grid, then their captions, then the function that fills the rows.
    d.grid = reference::QueryGrid::ofTexts({{QStringLiteral("yuefen"), 10},
                                            {QStringLiteral("jiezhangren"), 16},
                                            {QStringLiteral("jiezhangshijian"), 20}},
                                           {QStringLiteral("月份"), QStringLiteral("结帐人"), QStringLiteral("结帐时间")},
                                           closedMonthTexts);
    d.commands = {
        {CommandRole::Own, CloseButton, QStringLiteral("结帐")},
        {CommandRole::Own, ReopenButton, QStringLiteral("反结帐")},
        {CommandRole::Exit, QStringLiteral("BitBtn3"), QStringLiteral("退出")},
    };
    d.size = {560, 420};
    return d;
}

} // namespace

MonthClosingWindow::MonthClosingWindow(db::Connection &connection, QWidget *parent)
    : QueryWindow(connection, monthClosingWindow(), parent),
      m_closing(connection),
      m_nextLabel(new QLabel)
{
    m_nextLabel->setObjectName(QStringLiteral("Label1"));
    // The next month stands before the commands that act on it.
    auto *commands = qobject_cast<QBoxLayout *>(button(CloseButton)->parentWidget()->layout());
    commands->insertWidget(0, m_nextLabel);
    commands->insertSpacing(1, 24);
    // The grid only displays; nothing typed into it is kept.
    textGrid()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCommand(CloseButton, [this] { closeMonth(); });
    setCommand(ReopenButton, [this] { reopenMonth(); });
    // The first search fills the grid and the next-month label before the window shows.
    search();
}

void MonthClosingWindow::afterSearch()
{
    m_nextMonth = m_closing.nextMonth();
    // An empty next month shows as 无.
    m_nextLabel->setText(QStringLiteral("下一个结帐月份：%1").arg(m_nextMonth.isEmpty() ? QStringLiteral("无") : m_nextMonth));
}

void MonthClosingWindow::closeMonth()
{
    // Re-reads so the month closed is the current next month, not the one shown at the last
    // search.
    search();
    if (m_nextMonth.isEmpty()) {
        DialogService::message(QStringLiteral("还没有任何库存单据，没有要结帐的月份。"));
        return;
    }
    // Copied because the search after closing replaces m_nextMonth, and the message must name the
    // month just closed.
    const QString month = m_nextMonth;
    if (!DialogService::question(
            QStringLiteral("确定将 %1 结帐吗？结帐后该月及以前的进出仓单据不能再新增、修改或删除。").arg(month)))
        return;
    m_closing.close(month, m_operator.name, QDate::currentDate());
    search();
    DialogService::message(QStringLiteral("%1 结帐成功!").arg(month));
}

void MonthClosingWindow::reopenMonth()
{
    // Reads the latest closed month from the database, not from the grid.
    const QString month = db::ClosedMonths::latest(connection());
    if (month.isEmpty()) {
        DialogService::message(QStringLiteral("没有已结帐的月份。"));
        return;
    }
    // Permission is checked only after there is a month to reopen.
    if (!m_operator.mayReopen()) {
        DialogService::message(QStringLiteral("只有系统管理员才能反结帐。"));
        return;
    }
    if (!DialogService::question(QStringLiteral("确定将 %1 反结帐吗？该月保存的结余将被删除。").arg(month)))
        return;
    // The record callback captures month by reference and is handed to reopen, so it runs as part
    // of the reopening.
    m_closing.reopen(month, [&] { m_operator.recordReopening(month); });
    search();
    DialogService::message(QStringLiteral("%1 反结帐成功!").arg(month));
}

} // namespace stock
