#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"

namespace Kpx::Objects {

// Base of the analytic shapes that primitive render nodes draw: a shape
// knows its own box in its local frame and can be duplicated.
template <class T>
class MathModel {
public:
    virtual ~MathModel() = default;
    virtual MathModel* Clone() const = 0;
    virtual SBox3 ModelBox() const = 0;
};

namespace detail {
// Box of a disc of radius r around centre c with the given normal.
template <class T>
SBox3 DiscBox(const vec3<T>& c, const vec3<T>& normal, T r)
{
    const vec3<double> n(normal.x, normal.y, normal.z);
    const vec3<double> u = n.Normalized();
    vec3<double> e;
    for (std::size_t i = 0; i < 3; ++i) {
        const double ni = u == vec3<double>() ? 0.0 : u[i];
        e[i] = double(r) * std::sqrt(std::max(0.0, 1.0 - ni * ni));
    }
    const vec3<double> cd(c.x, c.y, c.z);
    return SBox3(cd - e, cd + e);
}
} // namespace detail

} // namespace Kpx::Objects
