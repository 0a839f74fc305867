#pragma once

#include "reference/QueryDeclaration.h"

namespace sales {

inline const QString WidthClassGroup = QStringLiteral("RadioGroup1");

// The group "请选择幅宽：" of the four width classes, none chosen at first;
// 查询 asks for a choice.
reference::Condition widthClassChoice();
// The chosen width class, 0 to 3; -1 while none is chosen.
inline int chosenWidthClass(const reference::SearchValues &values) { return values.choice(WidthClassGroup); }

} // namespace sales
