/*
 * Maps each material family to its inspection, stock and issue tables, its supplier-in-key flag
 * and its display name.
 */
#include "stock/MaterialFamily.h"

namespace stock {

const FamilyTables &tablesOf(Family family)
{
    static const FamilyTables colour{QStringLiteral("youseyan"), QStringLiteral("yousekucun"),
                                     QStringLiteral("linliaoshen"), false,
                                     QStringLiteral("有色材料")};
    static const FamilyTables auxiliary{QStringLiteral("fuliaoyan"), QStringLiteral("fuliaokucun"),
                                        QStringLiteral("linliaoshenfu"), true,
                                        QStringLiteral("副料")};
    // Any value other than ColourFabric gets the auxiliary tables.
    return family == Family::ColourFabric ? colour : auxiliary;
}

} // namespace stock
