// The selection's reset and change signal, the saved selection and the
// erosion of thin parts.
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

using gsk::SurfaceAreaSelection;
using gsk::VFTriangleMesh;

namespace {

struct SignalLog {
    std::vector<bool> resets;
    boost::signals2::scoped_connection connection;
    explicit SignalLog(SurfaceAreaSelection& s)
        : connection(s.m_SelectionChanged.connect([this](SurfaceAreaSelection*, bool b) { resets.push_back(b); }))
    {
    }
};

} // namespace

TEST(SurfaceAreaSelectionCore, ANewSelectionIsEmptyAndSignalsResetsAndChanges)
{
    SurfaceAreaSelection empty;
    EXPECT_FALSE(empty.HasSelection());
    EXPECT_FALSE(empty.HasSelectionOrCurve());
    EXPECT_FALSE(empty.ErodeThinTriangles());

    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    SurfaceAreaSelection s;
    SignalLog log(s);
    s.Initialize(&m, nullptr, nullptr);
    s.SetSelection({3, 4}, true);
    EXPECT_EQ(log.resets, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.Selected(), (SurfaceAreaSelection::TriangleSet{3, 4}));
    EXPECT_GE(s.GetSelectedBounds().Max[0], 3.0f);
}

TEST(SurfaceAreaSelectionCore, ErodeThinTrianglesRemovesWeakPartsButNotTheMeshBoundary)
{
    // Grid triangle 12 and 13 share the interior quad (row 1, column 2);
    // triangle 0 lies on the grid's boundary.
    const struct {
        const char* name;
        bool closed;
        SurfaceAreaSelection::TriangleSet selected;
        bool removed;
        SurfaceAreaSelection::TriangleSet left;
    } cases[] = {
        {"single interior triangle", false, {12}, true, {}},
        {"two adjacent interior triangles", false, {12, 13}, true, {}},
        {"boundary triangle", false, {0}, false, {0}},
        {"interior triangle beside a boundary one", false, {0, 13, 12}, true, {0}},
        {"whole closed mesh", true, {0, 1, 2, 3}, false, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        if (c.closed)
            meshfix::Tetrahedron(m);
        else
            meshfix::Grid(m, 4);
        SurfaceAreaSelection s;
        s.Initialize(&m, nullptr, nullptr);
        s.SetSelection(c.selected, false);
        s.ResetChangedBounds();
        SignalLog log(s);
        EXPECT_EQ(s.ErodeThinTriangles(), c.removed);
        EXPECT_EQ(s.Selected(), c.left);
        EXPECT_TRUE(log.resets.empty()); // erosion does not signal
        gsk::BitSet bits;
        s.GetSelectionBits(bits);
        for (unsigned t : m.Triangles())
            EXPECT_EQ(bits.Test(t), c.left.count(t) != 0) << t;
        // The changed region covers exactly the removed triangles.
        EXPECT_EQ(s.GetChangedBounds().Min[0] <= s.GetChangedBounds().Max[0], c.removed);
    }
}

TEST(SurfaceAreaSelectionCore, RestoringTheSavedSelectionWidensToPolygonsAndForgetsIt)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    gsk::MeshPolygons polygons;
    const int polygon = polygons.NewPolygon(2);
    polygons.AddTriangle(polygon, 12);
    polygons.AddTriangle(polygon, 13);
    SurfaceAreaSelection s;
    s.Initialize(&m, &polygons, nullptr);
    s.SetSelection({12, 20}, false);
    s.SaveSelection();
    s.SetSelection({}, false);
    s.RestoreSavedSelection();
    EXPECT_EQ(s.Selected(), (SurfaceAreaSelection::TriangleSet{12, 13, 20}));
    s.RestoreSavedSelection();
    EXPECT_TRUE(s.Selected().empty());

    s.SetSelection({5}, false);
    s.SaveSelection();
    s.DiscardSavedSelection();
    s.RestoreSavedSelection();
    EXPECT_TRUE(s.Selected().empty());
}
