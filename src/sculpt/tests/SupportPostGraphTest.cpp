#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libmeshtools/AnalysisTools/SupportPostGraphElement.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/SemanticDB.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using gsk::SupportPostGraph;
using gsk::Vector3f;
using Handle = SupportPostGraph::NodeHandle;

// Two tips joining one trunk that ends on the ground, a brace between the
// tips' chains, and a secondary link from the higher tip's stub.
//
//   tipHigh (z 10)    tipLow (z 8)
//        \            /
//         joint (z 5) ---- brace to stub
//           |
//         ground (z 0)
struct Forest {
    SupportPostGraph g;
    Handle tipHigh, tipLow, joint, ground, stub;

    Forest()
    {
        tipHigh = g.AppendNode(Vector3f(0, 0, 10), 0.5f);
        tipLow = g.AppendNode(Vector3f(4, 0, 8), 0.5f);
        joint = g.AppendNode(Vector3f(2, 0, 5), 0.8f);
        ground = g.AppendNode(Vector3f(2, 0, 0), 1.0f);
        stub = g.AppendNode(Vector3f(0, 0, 6), 0.3f);
        tipHigh->bIsTip = tipLow->bIsTip = true;
        ground->bIsGroundTerminator = true;
        for (auto [a, b] : {std::pair{tipHigh, joint}, {tipLow, joint}, {joint, ground}}) {
            g.AddEdgeRecord(a, b, false);
            g.Link(a, b);
        }
        g.AddEdgeRecord(tipHigh, stub, false)->nType = 1;
        g.LinkExtra(tipHigh, stub);
        g.vEdges.back().nMeshID = 42;
        g.InsertAttach(joint);
    }
};

std::vector<std::int32_t> IDs(const std::vector<Handle>& v)
{
    std::vector<std::int32_t> ids;
    for (const Handle& h : v)
        ids.push_back(h->nID);
    return ids;
}

TEST(SupportPostGraphTest, NodesTakeIDsAndHeightsFromTheFrame)
{
    SupportPostGraph g;
    EXPECT_TRUE(g.bIsEmpty);
    Handle a = g.AppendNode(Vector3f(0, 0, 0), 1);
    Handle b = g.AppendNode(Vector3f(1, 1, 0), 1);
    EXPECT_EQ(a->nID, 0);
    EXPECT_EQ(b->nID, 1);
    EXPECT_EQ(a->fY, 0.0f);
    g.SetPosition(a, Vector3f(0, 0, 2));
    EXPECT_EQ(a->fY, 2.0f);
    g.AddEdgeRecord(a, b, true);
    EXPECT_TRUE(g.bIsEmpty);
    g.Link(a, b);
    EXPECT_EQ(b->nWeight, 1);

    AssertCapture capture;
    g.Link(b, a); // upward
    EXPECT_TRUE(capture.contains("to->fY <= from->fY"));
}

TEST(SupportPostGraphTest, ChainsAreEvenlySpacedAndExtraChainsHalveTheWeight)
{
    struct Case {
        float fStep;
        std::size_t nNewNodes;
    };
    for (const Case& c : {Case{4, 2}, Case{20, 0}}) {
        SupportPostGraph g;
        Handle top = g.AppendNode(Vector3f(0, 0, 10), 1), bottom = g.AppendNode(Vector3f(0, 0, 0), 1);
        std::vector<Handle> vChain;
        g.AddChain(top, bottom, 0.5f, c.fStep, &vChain);
        EXPECT_EQ(g.lNodes.size(), 2 + c.nNewNodes);
        EXPECT_EQ(g.vEdges.size(), c.nNewNodes + 1);
        EXPECT_EQ(vChain.size(), c.nNewNodes + 2);
        EXPECT_EQ(g.FindChainEnd(vChain[1]), c.nNewNodes ? bottom : vChain[1]);
    }
    for (const auto& [nWeight, nHalf] : std::vector<std::pair<int, int>>{{5, 2}, {-3, -1}}) {
        SupportPostGraph g;
        Handle from = g.AppendNode(Vector3f(0, 0, 10), 1), below = g.AppendNode(Vector3f(0, 0, 9), 1);
        Handle to = g.AppendNode(Vector3f(3, 0, 0), 1);
        g.Link(from, below);
        from->nWeight = nWeight;
        below->nWeight = nWeight;
        EXPECT_EQ(g.AddExtraChain(from, to, 0.5f, 100, nullptr), nHalf);
        EXPECT_EQ(below->nWeight, nWeight - nHalf);
        EXPECT_EQ(from->vExtraNext.front(), to);
        EXPECT_EQ(g.vExtraLinkNodes.size(), 1u);
    }
}

TEST(SupportPostGraphTest, RemovingEdgesAndDisconnectingChains)
{
    Forest f;
    f.g.AddEdgeRecord(f.tipLow, f.joint, false); // the pair twice
    const std::size_t nEdges = f.g.vEdges.size();
    EXPECT_TRUE(f.g.RemoveEdge(f.tipLow, f.joint, false));
    EXPECT_EQ(f.g.vEdges.size(), nEdges - 1);
    EXPECT_NE(f.g.FindEdge(f.tipLow, f.joint), f.g.vEdges.end());
    EXPECT_FALSE(f.g.RemoveEdge(f.ground, f.tipLow, true));

    // Cutting the high tip from the ground detaches the joint between.
    std::vector<Handle> vDetached;
    f.g.Disconnect(f.tipHigh, f.ground, &vDetached);
    EXPECT_EQ(IDs(vDetached), std::vector<std::int32_t>({f.joint->nID}));
    EXPECT_EQ(f.tipHigh->hNext, f.g.invalid_node());
    EXPECT_TRUE(f.ground->vParents.empty());
    EXPECT_TRUE(f.joint->vParents.empty());

    // A node not on the chain is refused and nothing is cut.
    Forest h;
    AssertCapture capture;
    h.g.Disconnect(h.tipHigh, h.stub, nullptr);
    EXPECT_TRUE(capture.contains("b2"));
    EXPECT_EQ(h.tipHigh->hNext, h.joint);
}

TEST(SupportPostGraphTest, PathsStartAtTheLowestTipAndBracesStandAlone)
{
    Forest f;
    std::vector<SupportPostGraph::Path> vPaths;
    f.g.ExtractPaths(vPaths, false);
    ASSERT_EQ(vPaths.size(), 4u);
    EXPECT_EQ(IDs(vPaths[0].vPath), std::vector<std::int32_t>({f.tipLow->nID, f.joint->nID, f.ground->nID}));
    EXPECT_EQ(IDs(vPaths[1].vPath), std::vector<std::int32_t>({f.tipHigh->nID, f.joint->nID}));
    EXPECT_EQ(IDs(vPaths[2].vPath), std::vector<std::int32_t>({f.tipHigh->nID}));
    EXPECT_EQ(IDs(vPaths[3].vPath), std::vector<std::int32_t>({f.tipHigh->nID, f.stub->nID}));
    EXPECT_EQ(vPaths[3].vEdges.front()->nType, 1);

    std::vector<SupportPostGraph::Path> vSplit;
    f.g.ExtractPaths(vSplit, true);
    EXPECT_EQ(IDs(vSplit[0].vPath), std::vector<std::int32_t>({f.tipLow->nID, f.joint->nID}));
}

TEST(SupportPostGraphTest, TreeIDsFollowParentsFromEachTerminator)
{
    Forest f;
    f.g.AssignTreeIDs();
    EXPECT_EQ(f.tipHigh->nTreeID, 1);
    EXPECT_EQ(f.joint->nTreeID, 1);
    EXPECT_EQ(f.stub->nTreeID, 0); // reached only by a secondary link
    EXPECT_TRUE(f.g.IsDownstream(f.tipHigh, f.stub));
    EXPECT_FALSE(f.g.IsDownstream(f.ground, f.tipLow));
}

// ---- storage ------------------------------------------------------------------

std::vector<std::uint8_t> Bytes(const SupportPostGraph& g)
{
    gsk::BinarySerializer s;
    g.Store(s);
    return s.Buffer();
}

TEST(SupportPostGraphTest, StoreAndRestoreKeepEverythingEdgesIncluded)
{
    Forest f;
    f.g.frame.Origin = Vector3f(1, 2, 3);
    f.tipLow->nTreeID = 7;
    gsk::BinarySerializer s(Bytes(f.g));
    SupportPostGraph back;
    ASSERT_TRUE(back.Restore(s));
    EXPECT_EQ(s.BytesRemaining(), 0u);
    // Stored again, the restored graph gives the same bytes: order, IDs,
    // links, attach set and edge records all came back.
    EXPECT_EQ(Bytes(back), Bytes(f.g));
    ASSERT_EQ(back.vEdges.size(), 4u);
    EXPECT_EQ(back.vEdges.back().nType, 1);   // a brace stays a brace
    EXPECT_EQ(back.vEdges.back().nMeshID, 42); // its mesh piece stays its own
    EXPECT_EQ(back.vEdges.front().nMeshID, -1);
    EXPECT_EQ(back.frame.Origin, Vector3f(1, 2, 3));
}

TEST(SupportPostGraphTest, EmptyGraphRoundTripsAndUnknownHeadersAreRefused)
{
    SupportPostGraph empty;
    empty.nNextID = 9;
    gsk::BinarySerializer s(Bytes(empty));
    SupportPostGraph back;
    EXPECT_TRUE(back.Restore(s));
    EXPECT_EQ(back.nNextID, 9);
    EXPECT_TRUE(back.lNodes.empty());

    for (const char* sHeader : {"SupportPostGraph 1.2", "SupportPostGraph 1.1x", ""}) {
        gsk::BinarySerializer bad;
        bad.WriteString(sHeader);
        SupportPostGraph g;
        EXPECT_FALSE(g.Restore(bad)) << sHeader;
        EXPECT_EQ(g.nNextID, 0);
    }
}

TEST(SupportPostGraphTest, DamagedBlocksAreRefusedWholeAndLeaveTheGraphAlone)
{
    Forest f;
    const std::vector<std::uint8_t> vGood = Bytes(f.g);
    std::vector<std::vector<std::uint8_t>> vDamaged;
    for (std::size_t n = 0; n < vGood.size(); ++n)
        vDamaged.emplace_back(vGood.begin(), vGood.begin() + std::ptrdiff_t(n));
    // A node count far beyond the bytes present.
    std::vector<std::uint8_t> vHuge = vGood;
    const std::size_t nCountAt = 4 + 21 + 96 + 1 + 4;
    vHuge[nCountAt + 3] = 0x7F;
    vDamaged.push_back(vHuge);
    for (const auto& vBytes : vDamaged) {
        SupportPostGraph g;
        g.AppendNode(Vector3f(0, 0, 0), 1);
        gsk::BinarySerializer damaged(vBytes);
        EXPECT_FALSE(g.Restore(damaged)) << vBytes.size();
        EXPECT_EQ(g.lNodes.size(), 1u);
        EXPECT_TRUE(g.vEdges.empty());
        EXPECT_EQ(g.nNextID, 1);
    }
}

TEST(SupportPostGraphTest, SceneArchiveKeepsTheSupportsOfAMeshObject)
{
    auto pScene = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());
    auto pSurface = boost::make_shared<gsk::GSurface>();
    meshfix::Tetrahedron(pSurface->Mesh());
    auto pMesh = boost::make_shared<px::MeshSO>();
    pMesh->SetSurface(pSurface, false, false);
    pScene->AddSceneObject(pMesh, false);
    auto pElement = boost::make_shared<px::SupportPostGraphElement>();
    Forest f;
    pElement->m_pGraph = boost::shared_ptr<SupportPostGraph>(new SupportPostGraph());
    gsk::BinarySerializer copy(Bytes(f.g));
    pElement->m_pGraph->Restore(copy);
    pScene->GetSemanticDB()->AddElement(pMesh, pElement, "SUPPORT_GRAPH_SEMANTICDB_TAG");

    auto pArchive = boost::make_shared<px::SceneArchive>();
    pScene->Store(pArchive);
    auto pRestored = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());
    ASSERT_TRUE(pRestored->Restore(pArchive, false));
    auto pMeshBack = boost::dynamic_pointer_cast<px::MeshSO>(pRestored->FindSceneObjectByID(pMesh->GetID()));
    ASSERT_NE(pMeshBack, nullptr);
    auto pBack = boost::dynamic_pointer_cast<px::SupportPostGraphElement>(
        pRestored->GetSemanticDB()->FindElement(pMeshBack, "SUPPORT_GRAPH_SEMANTICDB_TAG"));
    ASSERT_NE(pBack, nullptr);
    ASSERT_NE(pBack->m_pGraph, nullptr);
    EXPECT_EQ(Bytes(*pBack->m_pGraph), Bytes(f.g));
    EXPECT_EQ(pBack->m_pTargetObject, pMeshBack);

    // The graph follows its object's transforms.
    gsk::MeshFileTransform shift;
    shift.vTranslation = {0, 0, 1};
    auto pTransform = boost::make_shared<gsk::MeshTransform>();
    pTransform->SetTransform(shift);
    pMeshBack->ApplyTransform(pTransform);
    EXPECT_EQ(pBack->m_pGraph->lNodes.front().vPosition, Vector3f(0, 0, 11));
}

} // namespace
