#pragma once
// The implementation of an SDK selection: a weak reference to the library's
// persistent triangle selection and the mesh it belongs to. Modes: 0 add,
// 1 subtract, 2 intersect, 3 toggle, 4 replace.

#include "sculpt/pxsdk/Outcome.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox3.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <set>
#include <vector>

namespace px {
class PersistentTriangleSelection;
}

namespace QPX {

class IMP_MESH;
class MESH;
class SELECTION;
template <typename T>
class vec;
template <typename T>
class dyn_vector;

class IMP_SELECTION
{
public:
    explicit IMP_SELECTION(SELECTION* pOwner);
    virtual ~IMP_SELECTION();

    void set_triangle_selection(boost::shared_ptr<px::PersistentTriangleSelection> pSelection);
    void set_mesh(MESH* pMesh) { m_pMesh = pMesh; }
    MESH* get_mesh() const { return m_pMesh; }
    bool is_alive() const;
    bool is_active() const;
    const std::set<unsigned>& get_triangle_set() const;
    // 0 when not active.
    std::size_t get_triangle_count() const;
    bool get_bounding_box(Wm4::AxisAlignedBox3<float>& box) const;
    OUTCOME get_selection_edge_length_stats(float& fMin, float& fMax, float& fMean) const;
    OUTCOME get_centroid(float vCentroid[3]) const;
    bool get_triangles(dyn_vector<unsigned>& vTriangles) const;
    bool get_triangles(vec<unsigned>& vTriangles) const;
    bool copy_to_set(std::set<unsigned>& triangles) const;
    bool copy_to_vector(std::vector<unsigned>& triangles) const;
    // False when not active; IDs out of order are sorted in a copy.
    bool modify(const dyn_vector<unsigned>& vTriangles, int nMode);
    bool modify(const std::vector<unsigned>& vTriangles, int nMode);
    bool modify(const std::set<unsigned>& triangles, int nMode);
    // 44 when not alive, 43 when already active.
    OUTCOME reactivate();
    // False when not alive or still linked to a tool.
    bool remove();

private:
    boost::weak_ptr<px::PersistentTriangleSelection> m_pSelection;
    MESH* m_pMesh = nullptr;
    SELECTION* m_pOwner;
};

// The triangle lists of a mesh's connected components.
class TRIANGLE_SET_LIST
{
public:
    TRIANGLE_SET_LIST();
    explicit TRIANGLE_SET_LIST(const std::vector<std::vector<unsigned>>& lists);
    TRIANGLE_SET_LIST(const TRIANGLE_SET_LIST& other);
    TRIANGLE_SET_LIST& operator=(const TRIANGLE_SET_LIST& other);
    ~TRIANGLE_SET_LIST();
    std::size_t size() const;
    OUTCOME get(unsigned nIndex, vec<unsigned>& vTriangles) const;
    OUTCOME fill_with_components(MESH& mesh);

private:
    std::vector<std::vector<unsigned>>* m_pLists;
};

} // namespace QPX
