#pragma once

namespace Wm4 {

// The arithmetic a geometric predicate runs in.
struct Query {
    enum Type { QT_INT64 = 0, QT_INTEGER = 1, QT_RATIONAL = 2, QT_REAL = 3, QT_FILTERED = 4 };
};

} // namespace Wm4
