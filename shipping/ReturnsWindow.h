#pragma once

#include "reference/ModuleWindow.h"

namespace shipping {

// 不良品退料窗: the register of defective material returned to customers. It
// stands alone: no stock, shipping note or account changes with it.
class ReturnsWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TBackF");

    explicit ReturnsWindow(db::Connection &connection, QWidget *parent = nullptr);
};

} // namespace shipping
