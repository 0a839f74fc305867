#pragma once

#include "reference/ModuleWindow.h"

namespace stock {

// The material master list: the materials each supplier offers, one row per
// supplier, item, specification, colour and width, chosen from the reference
// tables. The fields keep what the user set; a row is picked only to be
// changed or deleted.
class MaterialMasterWindow : public reference::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TCaiZhengF");

    explicit MaterialMasterWindow(db::Connection &connection, QWidget *parent = nullptr);

protected:
    // The supplier stays and the focus goes to the item, so that one
    // supplier's materials are entered one after another.
    void rowAdded(int row) override;
};

} // namespace stock
