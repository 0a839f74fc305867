#pragma once

#include "reference/QueryWindow.h"

namespace shell {

// The change log: who added, changed or deleted what, and when. The period,
// the operator, the window and a text of the content narrow the search; the
// grid shows the newest row first, and prints as it stands.
class ChangeLogWindow : public reference::QueryWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TRiZhiF");

    explicit ChangeLogWindow(db::Connection &connection, QWidget *parent = nullptr);
};

} // namespace shell
