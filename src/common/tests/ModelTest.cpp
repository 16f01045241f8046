#include "MeshFixtures.h"

#include "common/objects/Model.h"
#include "common/objects/ModelInfo.h"
#include "common/objects/NodeStateList.h"

#include <gtest/gtest.h>

#include <cmath>

// The scene document is defined by a library above this one; a stand-in
// type is enough to show that the model only shares the pointer.
class CvexlDocument {
public:
    int marker = 0;
};

using namespace Morvik::Objects;
using namespace MeshFixtures;
using Norvel::Esmira::Common::LMUUID;

namespace {

std::shared_ptr<Node> triangleNode(std::uint16_t level, const LMUUID& id = LMUUID())
{
    auto node = std::make_shared<Node>(id, UIntIndexType, level);
    addPositions(node->mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    addIndices(node->mesh, {0, 1, 2});
    node->mesh.pushBackTextureCoord(Vector2<float>(0.25f, 0.1f));
    node->mesh.resizeTextureCoords(3);
    return node;
}

} // namespace

TEST(Model, DefaultModelIsEmptyWithMillimetreUnits)
{
    const Model model;
    EXPECT_TRUE(model.worldMatrix.IsIdentity());
    EXPECT_EQ(model.units, 19u);
    EXPECT_TRUE(model.nodes.empty());
    EXPECT_EQ(model.metadata, nullptr);
    EXPECT_EQ(model.camerasDocument, nullptr);
    EXPECT_EQ(model.source, 0u);
    EXPECT_TRUE(model.filePath.empty() && model.geographicCS.empty());
    EXPECT_TRUE(model.version.IsCurrentVersion());
    EXPECT_TRUE(model.modelExtents.isEmpty());
    EXPECT_EQ(model.faceCount(), 0u);
    EXPECT_EQ(model.vertexCount(), 0u);
    EXPECT_EQ(model.computeApproxUnitlessArea(), 0.0f);
}

TEST(Model, CountsOnlyFullResolutionNodes)
{
    Model model;
    model.nodes.push_back(triangleNode(14));
    EXPECT_EQ(model.faceCount(), 0u);
    EXPECT_EQ(model.vertexCount(), 0u);
    auto full = triangleNode(15);
    full->mesh.pushBackIndex(std::uint32_t(0)); // 4 indices: still one face
    model.nodes.push_back(full);
    model.nodes.push_back(std::make_shared<Group>()); // not a node: skipped
    model.nodes.push_back(nullptr);
    EXPECT_EQ(model.faceCount(), 1u);
    EXPECT_EQ(model.vertexCount(), 3u);
}

TEST(Model, AreaTakesTheCoarsestNodeOfEachId)
{
    Model model;
    const LMUUID shared;
    auto fine = triangleNode(15, shared);
    auto coarse = std::make_shared<Node>(shared, UIntIndexType, 3);
    addPositions(coarse->mesh, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}); // area 2
    addIndices(coarse->mesh, {0, 1, 2});
    model.nodes = {fine, coarse};
    EXPECT_FLOAT_EQ(model.computeApproxUnitlessArea(), 2.0f);
    model.nodes.push_back(triangleNode(15)); // another id adds 0.5
    EXPECT_FLOAT_EQ(model.computeApproxUnitlessArea(), 2.5f);
}

TEST(Model, CopiesShareNodesMetadataDocumentAndBorderButNotMaterials)
{
    auto original = std::make_shared<Model>();
    original->nodes.push_back(triangleNode(15));
    original->metadata = std::make_shared<Metadata>();
    original->camerasDocument = std::make_shared<CvexlDocument>();
    RawMaterial material;
    material.materialName(L"first");
    original->materials.push_back(material);
    original->filePath = L"/models/a.vxm";

    const auto checkSharing = [&](Model& copy, float expectedVAfterFlip) {
        EXPECT_EQ(copy.nodes[0], original->nodes[0]);
        EXPECT_EQ(copy.metadata, original->metadata);
        EXPECT_EQ(copy.camerasDocument, original->camerasDocument);
        EXPECT_EQ(copy.filePath, L"/models/a.vxm");

        copy.materials[0].materialName(L"changed");
        EXPECT_EQ(std::wstring(original->materials[0].materialName()), L"first");

        const LMUUID a, b;
        copy.borderInfo.NewGlobalVertex({VxmNodeVertex(a, 0), VxmNodeVertex(b, 0)});
        EXPECT_TRUE(original->borderInfo.HasDependency(a, 0));

        // Flipping through the copy changes the shared node.
        copy.flipUVs();
        const auto node = std::static_pointer_cast<Node>(original->nodes[0]);
        EXPECT_NEAR(node->mesh.textureCoordAt(0).y, expectedVAfterFlip, 1e-6f);
    };
    Model constructed(*original);
    checkSharing(constructed, 0.9f);
    Model assigned;
    assigned = *original;
    checkSharing(assigned, 0.1f);

    Model& self = *original;
    self = *original;
    EXPECT_EQ(original->materials.size(), 1u);
}

TEST(Model, GeographicCsScalesByAThousandEachTime)
{
    Model model;
    model.setGeographicCS(L"UTM84-32N", Vector3<double>(1, 2, 3));
    model.setGeographicCS(L"UTM84-32N", Vector3<double>(1, 2, 3));
    EXPECT_EQ(model.units, 1u);
    EXPECT_FLOAT_EQ(model.worldMatrix.m0, 1.0e6f);
    EXPECT_FLOAT_EQ(model.worldMatrix.m10, 1.0e6f);
    EXPECT_FLOAT_EQ(model.worldMatrix.m15, 1.0f);
    EXPECT_EQ(model.geographicCS, L"UTM84-32N");
    EXPECT_DOUBLE_EQ(model.originInGeographicCS.z, 3.0);
}

TEST(Node, KeepsUnitNormalsAndRecomputesOthers)
{
    struct Case {
        float firstNormalLength;
        std::size_t normalCount;
        bool recomputed;
    };
    for (const Case& c : {Case{1.0005f, 3, false}, Case{1.002f, 3, true}, Case{1.0f, 2, true}}) {
        auto node = triangleNode(15);
        node->mesh.resizeNormals(c.normalCount);
        node->mesh.normalAt(0) = Vector3<float>(c.firstNormalLength, 0, 0);
        node->CalculateVertexNormals();
        const bool nowPlusZ = std::fabs(node->mesh.normalAt(0).z - 1.0f) < 1e-6f;
        EXPECT_EQ(nowPlusZ, c.recomputed) << c.firstNormalLength << " " << c.normalCount;
        EXPECT_EQ(node->mesh.normalsSize(), 3u);
    }
}

TEST(Node, ConstructorsAndBoundingBox)
{
    const LMUUID id;
    Node withId(id, UShortIndexType, 7);
    EXPECT_EQ(withId.id, id);
    EXPECT_EQ(withId.lodLevel, 7u);
    EXPECT_EQ(withId.mesh.indexType(), UShortIndexType);
    EXPECT_FALSE(withId.isLast);
    EXPECT_TRUE(withId.boundingBox.isEmpty());
    Node fresh(UIntIndexType, 15);
    EXPECT_NE(fresh.id, id);
    EXPECT_EQ(fresh.cellAddress.size(), 0u);
    addPositions(fresh.mesh, {{-1, 2, 3}, {4, 5, 6}});
    fresh.CalculateBoundingBox();
    EXPECT_DOUBLE_EQ(fresh.boundingBox.minX(), -1.0);
    EXPECT_DOUBLE_EQ(fresh.boundingBox.maxZ(), 6.0);
}

TEST(ModelInfo, EqualityComparesEveryField)
{
    ModelInfo a;
    ModelInfo b;
    EXPECT_TRUE(a == b);
    b.extents.includePoint(Vector3<double>(1, 1, 1));
    EXPECT_FALSE(a == b);
    NodeStateList states;
    states.resize(1);
    EXPECT_EQ(states[0].address.id, LMUUID::nil_uuid());
}
