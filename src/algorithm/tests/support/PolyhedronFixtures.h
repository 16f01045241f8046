#pragma once
// Small repair polyhedra for the tests, built from vertex and triangle lists.

#include <array>
#include <stdexcept>
#include <vector>

#include <CGAL/Polyhedron_incremental_builder_3.h>

#include "algorithm/repair/RepairPolyhedron.h"

namespace Morvik::Algorithm::testing {

using ReMesh::RepairHDS;
using ReMesh::RepairPolyhedron;

struct MeshLists {
    std::vector<std::array<double, 3>> points;
    std::vector<std::array<int, 3>> triangles;

    // Appends another piece with its indices shifted past this one's points.
    MeshLists& add(const MeshLists& other)
    {
        const int offset = static_cast<int>(points.size());
        points.insert(points.end(), other.points.begin(), other.points.end());
        for (auto t : other.triangles)
            triangles.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
        return *this;
    }
};

class ListBuilder : public CGAL::Modifier_base<RepairHDS> {
public:
    explicit ListBuilder(const MeshLists& lists) : mLists(lists) {}
    void operator()(RepairHDS& hds) override
    {
        CGAL::Polyhedron_incremental_builder_3<RepairHDS> builder(hds, true);
        builder.begin_surface(mLists.points.size(), mLists.triangles.size());
        for (const auto& p : mLists.points)
            builder.add_vertex(RepairPolyhedron::Point_3(p[0], p[1], p[2]));
        std::uint32_t index = 0;
        for (const auto& t : mLists.triangles) {
            auto face = builder.begin_facet();
            face->index = index++;
            builder.add_vertex_to_facet(t[0]);
            builder.add_vertex_to_facet(t[1]);
            builder.add_vertex_to_facet(t[2]);
            builder.end_facet();
        }
        builder.end_surface();
        if (builder.error())
            throw std::runtime_error("fixture is not a valid polyhedron");
    }

private:
    const MeshLists& mLists;
};

inline RepairPolyhedron build(const MeshLists& lists)
{
    RepairPolyhedron polyhedron;
    ListBuilder builder(lists);
    polyhedron.delegate(builder);
    return polyhedron;
}

inline MeshLists tetrahedron(double x = 0)
{
    return {{{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}, {x, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}};
}

// Unit cube, outward faces; faces 0-1 bottom, 2-3 top, then the four sides.
inline MeshLists cube(bool withBottom = true, bool withTop = true)
{
    MeshLists m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    if (withBottom)
        m.triangles.insert(m.triangles.end(), {{0, 2, 1}, {0, 3, 2}});
    if (withTop)
        m.triangles.insert(m.triangles.end(), {{4, 5, 6}, {4, 6, 7}});
    m.triangles.insert(m.triangles.end(), {{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5},
                                           {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}});
    return m;
}

// An open n x n grid of squares split into two triangles each.
inline MeshLists grid(int n, double z = 0)
{
    MeshLists m;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            m.points.push_back({double(i), double(j), z});
    auto at = [n](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            m.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    return m;
}

// Six triangles around a centre vertex 0, triangle k between rim vertices k+1 and k+2.
inline MeshLists hexagonFan()
{
    MeshLists m;
    m.points = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {-1, 2, 0}, {-2, 0, 0}, {-1, -2, 0}, {1, -2, 0}};
    for (int k = 0; k < 6; ++k)
        m.triangles.push_back({0, 1 + k, 1 + (k + 1) % 6});
    return m;
}

// Every vertex and face comes from the given cell, indexed in list order.
inline void assignCells(RepairPolyhedron& polyhedron, const Objects::OctreeNodeAddress* cell)
{
    std::uint32_t index = 0;
    for (auto v = polyhedron.vertices_begin(); v != polyhedron.vertices_end(); ++v) {
        v->cell = cell;
        v->index = index++;
    }
    index = 0;
    for (auto f = polyhedron.facets_begin(); f != polyhedron.facets_end(); ++f) {
        f->cell = cell;
        f->index = index++;
    }
}

inline std::vector<ReMesh::FaceHandle> faces(RepairPolyhedron& polyhedron)
{
    std::vector<ReMesh::FaceHandle> result;
    for (auto f = polyhedron.facets_begin(); f != polyhedron.facets_end(); ++f)
        result.push_back(f);
    return result;
}

} // namespace Morvik::Algorithm::testing
