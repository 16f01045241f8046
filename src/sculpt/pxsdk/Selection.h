#pragma once
// The client's selection handle; forwards to its implementation.

#include "sculpt/pxsdk/Outcome.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox3.h"

#include <cstddef>

namespace QPX {

class IMP_SELECTION;
template <typename T>
class vec;
template <typename T>
class dyn_vector;

class SELECTION
{
public:
    SELECTION();
    virtual ~SELECTION();
    SELECTION(const SELECTION&) = delete;
    SELECTION& operator=(const SELECTION&) = delete;

    bool is_active() const;
    bool is_live() const;
    bool is_alive() const;
    bool get_triangles(dyn_vector<unsigned>& vTriangles) const;
    bool get_triangles(vec<unsigned>& vTriangles) const;
    bool get_bounds(Wm4::AxisAlignedBox3<float>& box) const;
    OUTCOME get_centroid(float vCentroid[3]) const;
    std::size_t get_triangle_count() const;
    IMP_SELECTION* get_impl() const { return m_pImpl; }

private:
    IMP_SELECTION* m_pImpl;
};

} // namespace QPX
