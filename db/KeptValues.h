#pragma once

#include <QHash>

namespace db {

// The value kept under the key, made by make() the first time the key comes.
// What is kept for tables and conditions is little, but not bounded by the
// code alone: a hash that reaches MostKept starts again empty, and a value
// returned before is then gone.
template <typename Key, typename Value, typename Make>
Value &keptOrMade(QHash<Key, Value> &kept, const Key &key, Make make)
{
    constexpr int MostKept = 200;
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() == MostKept)
            kept.clear();
        found = kept.insert(key, make());
    }
    return *found;
}

} // namespace db
