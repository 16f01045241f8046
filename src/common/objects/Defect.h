#pragma once
// One defect found in a model's mesh: its kind, where it lies, a few measures
// and its review state.

#include "common/objects/EVxmDefectType.h"
#include "common/objects/OctreeCellFaceIndexList.h"
#include "common/objects/OctreeCellVertexIndexList.h"
#include "common/objects/OctreeNodeAddressList.h"
#include "common/objects/PointfList.h"

#include <cstdint>

namespace Morvik::Objects {

struct Defect {
    // State bits: 1 valid, 2 ignored, 4 invalid, 8 deleted.
    std::uint32_t state = 1;
    EVxmDefectType type = Unknown;
    std::uint32_t id = 0;
    OctreeNodeAddressList nodes;
    std::int32_t size = 0;
    double angle = 0.0;
    bool planar = false;
    PointfList points;
    OctreeCellVertexIndexList vertices;
    OctreeCellVertexIndex anchorVertex;
    OctreeCellFaceIndexList faces;

    Defect() = default;
    Defect(EVxmDefectType defectType, std::uint32_t defectId) : type(defectType), id(defectId) {}
    Defect(const Defect&) = default;
    Defect& operator=(const Defect&) = default;
    virtual ~Defect() = default;

    // Compares what the defect is and where it lies: type, size, angle
    // (exactly), planarity, anchor vertex, then nodes, faces and vertices in
    // order. State, id and points take no part.
    virtual bool operator==(const Defect& other) const;
    virtual bool operator!=(const Defect& other) const { return !operator==(other); }
};

} // namespace Morvik::Objects
