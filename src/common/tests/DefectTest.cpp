#include "common/objects/DefectFaceIndexList.h"
#include "common/objects/DefectIdList.h"
#include "common/objects/DefectList.h"
#include "common/objects/DefectPtrList.h"
#include "common/objects/VxmMapPacker.h"

#include <gtest/gtest.h>

using namespace Morvik::Objects;
using Norvel::Esmira::Common::LMUUID;

namespace {

OctreeNodeAddress nodeAt(std::int64_t cell, const LMUUID& id)
{
    return OctreeNodeAddress(OctreeCellAdress(cell), id);
}

Defect holeWithPlaces()
{
    Defect defect(Hole, 7);
    const LMUUID a, b;
    defect.nodes.push_back(nodeAt(12, a));
    defect.nodes.push_back(nodeAt(34, b));
    for (std::uint32_t f = 0; f < 3; ++f)
        defect.faces.push_back(OctreeCellFaceIndex(defect.nodes[0], f));
    defect.vertices.push_back(OctreeCellVertexIndex(defect.nodes[1], 5));
    defect.size = 4;
    defect.angle = 0.5;
    return defect;
}

} // namespace

TEST(Defect, DefaultIsValidUnknownAndEmpty)
{
    const Defect defect;
    EXPECT_EQ(defect.state, 1u);
    EXPECT_EQ(defect.type, Unknown);
    EXPECT_EQ(defect.id, 0u);
    EXPECT_TRUE(defect.nodes.empty() && defect.faces.empty() && defect.vertices.empty() && defect.points.empty());
    EXPECT_EQ(defect.anchorVertex.address.id, LMUUID::nil_uuid());
    EXPECT_TRUE(defect == Defect());
    EXPECT_EQ(Hole | Spike, 6);
}

TEST(Defect, EqualityIgnoresStateIdAndPointsButNotPlaces)
{
    const Defect base = holeWithPlaces();

    Defect relabelled = base;
    relabelled.id = 99;
    relabelled.state = 12;
    relabelled.points.push_back(Vector3<float>(1, 2, 3));
    EXPECT_TRUE(relabelled == base);

    using Change = void (*)(Defect&);
    const Change changes[] = {
        [](Defect& d) { d.type = Spike; },
        [](Defect& d) { d.size = 5; },
        [](Defect& d) { d.angle = 0.5000001; },
        [](Defect& d) { d.planar = true; },
        [](Defect& d) { d.anchorVertex.index = 3; },
        [](Defect& d) { std::swap(d.nodes[0], d.nodes[1]); },
        [](Defect& d) { d.faces.pop_back(); },
        [](Defect& d) { d.vertices[0].index = 6; },
    };
    for (const Change change : changes) {
        Defect changed = base;
        change(changed);
        EXPECT_TRUE(changed != base);
    }
    Defect notANumber = base;
    notANumber.angle = std::nan("");
    EXPECT_FALSE(notANumber == notANumber);
}

TEST(Defect, CopiesOwnTheirLists)
{
    const Defect original = holeWithPlaces();
    Defect copy(original);
    ASSERT_EQ(copy.faces.size(), 3u);
    copy.faces[0].index = 42;
    copy.faces.pop_back();
    EXPECT_EQ(original.faces.size(), 3u);
    EXPECT_EQ(original.faces[0].index, 0u);
}

TEST(DefectLists, DefaultElementsAndNonOwningPointers)
{
    DefectIdList ids;
    ids.resize(3);
    EXPECT_EQ(ids[2], 0u);

    DefectFaceIndexList faces;
    faces.resize(1);
    EXPECT_EQ(faces[0].defectId, 0xFFFFFFFFu);
    EXPECT_EQ(faces[0].faceIndex, 0xFFFFFFFFu);

    const Defect kept = holeWithPlaces();
    DefectPtrList pointers;
    pointers.resize(2);
    EXPECT_EQ(pointers[1], nullptr);
    pointers[0] = &kept;
    DefectPtrList copy(pointers);
    EXPECT_EQ(copy[0], &kept);
    pointers.clear();
    EXPECT_EQ(kept.faces.size(), 3u);
}

TEST(VxmMapPacker, CopiesAndMovesKeepEveryField)
{
    VxmMapPacker packer;
    packer.materialName = VxmBasicString<wchar_t>(L"mat");
    packer.packedBounds = Box2<int>{1, 2, 3, 4};
    packer.emptyBoxes.push_back(Box2<int>{5, 6, 7, 8});

    const VxmMapPacker copy(packer);
    VxmMapPacker moved(std::move(packer));
    for (const VxmMapPacker* p : {&copy, static_cast<const VxmMapPacker*>(&moved)}) {
        EXPECT_EQ(std::wstring(p->materialName.c_str()), L"mat");
        EXPECT_EQ(p->packedBounds.maxY, 4);
        ASSERT_EQ(p->emptyBoxes.size(), 1u);
        EXPECT_EQ(p->emptyBoxes[0].minX, 5);
    }
    // The moved-from packer stays usable.
    packer.emptyBoxes.push_back(Box2<int>{});
    EXPECT_EQ(packer.emptyBoxes.size(), 1u);
}
