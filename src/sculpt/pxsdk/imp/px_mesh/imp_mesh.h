#pragma once
// The implementation of an SDK mesh: the mesh scene object it stands for,
// the selections made on it, whether it is part of the current state of the
// history, iteration cursors, and a change signal for clients. Operations
// that return an outcome answer 14 on an inactive mesh.

#include "sculpt/pxsdk/Outcome.h"

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox3.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <set>
#include <utility>
#include <vector>

namespace px {
class MeshSO;
}

namespace QPX {

class CONTEXT;
class MESH;
class SELECTION;
class TRANSF;
class TRIANGLE_SET_LIST;
template <typename T>
class vec;
template <typename T>
class dyn_vector;

class IMP_MESH
{
public:
    using Vector3 = Wm4::Vector3<float>;
    using Box = Wm4::AxisAlignedBox3<float>;

    IMP_MESH(MESH* pOwner, CONTEXT* pContext);
    virtual ~IMP_MESH();
    IMP_MESH(const IMP_MESH&) = delete;
    IMP_MESH& operator=(const IMP_MESH&) = delete;

    void attach_scene_object(boost::shared_ptr<px::MeshSO> pObject);
    // Empty when the scene object is gone.
    boost::shared_ptr<px::MeshSO> get_scene_object() const;
    void set_active(bool bActive);
    bool is_active() const;
    SELECTION* create_empty_selection();
    SELECTION* get_selection(unsigned nIndex) const;
    SELECTION* get_newest_selection() const;
    bool remove_mesh();
    CONTEXT* get_context() const { return m_pContext; }

    // Counts, bounds and tests.
    unsigned get_vertex_count() const;
    unsigned get_triangle_count() const;
    unsigned get_edge_count() const;
    unsigned get_max_vertex_id() const;
    unsigned get_max_triangle_id() const;
    unsigned get_max_edge_id() const;
    unsigned get_max_group_id() const;
    bool is_vertex(unsigned vID) const;
    bool is_triangle(unsigned tID) const;
    bool is_edge(unsigned eID) const;
    bool is_boundary_vertex(unsigned vID) const;
    bool is_boundary_edge(unsigned eID) const;
    bool is_boundary_triangle(unsigned tID) const;
    bool is_nonmanifold_edge(unsigned eID) const;
    bool is_connected() const;

    // Element data.
    void get_vertex(unsigned vID, Vector3& vPosition, Vector3* pNormal) const;
    gsk::Color4f get_vertex_color(unsigned vID) const;
    void get_triangle(unsigned tID, unsigned vVertices[3]) const;
    void get_triangle_vertices(unsigned tID, Vector3 vPositions[3]) const;
    Vector3 get_triangle_normal(unsigned tID) const;
    Vector3 get_triangle_centroid(unsigned tID) const;
    gsk::Color4f get_triangle_color_at(unsigned tID, const Vector3& vPoint) const;
    unsigned get_triangle_group(unsigned tID) const;
    bool get_triangle_edges(unsigned tID, unsigned vEdges[3]) const;
    // The number of triangle IDs written (0, 1 or 2).
    unsigned get_edge(unsigned eID, unsigned vVertices[2], unsigned vTriangles[2]) const;
    void get_edge_vertices(unsigned eID, Vector3 vPositions[2]) const;
    bool find_edge(unsigned a, unsigned b, unsigned& eID) const;
    bool get_edge_between_verts(unsigned a, unsigned b, unsigned& eID) const;
    Box get_bounds() const;
    void get_group_ids(dyn_vector<unsigned>& vGroups) const;
    void get_group_ids(vec<unsigned>& vGroups) const;

    // Queries with an outcome.
    OUTCOME find_edge_triangles(unsigned a, unsigned b, unsigned& tFirst, unsigned& tSecond) const;
    OUTCOME get_boundary_vertices(dyn_vector<unsigned>& vIDs) const;
    OUTCOME get_boundary_vertices(vec<unsigned>& vIDs) const;
    OUTCOME get_boundary_edges(dyn_vector<unsigned>& vIDs) const;
    OUTCOME get_boundary_edges(vec<unsigned>& vIDs) const;
    OUTCOME get_boundary_triangles(dyn_vector<unsigned>& vIDs) const;
    OUTCOME get_boundary_triangles(vec<unsigned>& vIDs) const;
    OUTCOME get_crease_edges(float fDegrees, dyn_vector<unsigned>& vIDs) const;
    OUTCOME get_crease_edges(float fDegrees, vec<unsigned>& vIDs) const;
    OUTCOME get_nonmanifold_edges(dyn_vector<unsigned>& vIDs) const;
    OUTCOME get_nonmanifold_edges(vec<unsigned>& vIDs) const;
    OUTCOME get_nonmanifold_vertices(dyn_vector<unsigned>& vIDs) const;
    OUTCOME get_nonmanifold_vertices(vec<unsigned>& vIDs) const;
    OUTCOME get_edge_length_stats(float& fMin, float& fMax, float& fMean) const;
    OUTCOME find_nearest_point(const Vector3& vQuery, Vector3& vNearest, unsigned& tID) const;
    OUTCOME find_triangles_in_box(const Box& box, dyn_vector<unsigned>& vIDs) const;
    OUTCOME find_triangles_in_box(const Box& box, vec<unsigned>& vIDs) const;
    OUTCOME find_ray_hits(const Vector3& vOrigin, const Vector3& vDirection, bool bSort, dyn_vector<unsigned>& vIDs,
                          dyn_vector<Vector3>& vPoints) const;
    OUTCOME find_ray_hits(const Vector3& vOrigin, const Vector3& vDirection, bool bSort, vec<unsigned>& vIDs,
                          vec<Vector3>& vPoints) const;
    OUTCOME find_connected_components(TRIANGLE_SET_LIST& components) const;
    bool find_ray_intersection(const Vector3& vOrigin, const Vector3& vDirection, unsigned& tID,
                               gsk::Frame3<float>& frame) const;

    // Iteration; one of each kind at a time per mesh.
    void begin_vertices();
    bool next_vertex(unsigned& vID);
    void begin_triangles();
    bool next_triangle(unsigned& tID);
    void begin_edges();
    bool next_edge(unsigned& eID);
    void begin_vertex_triangles(unsigned vID);
    bool next_vertex_triangle(unsigned& tID);

    // Edits.
    OUTCOME apply_transf_to_mesh(const TRANSF& transform);
    OUTCOME remove_duplicate_triangles_from_mesh();
    // 0 when something changed, 2 otherwise.
    OUTCOME unstitch_nonmanifold_vertices();
    OUTCOME polyline_intersection(const Vector3& vPlanePoint, const Vector3& vPlaneNormal,
                                  dyn_vector<dyn_vector<Vector3>>& vPolylines);
    OUTCOME polyline_intersection(const Vector3& vPlanePoint, const Vector3& vPlaneNormal,
                                  vec<vec<Vector3>>& vPolylines);

    // Clients connect their own slots; whole_mesh true means the box carries
    // no meaning.
    boost::signals2::signal<void(const Box&, bool)> m_ChangeSignal;

private:
    void OnSceneObjectChanged();

    boost::weak_ptr<px::MeshSO> m_pSceneObject;
    std::vector<SELECTION*> m_vSelections;
    std::list<SELECTION*> m_lRecentSelections;
    bool m_bActive = false;
    MESH* m_pOwner;
    CONTEXT* m_pContext;
    std::uint64_t m_nVertexCursor = 0;
    std::uint64_t m_nEdgeCursor = 0;
    std::uint64_t m_nTriangleCursor = 0;
    std::pair<unsigned, std::uint64_t> m_VertexTriangleCursor{0xFFFFFFFFu, 0};
};

} // namespace QPX
