#pragma once

#include "common/objects/Tolerance.h"
#include "platform/nvl/common/LMMath.h"

#include <cmath>
#include <type_traits>

namespace Morvik::Objects {

// A two-component vector; instances int, float and double. The int instance
// computes in integer arithmetic throughout (division truncates, lengths are
// truncated square roots).
template <class T>
class Vector2 {
public:
    T x{};
    T y{};

    Vector2() = default;
    explicit Vector2(T v) : x(v), y(v) {}
    Vector2(T x_, T y_) : x(x_), y(y_) {}

    Vector2 operator+(const Vector2& o) const { return {T(x + o.x), T(y + o.y)}; }
    Vector2 operator-(const Vector2& o) const { return {T(x - o.x), T(y - o.y)}; }
    Vector2 operator*(T s) const { return {T(x * s), T(y * s)}; }
    Vector2 operator/(T s) const { return {T(x / s), T(y / s)}; }

    bool operator==(const Vector2& o) const
    {
        if constexpr (std::is_integral_v<T>)
            return x == o.x && y == o.y;
        else
            return Norvel::Esmira::Common::Math::equals(x, o.x, DefaultTolerance<T>) &&
                   Norvel::Esmira::Common::Math::equals(y, o.y, DefaultTolerance<T>);
    }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    // Lexicographic and exact; a component that is not a number passes the
    // decision on to the next one.
    bool operator<(const Vector2& o) const
    {
        if (x < o.x) return true;
        if (x > o.x) return false;
        return y < o.y;
    }
    bool operator>(const Vector2& o) const
    {
        if (x > o.x) return true;
        if (x < o.x) return false;
        return y > o.y;
    }

    T lengthSquared() const { return T(x * x + y * y); }
    T length() const
    {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(std::sqrt(static_cast<double>(lengthSquared())));
        else
            return std::sqrt(lengthSquared());
    }
    T distanceTo(const Vector2& p) const { return (*this - p).length(); }

    // Unit vector; a vector of (nearly) unit or zero length comes back as it is.
    Vector2 normalize() const
    {
        const T q = lengthSquared();
        if constexpr (std::is_integral_v<T>) {
            if (q == 0 || q == 1) return *this;
            const T l = static_cast<T>(std::sqrt(static_cast<double>(q)));
            const T inverse = T(1) / l;
            return {T(x * inverse), T(y * inverse)};
        } else {
            using Norvel::Esmira::Common::Math::equals;
            using Norvel::Esmira::Common::Math::zero;
            if (equals(q, T(1), DefaultTolerance<T>) || zero(q, DefaultTolerance<T>)) return *this;
            const T inverse = T(1) / std::sqrt(q);
            return {x * inverse, y * inverse};
        }
    }
};

static_assert(sizeof(Vector2<float>) == 2 * sizeof(float), "Vector2 components must be packed");

} // namespace Morvik::Objects
