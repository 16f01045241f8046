// Sorting the polygons of a planar complex into regions (one outermost
// polygon with everything inside it) and nesting levels. Containment is
// decided on points only: A is inside B when every point of A is.

#include "sculpt/libgeometry/mesh_processing/PlaneComplexTriangulation.h"

#include "sculpt/libgeometry/geometry/Polygon2.h"

#include <vector>

namespace gsk {
namespace {

// Containment answers between polygon pairs: -1 not asked, 0 no, 1 yes.
class ContainmentTable
{
public:
    ContainmentTable(const std::vector<Polygon2d>& polygons)
        : m_polygons(polygons), m_n(polygons.size()), m_table(m_n * m_n, -1)
    {
    }
    int& Entry(std::size_t inner, std::size_t outer) { return m_table[inner * m_n + outer]; }
    // Whether `inner` lies inside `outer`, reusing a stored yes.
    bool Inside(std::size_t inner, std::size_t outer)
    {
        int& entry = Entry(inner, outer);
        if (entry == 1)
            return true;
        entry = PolygonInPolygon(m_polygons[outer], m_polygons[inner]) ? 1 : 0;
        return entry == 1;
    }

private:
    const std::vector<Polygon2d>& m_polygons;
    std::size_t m_n;
    std::vector<int> m_table;
};

void FindOutermost(const std::vector<Polygon2d>& polygons, ContainmentTable& table,
                   std::vector<PlaneComplexRegion>& regions, std::vector<bool>& assigned,
                   std::vector<unsigned>& outermost)
{
    const std::size_t n = polygons.size();
    for (std::size_t j = 0; j < n; ++j) {
        bool contained = false;
        for (std::size_t k = 0; k < n && !contained; ++k) {
            if (k != j)
                contained = table.Inside(j, k);
        }
        if (contained)
            continue;
        PlaneComplexRegion region;
        region.vLevels.push_back({unsigned(j)});
        regions.push_back(region);
        outermost.push_back(unsigned(j));
        assigned[j] = true;
    }
}

void AssignInnerPolygons(ContainmentTable& table, std::vector<PlaneComplexRegion>& regions,
                         const std::vector<unsigned>& outermost, std::vector<bool>& assigned)
{
    const std::size_t n = assigned.size();
    if (regions.size() == 1) {
        for (std::size_t k = 0; k < n; ++k) {
            if (!assigned[k])
                regions[0].vPolygons.push_back(unsigned(k));
        }
        return;
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const unsigned o = outermost[r];
        for (std::size_t k = 0; k < n; ++k) {
            if (assigned[k] || table.Entry(k, o) == 0)
                continue;
            if (table.Inside(k, o)) {
                regions[r].vPolygons.push_back(unsigned(k));
                assigned[k] = true;
            }
        }
    }
}

void ComputeLevels(ContainmentTable& table, PlaneComplexRegion& region)
{
    std::vector<unsigned> remaining = region.vPolygons;  // increasing index
    region.vPolygons.push_back(region.vLevels[0][0]);
    while (!remaining.empty()) {
        std::vector<unsigned> level, rest;
        for (unsigned a : remaining) {
            bool contained = false;
            for (unsigned b : remaining) {
                if (b != a && table.Inside(a, b)) {
                    contained = true;
                    break;
                }
            }
            (contained ? rest : level).push_back(a);
        }
        // Polygons that all lie inside one another (coincident polygons,
        // points on each other's boundaries) would never form a level: they
        // become one last level together.
        if (level.empty()) {
            region.vLevels.push_back(remaining);
            break;
        }
        region.vLevels.push_back(level);
        remaining.swap(rest);
    }
}

} // namespace

bool PolygonInPolygon(const Polygon2d& outer, const Polygon2d& inner)
{
    for (unsigned i = 0; i < inner.VertexCount(); ++i) {
        if (!outer.Contains(inner.Vertex(i)))
            return false;
    }
    return true;
}

void ComputePlaneComplexRegions(const std::vector<Polygon2d>& vPlanePolygons,
                                std::vector<PlaneComplexRegion>& vRegions)
{
    ContainmentTable table(vPlanePolygons);
    std::vector<bool> assigned(vPlanePolygons.size(), false);
    std::vector<PlaneComplexRegion> regions;
    std::vector<unsigned> outermost;
    FindOutermost(vPlanePolygons, table, regions, assigned, outermost);
    if (regions.empty())
        return;
    AssignInnerPolygons(table, regions, outermost, assigned);
    for (PlaneComplexRegion& region : regions) {
        ComputeLevels(table, region);
        vRegions.push_back(region);
    }
}

} // namespace gsk
