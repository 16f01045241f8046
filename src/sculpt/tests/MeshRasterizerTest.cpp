// Mesh rasterizer: grid sizing, hit pairing (duplicates, nested shells, rows
// that start inside), solid fill of a cube by the serial and the row-job
// paths, and the signed-distance bands.

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRasterizer.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {
// Closed axis-aligned box, outward winding.
void AddBox(VFTriangleMesh& m, Vector3f lo, Vector3f hi, bool inward = false)
{
    const unsigned b = m.GetMaxVertexID();
    for (int i = 0; i < 8; ++i)
        m.AppendVertex(Vector3f(i & 1 ? hi.X() : lo.X(), i & 2 ? hi.Y() : lo.Y(), i & 4 ? hi.Z() : lo.Z()));
    const unsigned quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        if (inward) {
            m.AppendTriangle(b + q[0], b + q[2], b + q[1]);
            m.AppendTriangle(b + q[0], b + q[3], b + q[2]);
        } else {
            m.AppendTriangle(b + q[0], b + q[1], b + q[2]);
            m.AppendTriangle(b + q[0], b + q[2], b + q[3]);
        }
    }
}

struct Rasterized {
    VoxelGrid<float, float> grid;
    float at(int x, int y, int z) const
    {
        return grid.m_vValues[std::size_t(x + grid.m_nX * (y + grid.m_nY * z))];
    }
};

// A grid of cells of size 1 with its origin at o, n cells per axis.
void SizeGrid(VoxelGrid<float, float>& g, Vector3f o, int n)
{
    g.m_vOrigin = o;
    g.m_fCellSize = 1;
    g.m_nX = g.m_nY = g.m_nZ = n;
    g.m_vValues.assign(std::size_t(n * n * n), 0.0f);
}

RayHitEntry Hit(float x, unsigned id = 0)
{
    return RayHitEntry{x, 0.5f, 0.5f, id};
}

class CountingMonitor : public ProgressMonitor
{
public:
    void SetStatusText(const std::string&) override {}
    void SetProgress(int, int) override { ++progressCalls; }
    void SetProgress(int, int, const std::string&) override {}
    void SetNumSubStages(int n) override { stages = n; }
    void BeginStage(int, const std::string& s, double, double, int, bool) override { names.push_back(s); }
    void EndStage() override {}
    bool IsCancelled() override { return cancel; }
    int stages = 0, progressCalls = 0;
    bool cancel = false;
    std::vector<std::string> names;
};
} // namespace

TEST(MeshRasterizer, GridParameters)
{
    const Box3f box{{1, 2, 3}, {5, 4, 4}};
    float cs;
    Vector3f origin;
    int counts[3];
    MeshRasterizer::ComputeGridParameters(box, 8, cs, origin, counts, 5);
    EXPECT_FLOAT_EQ(cs, 0.5f);
    EXPECT_EQ(origin, Vector3f(-1.5f, -0.5f, 0.5f));
    EXPECT_EQ((std::vector<int>{counts[0], counts[1], counts[2]}), (std::vector<int>{19, 15, 13}));
    MeshRasterizer::ComputeGridParameters(box, 8, cs, origin, counts, 0);
    EXPECT_EQ(origin, Vector3f(1, 2, 3));
    EXPECT_EQ((std::vector<int>{counts[0], counts[1], counts[2]}), (std::vector<int>{9, 5, 3}));
}

TEST(MeshRasterizer, HitPairing)
{
    struct Case {
        const char* name;
        std::vector<float> xs, facing;
        std::vector<float> nested; // span ends (entry x, exit x, ...)
        std::vector<float> flat;
    };
    const std::vector<Case> cases = {
        {"one span", {1, 4}, {-1, 1}, {1, 4}, {1, 4}},
        {"edge shared by two entering faces counts once", {1, 1, 4}, {-1, -1, 1}, {1, 4}, {1, 4}},
        {"nested shells give one span", {1, 2, 3, 4}, {-1, -1, 1, 1}, {1, 4}, {1, 4}},
        {"two separate spans", {1, 2, 3, 4}, {-1, 1, -1, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"grazing hit changes nothing", {1, 2, 4}, {-1, 1e-7f, 1}, {1, 4}, {1, 4}},
        {"starts inside two shells: second pass from depth 2", {2, 5}, {1, 1}, {2, 5}, {}},
        {"an extra exit: the nested form reruns from depth 1, the flat form extends", {1, 3, 6}, {-1, 1, 1}, {1, 6}, {1, 6}},
        {"a single hit gives nothing", {1}, {-1}, {}, {}},
        {"unclosed entry reaches the last hit", {1, 2, 3}, {-1, -1, 1}, {1, 3}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RayHitEntry> hits, pairs;
        for (float x : c.xs)
            hits.push_back(Hit(x));
        auto xs = [&pairs] {
            std::vector<float> out;
            for (const RayHitEntry& h : pairs)
                out.push_back(h.x);
            return out;
        };
        AssertCapture quiet;
        BuildHitPairSeqNested(hits, c.facing, pairs, 0);
        EXPECT_EQ(xs(), c.nested);
        BuildHitPairSeq(hits, c.facing, pairs);
        EXPECT_EQ(xs(), c.flat);
    }
}

TEST(MeshRasterizer, SolidFillOfABox)
{
    // A box from 2.2 to 6.7 on every axis in a 10-cell grid at the origin:
    // rows through it are inside from the entry's cell (2) to the exit's (6),
    // rows with y = z cross the faces' diagonals; both fill paths agree.
    for (bool rowJob : {false, true}) {
        SCOPED_TRACE(rowJob ? "row job" : "serial");
        GSurface surface;
        AddBox(surface.Mesh(), Vector3f(2.2f, 2.2f, 2.2f), Vector3f(6.7f, 6.7f, 6.7f));
        Rasterized r;
        SizeGrid(r.grid, Vector3f(0, 0, 0), 10);
        MeshRasterizer rasterizer(&surface, nullptr, false);
        MeshRasterizer::RasterizeOptions o;
        o.nBandWidth = 0;
        if (rowJob)
            rasterizer.RasterizeVolume_TriangleBoxes(r.grid, o); // band 0: distances only very near
        else
            rasterizer.RasterizeVolume_RayCast(r.grid, o);
        int wrong = 0;
        for (int z = 0; z < 10; ++z)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) {
                    const bool inRow = y >= 2 && y <= 6 && z >= 2 && z <= 6;
                    const bool inside = inRow && x >= 2 && x <= 6;
                    const float v = r.at(x, y, z);
                    if (rowJob ? (inside != (v < 0)) : (v != (inside ? -1.0f : 1.0f)))
                        ++wrong;
                }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MeshRasterizer, DistanceBandIsSignedAndLeavesTheRestMarked)
{
    GSurface surface;
    AddBox(surface.Mesh(), Vector3f(2, 2, 2), Vector3f(8, 8, 8));
    Rasterized r;
    SizeGrid(r.grid, Vector3f(0, 0, 0), 10);
    MeshRasterizer rasterizer(&surface, nullptr, false);
    CountingMonitor monitor;
    rasterizer.SetProgressMonitor(&monitor);
    MeshRasterizer::RasterizeOptions o;
    o.bComputeDistanceField = true;
    o.fInsideValue = -100;
    o.fOutsideValue = 100;
    o.nBandWidth = 1;
    rasterizer.RasterizeVolume_RayCast(r.grid, o);
    EXPECT_EQ(monitor.stages, 2);
    EXPECT_EQ(monitor.names, (std::vector<std::string>{"Generate voxel grid", "Generate distance field"}));

    // Cell centres at k + 0.5: the distance to the nearest face, negative
    // inside; cells far from the surface keep their marks.
    EXPECT_FLOAT_EQ(r.at(2, 5, 5), -0.5f);
    EXPECT_FLOAT_EQ(r.at(3, 5, 5), -1.5f);
    EXPECT_FLOAT_EQ(r.at(1, 5, 5), 0.5f);
    EXPECT_EQ(r.at(0, 5, 5), 100);
    EXPECT_EQ(r.at(5, 5, 5), -100);
    EXPECT_EQ(r.at(0, 0, 0), 100);

    // The triangle-box form agrees near the surface.
    Rasterized t;
    SizeGrid(t.grid, Vector3f(0, 0, 0), 10);
    rasterizer.RasterizeVolume_TriangleBoxes(t.grid, o);
    EXPECT_FLOAT_EQ(t.at(2, 5, 5), -0.5f);
    EXPECT_FLOAT_EQ(t.at(1, 5, 5), 0.5f);
    EXPECT_EQ(t.at(5, 5, 5), -100);
}

TEST(MeshRasterizer, NestedShellsAndProgress)
{
    // A box inside a box, both outward: one solid, no hole.
    GSurface surface;
    AddBox(surface.Mesh(), Vector3f(1.5f, 1.5f, 1.5f), Vector3f(8.5f, 8.5f, 8.5f));
    AddBox(surface.Mesh(), Vector3f(3.5f, 3.5f, 3.5f), Vector3f(6.5f, 6.5f, 6.5f));
    Rasterized r;
    SizeGrid(r.grid, Vector3f(0, 0, 0), 10);
    MeshRasterizer rasterizer(&surface, nullptr, false);
    CountingMonitor monitor;
    rasterizer.SetProgressMonitor(&monitor);
    MeshRasterizer::RasterizeOptions o;
    rasterizer.RasterizeVolume_RayCast(r.grid, o);
    EXPECT_EQ(monitor.stages, 1);
    EXPECT_GT(monitor.progressCalls, 0);
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(r.at(x, 5, 5), -1.0f) << x;
    EXPECT_EQ(r.at(0, 5, 5), 1.0f);

    // A cancelled job reports false through the progress callback.
    monitor.cancel = true;
    EXPECT_FALSE(rasterizer.ReportJobProgress(1, 2));
    MeshRasterizer quiet(&surface, nullptr, false);
    EXPECT_TRUE(quiet.ReportJobProgress(1, 2));
}

TEST(MeshRasterizer, PartialBoundsClipSpansToTheGrid)
{
    GSurface surface;
    AddBox(surface.Mesh(), Vector3f(0.2f, 0.2f, 0.2f), Vector3f(20.5f, 4.8f, 4.8f));
    const Box3f part{{5, 0, 0}, {10, 5, 5}};
    MeshRasterizer rasterizer(&surface, &part, true);
    EXPECT_LE(rasterizer.m_surfaceBounds.Min[0], 0.2f);
    Rasterized r;
    SizeGrid(r.grid, Vector3f(5, 0, 0), 5);
    MeshRasterizer::RasterizeOptions o;
    rasterizer.RasterizeVolume_RayCast(r.grid, o);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(r.at(x, 2, 2), -1.0f) << x;

    AssertCapture asserts;
    MeshRasterizer missing(&surface, nullptr, true);
    EXPECT_TRUE(asserts.contains("pBounds"));
}

TEST(MeshRasterizer, SerialBandFormsAndRobustSignsAgreeWithTheJob)
{
    GSurface surface;
    AddBox(surface.Mesh(), Vector3f(2.2f, 2.3f, 2.4f), Vector3f(7.7f, 7.6f, 7.4f));
    MeshRasterizer rasterizer(&surface, nullptr, false);
    MeshRasterizer::RasterizeOptions o;
    o.bComputeDistanceField = true;
    o.fInsideValue = -100;
    o.fOutsideValue = 100;
    o.nBandWidth = 1;
    Rasterized job;
    SizeGrid(job.grid, Vector3f(0, 0, 0), 10);
    rasterizer.RasterizeVolume_RayCast(job.grid, o);

    // The same band around every cell visits more cells, but agrees on
    // every cell the job computed.
    Rasterized all;
    SizeGrid(all.grid, Vector3f(0, 0, 0), 10);
    o.bComputeDistanceField = false;
    rasterizer.RasterizeVolume_RayCast(all.grid, o);
    rasterizer.ComputeThinBand_AllCells(all.grid, o);
    o.bRobustInsideTest = true;
    o.bComputeDistanceField = true;
    Rasterized robust;
    SizeGrid(robust.grid, Vector3f(0, 0, 0), 10);
    rasterizer.RasterizeVolume_RayCast(robust.grid, o);
    for (std::size_t i = 0; i < job.grid.m_vValues.size(); ++i) {
        const float v = job.grid.m_vValues[i];
        if (std::abs(v) == 100)
            continue;
        EXPECT_FLOAT_EQ(all.grid.m_vValues[i], v) << i;
        EXPECT_FLOAT_EQ(robust.grid.m_vValues[i], v) << i;
    }
}
