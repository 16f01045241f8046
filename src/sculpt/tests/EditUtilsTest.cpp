#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/EditTools/EditUtils.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

TEST(EditUtilsTest, DuplicatesInTheSameCyclicOrderGoInOneUndoStep)
{
    auto pContext = boost::make_shared<px::MeshToolsContext>();
    pContext->Initialize();
    auto* pMesh = new gsk::VFTriangleMesh();
    meshfix::addVertices(*pMesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    pMesh->AppendTriangle(0, 1, 2);
    pMesh->AppendTriangle(1, 2, 0); // the same, rotated
    pMesh->AppendTriangle(2, 1, 0); // reversed: stays
    pMesh->AppendTriangle(2, 0, 1); // the same again
    auto pMeshSO = boost::make_shared<px::MeshSO>();
    pMeshSO->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), true, false);
    pContext->GetScene()->AddSceneObject(pMeshSO, false);
    px::ActionHistory& history = *pContext->GetActionHistory();
    history.PushInteractionGuard();
    const std::size_t nEntries = history.GetNodeCount();

    px::EditUtils::RemoveDuplicateTriangles(pMeshSO);
    const gsk::VFTriangleMesh& mesh = pMeshSO->GetSurface()->Mesh();
    EXPECT_TRUE(mesh.IsTriangle(0));
    EXPECT_FALSE(mesh.IsTriangle(1));
    EXPECT_TRUE(mesh.IsTriangle(2));
    EXPECT_FALSE(mesh.IsTriangle(3));
    EXPECT_EQ(history.GetNodeCount(), nEntries + 1);

    // Nothing left to remove: nothing recorded.
    px::EditUtils::RemoveDuplicateTriangles(pMeshSO);
    EXPECT_EQ(history.GetNodeCount(), nEntries + 1);
}

TEST(EditUtilsTest, DuplicatedTrianglesShareTheirNewVerticesAndShiftGroups)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 1); // vertices 0..3, triangles 0 and 1 sharing 0 and 3
    mesh.SetTriangleGroup(1, 4);
    gsk::IDMap vertexMap(mesh.GetMaxVertexID(), mesh.GetMaxVertexID() + 10, false);
    gsk::IDMap triangleMap(mesh.GetMaxTriangleID(), mesh.GetMaxTriangleID() + 10, false);
    const std::uint32_t nNext = mesh.GetNextGroupID();
    px::EditUtils::DuplicateTriangles(mesh, {0, 1}, vertexMap, &triangleMap);
    EXPECT_EQ(mesh.GetVertexCount(), 8u) << "each shared vertex once";
    const unsigned t0 = triangleMap.GetMapping(0), t1 = triangleMap.GetMapping(1);
    ASSERT_TRUE(mesh.IsTriangle(t0));
    ASSERT_TRUE(mesh.IsTriangle(t1));
    EXPECT_EQ(mesh.GetTriangleGroup(t0), 0 + nNext + 1);
    EXPECT_EQ(mesh.GetTriangleGroup(t1), 4 + nNext + 1);
    unsigned a[3];
    mesh.GetTriangle(t0, a);
    EXPECT_EQ(a[0], vertexMap.GetMapping(0));
    EXPECT_GT(mesh.GetNextGroupID(), mesh.GetTriangleGroup(t1));
}

} // namespace
