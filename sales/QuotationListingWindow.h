#pragma once

#include "reference/QueryWindow.h"

namespace sales {

// What the quotation detail lists and price comparisons share: the width
// class chosen first, the lists and a 查询 that reads its result into the
// grid, every column ten characters wide and the price (单价, the last
// column) drawn in red, text and title.
class QuotationListingWindow : public reference::QueryWindow {
    Q_OBJECT
public:
    // The window of that form name and caption: the width group, then the
    // lists in the group "查询设定：", 查询 and 退出 beside them.
    static reference::QueryDeclaration declaration(const QString &formName, const QString &caption,
                                                   const QVector<reference::Condition> &lists,
                                                   const reference::QueryGrid &result);

    QuotationListingWindow(db::Connection &connection, const reference::QueryDeclaration &declaration,
                           QWidget *parent);

protected:
    void afterSearch() override;
    // Empties the texts of these lists, which keep their entries.
    void emptyTexts(const QStringList &lists);
};

} // namespace sales
