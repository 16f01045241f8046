#include "platform/converter_algo/ModelPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ConverterAlgo::ModelPlacement;
using Morvik::Objects::Matrix4;
using Morvik::Objects::Vector3;
using V3 = Vector3<float>;

void expectNear(const Vector3<float>& actual, const Vector3<float>& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

float determinant(const Matrix4<float>& m)
{
    // Upper 3×3 block; element 4c + r is row r, column c.
    return m.m0 * (m.m5 * m.m10 - m.m9 * m.m6) - m.m4 * (m.m1 * m.m10 - m.m9 * m.m2) +
           m.m8 * (m.m1 * m.m6 - m.m5 * m.m2);
}

TEST(ModelPlacement, UpRotationTurnsTheUpVectorOntoZAndStaysARotation)
{
    const std::array<float, 3> ups[] = {
        {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 5}, {1, 2, 3}, {-0.3f, 0.0f, -2.0f},
    };
    for (const auto& up : ups) {
        SCOPED_TRACE(testing::Message() << up[0] << " " << up[1] << " " << up[2]);
        const Matrix4<float> rotation = ModelPlacement::upRotation(up);
        const float length = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
        expectNear(rotation.TransformVector(Vector3<float>(up[0] / length, up[1] / length, up[2] / length)),
                   Vector3<float>(0, 0, 1));
        EXPECT_NEAR(determinant(rotation), 1.0f, 1e-5f);
        expectNear(rotation.TransformPoint(Vector3<float>(0, 0, 0)), Vector3<float>(0, 0, 0));
    }
}

TEST(ModelPlacement, WorldMatrixScalesToMillimetresAfterTurning)
{
    ModelPlacement placement;
    placement.millimetresPerUnit = 25.4f;
    placement.upVector = {0, 1, 0};
    // A point one unit up (along +Y in the input) ends 25.4 mm above the origin.
    expectNear(placement.worldMatrix().TransformPoint(Vector3<float>(0, 1, 0)), Vector3<float>(0, 0, 25.4f), 1e-4f);
}

TEST(ModelPlacement, AppliesToTheModelHeader)
{
    Morvik::Objects::Model model;
    ModelPlacement placement;
    placement.unitType = Norvel::Esmira::Common::UNIT_FOOT;
    placement.millimetresPerUnit = 304.8f;
    placement.targetCS = L"UTM84-32N";
    placement.origin = {500000.0, 4649776.0, 10.0};
    placement.source = ConverterAlgo::SourcePly;
    placement.applyTo(model);
    EXPECT_EQ(model.units, 4u);
    EXPECT_EQ(model.source, 5u);
    EXPECT_EQ(model.geographicCS, L"UTM84-32N");
    EXPECT_EQ(model.originInGeographicCS.x, 500000.0);
    EXPECT_EQ(model.originInGeographicCS.y, 4649776.0);
    expectNear(model.worldMatrix.TransformPoint(Vector3<float>(1, 0, 0)), Vector3<float>(304.8f, 0, 0), 1e-3f);

    // Without a target system the model's own (none) is kept.
    Morvik::Objects::Model unplaced;
    ModelPlacement plain;
    plain.applyTo(unplaced);
    EXPECT_TRUE(unplaced.geographicCS.empty());
    EXPECT_EQ(unplaced.source, 0u);
}

TEST(ModelPlacement, APackagedModelKeepsItsScaleAndUnit)
{
    Morvik::Objects::Model model;
    model.units = 7;
    model.worldMatrix = Matrix4<float>::Scale(V3(10, 10, 10), V3(0, 0, 0));
    ModelPlacement placement; // metres, 1000 mm a unit: not applied
    placement.keepModelScale = true;
    placement.upVector = {0, 1, 0};
    placement.applyTo(model);
    EXPECT_EQ(model.units, 7u);
    expectNear(model.worldMatrix.TransformPoint(Vector3<float>(0, 1, 0)), Vector3<float>(0, 0, 10), 1e-4f);
}

TEST(ModelPlacement, SourceKindFollowsTheInputExtension)
{
    const std::pair<const wchar_t*, std::uint32_t> table[] = {
        {L"obj", 3}, {L"OBJ", 3}, {L"stl", 4}, {L"stlb", 4}, {L"ply", 5}, {L"fbx", 6}, {L"vxm", 0}, {L"", 0},
    };
    for (const auto& [extension, kind] : table)
        EXPECT_EQ(ConverterAlgo::sourceKindOfExtension(extension), kind);
}

} // namespace
