// Support solid steps: the filter that shows only support faces, the post
// filter built on it, and the clearance pass that keeps support material a
// set distance from the model.
#include "sculpt/libmeshtools/AnalysisTools/SupportSolidSteps.h"

#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using V3 = Wm4::Vector3<float>;
using NodeHandle = gsk::SupportPostGraph::NodeHandle;

std::uint32_t AppendBox(gsk::VFTriangleMesh& mesh, const V3& vCenter, const V3& vHalf)
{
    gsk::BlockGenerator block;
    block.m_fHalfExtent1 = vHalf.X();
    block.m_fHalfExtent2 = vHalf.Y();
    block.m_fHalfExtent3 = vHalf.Z();
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = 4;
    block.m_vCenter = vCenter;
    block.m_vAxis1 = V3(1, 0, 0);
    block.m_vAxis2 = V3(0, 1, 0);
    block.m_vAxis3 = V3(0, 0, 1);
    block.Generate(mesh);
    return block.m_nGroupID;
}

// A model box on the ground and, beside it, a slab of support faces listed
// under tag 7.
struct ModelWithSupport {
    ModelWithSupport()
    {
        auto* pMesh = new gsk::VFTriangleMesh();
        nModelGroup = AppendBox(*pMesh, V3(0, 5, 0), V3(5, 5, 5));
        nSupportGroup = AppendBox(*pMesh, V3(20, 5, 0), V3(1, 5, 1));
        pSurface = boost::make_shared<gsk::GSurface>(pMesh, nullptr, true);
        pSurface->FaceGroupTags().AddTag(nSupportGroup, 7);
    }
    boost::shared_ptr<gsk::GSurface> pSurface;
    std::uint32_t nModelGroup = 0, nSupportGroup = 0;
};

} // namespace

TEST(SupportSolidStepsTest, InverseFilterShowsOnlyMarkedGroups)
{
    ModelWithSupport fixture;
    const gsk::VFTriangleMesh& mesh = fixture.pSurface->Mesh();
    // A listed ID beyond the bit count is ignored.
    const px::InverseOctreeFaceGroupFilter filter(&mesh, mesh.GetNextGroupID(), {fixture.nSupportGroup, 999});
    for (unsigned t : mesh.Triangles())
        EXPECT_EQ(filter.AcceptTriangle(t), mesh.GetTriangleGroup(t) == fixture.nSupportGroup) << t;

    // Under the filter the model is invisible to nearest-point queries.
    fixture.pSurface->Octree().EnsureBuilt();
    fixture.pSurface->Octree().SetTriangleFilter(&filter);
    EXPECT_FALSE(px::IsNearSurface(V3(0, 11, 0), 2.0f, fixture.pSurface));
    EXPECT_TRUE(px::IsNearSurface(V3(20, 11, 0), 2.0f, fixture.pSurface));
    EXPECT_FALSE(px::IsNearSurface(V3(20, 11, 0), 1.0f, fixture.pSurface)); // strictly closer
    fixture.pSurface->Octree().SetTriangleFilter(nullptr);
    EXPECT_TRUE(px::IsNearSurface(V3(0, 11, 0), 2.0f, fixture.pSurface));
}

TEST(SupportSolidStepsTest, PostFilterKeepsPostsRunningAlongSupportFaces)
{
    ModelWithSupport fixture;
    gsk::SupportPostGraph graph;
    auto node = [&](const V3& p, float r, bool bTip = false) {
        NodeHandle h = graph.AppendNode(p, r);
        h->bIsTip = bTip;
        return h;
    };
    std::vector<std::vector<NodeHandle>> vPolylines = {
        // Along the slab's side, 0.3 away: kept.
        {node(V3(21.3f, 9, 0), 1, true), node(V3(21.3f, 5, 0), 1), node(V3(21.3f, 1, 0), 1)},
        // Along the model's side: support faces only count, dropped.
        {node(V3(5.5f, 9, 0), 1), node(V3(5.5f, 1, 0), 1)},
        // A tip too far from the slab for half its radius: dropped.
        {node(V3(22.4f, 9, 0), 1, true), node(V3(21.5f, 5, 0), 1)},
        // A single node is kept unchecked.
        {node(V3(100, 100, 100), 1)},
    };
    const NodeHandle hFirst = vPolylines[0][0];
    const NodeHandle hSingle = vPolylines[3][0];
    px::KeepPostsOnSupportGeometry(vPolylines, fixture.pSurface, 7);
    ASSERT_EQ(vPolylines.size(), 2u);
    EXPECT_EQ(vPolylines[0][0], hFirst);
    EXPECT_EQ(vPolylines[1][0], hSingle);
    EXPECT_EQ(fixture.pSurface->Octree().GetTriangleFilter(), nullptr);

    // No support faces at all: every polyline of two nodes goes.
    std::vector<std::vector<NodeHandle>> vOther = {{node(V3(21.5f, 9, 0), 1), node(V3(21.5f, 5, 0), 1)}};
    px::KeepPostsOnSupportGeometry(vOther, fixture.pSurface, 8);
    EXPECT_TRUE(vOther.empty());
}

TEST(SupportSolidStepsTest, ClearancePassPushesSupportOutToTheClearance)
{
    ModelWithSupport fixture; // the model box spans [-5, 5] x [0, 10] x [-5, 5]
    const float F = 0.25f;
    const struct {
        const char* name;
        V3 p;
        V3 expected;
    } cases[] = {
        {"inside, nearest the top", V3(0.5f, 8, 0.5f), V3(0.5f, 10 + F, 0.5f)},
        {"on the top face", V3(0.5f, 10, 0.5f), V3(0.5f, 10 + F, 0.5f)},
        {"too close above", V3(0.5f, 10 + F / 2, 0.5f), V3(0.5f, 10 + F, 0.5f)},
        {"far away", V3(0.5f, 15, 0.5f), V3(0.5f, 15, 0.5f)},
        {"inside near the floor, kept on the ground", V3(0.5f, 0.5f, 0.5f), V3(0.5f, 0, 0.5f)},
    };
    gsk::VFTriangleMesh support;
    for (const auto& c : cases)
        support.AppendVertex(c.p);
    // The model alone: the slab would count as model too.
    auto* pModelMesh = new gsk::VFTriangleMesh();
    AppendBox(*pModelMesh, V3(0, 5, 0), V3(5, 5, 5));
    gsk::GSurface model(pModelMesh, nullptr, true);
    px::PushSupportClearOfModel(support, model, F, 0.0f);
    unsigned v = 0;
    for (const auto& c : cases) {
        V3 p;
        support.GetVertex(v++, p);
        EXPECT_NEAR((p - c.expected).Length(), 0.0f, 1e-4f) << c.name;
    }
}
