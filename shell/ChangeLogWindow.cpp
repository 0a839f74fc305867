/*
 * Declares the change log as a reference::QueryWindow with two date conditions and three list
 * conditions. Whenever the grid's statement is written, filterOf turns the search values into a
 * ChangeLogFilter for writeChangeLogQuery. Printing hands the shown table to a ChangeLogPrintout,
 * and the constructor sets the start date to the first of the current month.
 */
#include "shell/ChangeLogWindow.h"

#include "report/TableSource.h"
#include "shell/ChangeLogPrintout.h"
#include "shell/ChangeLogSearch.h"
#include "shell/MenuItems.h"
#include "shell/OperatorAccounts.h"

#include <QDateEdit>

namespace shell {

namespace {

using reference::Condition;
using reference::SearchValues;

// These names label the condition widgets, and the constructor finds the start date edit by From.
const QString From = QStringLiteral("DateTimePicker1");
const QString To = QStringLiteral("DateTimePicker2");
const QString Account = QStringLiteral("ComboBox1");
const QString Window = QStringLiteral("ComboBox2");
const QString Content = QStringLiteral("ComboBox3");

// Items whose caption is an empty C string are skipped, so only named menu entries become choices.
QStringList windowCaptions()
{
    QStringList captions;
    for (const MenuItem &item : menuItems())
        if (*item.caption)
            captions << QString::fromUtf8(item.caption);
    return captions;
}

// Trimming turns a blank-only entry into an empty text, which writeChangeLogQuery leaves out as a
// condition.
ChangeLogFilter filterOf(const SearchValues &values)
{
    return {values.date(From), values.date(To), values.text(Account).trimmed(), values.text(Window).trimmed(),
            values.text(Content).trimmed()};
}

reference::QueryDeclaration logWindowDeclaration(db::Connection &connection)
{
    reference::QueryDeclaration d;
    d.windowClass = ChangeLogWindow::FormName;
    d.caption = QStringLiteral("操作日志");
    // The operator choices are read from the database once, when the window is declared; the
    // content list is given no choices.
    d.conditions = {Condition::date(From, QStringLiteral("起始日期：")),
                    Condition::date(To, QStringLiteral("结束日期：")),
                    Condition::list(Account, QStringLiteral("操作员：")).offering(OperatorAccounts(connection).accounts()),
                    Condition::list(Window, QStringLiteral("窗口：")).offering(windowCaptions()),
                    Condition::list(Content, QStringLiteral("内容包含："))};
    d.grid = reference::QueryGrid::ofStatement(
        [](db::Query &query, const SearchValues &values) { writeChangeLogQuery(query, filterOf(values)); });
    d.commands = {{reference::CommandRole::Search, QStringLiteral("SpeedButton1"), QStringLiteral("查询")},
                  {reference::CommandRole::Print, QStringLiteral("SpeedButton3"), QStringLiteral("打印")},
                  {reference::CommandRole::Exit, QStringLiteral("SpeedButton7"), QStringLiteral("退出")}};
    // The printout ignores the connection and the search values and prints the table the grid
    // shows.
    d.printout = [](db::Connection &, const SearchValues &, const report::TableSource &shown, QWidget *parent) {
        return new ChangeLogPrintout(shown, parent);
    };
    d.size = {1000, 600};
    return d;
}

} // namespace

ChangeLogWindow::ChangeLogWindow(db::Connection &connection, QWidget *parent)
    : QueryWindow(connection, logWindowDeclaration(connection), parent)
{
    // The search starts with the month so far.
    const QDate today = QDate::currentDate();
    // Example: on the 17th of a month the start date becomes that month's 1st.
    findChild<QDateEdit *>(From)->setDate(QDate(today.year(), today.month(), 1));
}

} // namespace shell
