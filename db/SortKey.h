#pragma once

#include <QString>

namespace db {

// One column of a grid's chosen order, as a click on the column's title sets it.
struct SortKey {
    QString column;
    bool descending = false;
};

} // namespace db
