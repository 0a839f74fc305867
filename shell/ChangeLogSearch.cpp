/*
 * Builds the search of the oplog table for the change log grid. writeChangeLogQuery clears the
 * given query and selects eight columns renamed to ChangeLogTitles. It bounds the period by whole
 * days, adds an exact match for the operator and the window and a substring match for the content
 * only when their text is non-empty, and orders the rows newest first.
 */
#include "shell/ChangeLogSearch.h"

#include "db/Query.h"

#include <QDateTime>

namespace shell {

namespace {

// A text that like finds as it stands: its wildcards and the escape
// character itself escaped.
QString containing(const QString &text)
{
    // The backslash is doubled first, because escaping it after % and _ would double the
    // backslashes just added. Example: 50%_a becomes %50\%\_a%.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

// Entry c is the alias of column c in writeChangeLogQuery, so both lists keep the same order and
// eight entries each.
const QStringList ChangeLogTitles{QStringLiteral("时间"), QStringLiteral("操作员"), QStringLiteral("工作站"),
                                  QStringLiteral("窗口"), QStringLiteral("操作"),   QStringLiteral("表"),
                                  QStringLiteral("记录"), QStringLiteral("内容")};

void writeChangeLogQuery(db::Query &query, const ChangeLogFilter &filter)
{
    const QStringList columns{QStringLiteral("logtime"), QStringLiteral("account"),   QStringLiteral("host"),
                              QStringLiteral("caption"), QStringLiteral("act"),       QStringLiteral("tablename"),
                              QStringLiteral("record"),  QStringLiteral("content")};
    QStringList selected;
    for (int c = 0; c < columns.size(); ++c)
        selected << columns[c] + QStringLiteral(" as ") + ChangeLogTitles[c];
    query.clear();
    query.add(QStringLiteral("select ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" from oplog"));
    // The period holds whole days: from the first one's midnight to the
    // midnight after the last.
    query.add(QStringLiteral("where logtime >= :Q1 and logtime < :Q2"));
    query.setParam(QStringLiteral("Q1"), QDateTime(filter.from, QTime(0, 0)));
    // Example: from the 1st to the 5th gives logtime >= the 1st at 00:00 and < the 6th at 00:00,
    // so every time on the 5th is included.
    query.setParam(QStringLiteral("Q2"), QDateTime(filter.to.addDays(1), QTime(0, 0)));
    if (!filter.account.isEmpty()) {
        query.add(QStringLiteral("and account = :Q3"));
        query.setParam(QStringLiteral("Q3"), filter.account);
    }
    if (!filter.caption.isEmpty()) {
        query.add(QStringLiteral("and caption = :Q4"));
        query.setParam(QStringLiteral("Q4"), filter.caption);
    }
    if (!filter.content.isEmpty()) {
        query.add(QStringLiteral("and content like :Q5 escape '\\'"));
        query.setParam(QStringLiteral("Q5"), containing(filter.content));
    }
    // rowid settles the order of rows that share one logtime.
    query.add(QStringLiteral("order by logtime desc, rowid desc"));
}

} // namespace shell
