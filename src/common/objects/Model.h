#pragma once
// The in-memory form of one loaded model: its chunks (nodes), materials,
// placement, bounds, units, border information, metadata and the scene
// document of its cameras. Held through a std::shared_ptr. Copies of a model
// share its nodes, metadata, cameras document and border information; the
// materials and texts are copied.

#include "common/objects/Box.h"
#include "common/objects/Group.h"
#include "common/objects/Matrix4.h"
#include "common/objects/Metadata.h"
#include "common/objects/Node.h"
#include "common/objects/RawMaterialList.h"
#include "common/objects/Vector3.h"
#include "common/objects/VxmBorderInfo.h"
#include "common/objects/VxmFileVersion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The scene-description document; defined by the scene XML library. Whoever
// sets a model's pointer creates the document and supplies its deleter.
class CvexlDocument;

namespace Morvik::Objects {

class Model {
public:
    // Where a model came from; the values that `source` holds and the model
    // package stores ("CLOUDRECON" to "FBX").
    enum EModelSource : std::uint32_t {
        SOURCE_NONE = 0,
        SOURCE_CLOUDRECON = 1,
        SOURCE_LOCALRECON = 2,
        SOURCE_OBJ = 3,
        SOURCE_STL = 4,
        SOURCE_PLY = 5,
        SOURCE_FBX = 6,
    };

    Model();
    Model(const Model& other);
    Model& operator=(const Model& other);
    virtual ~Model();

    // Faces and vertices of the full-resolution nodes (level 15 or more).
    std::uint64_t faceCount() const;
    std::uint64_t vertexCount() const;
    // Surface area in model units, without the world matrix. Of the nodes
    // that share an id only the coarsest level counts.
    float computeApproxUnitlessArea() const;
    // v becomes 1 - v in every non-empty node mesh.
    void flipUVs();

    const std::wstring& getFilePath() const;
    void setFilePath(const std::wstring& path);
    // Switches the model to metres of a geographic coordinate system: units
    // become 1 and the world matrix is scaled by 1000 from the left.
    void setGeographicCS(const std::wstring& cs, const Vector3<double>& origin);

    VxmFileVersion version;
    Matrix4<float> worldMatrix;
    Box<double> modelExtents;
    Box<double> octreeWorldExtents;
    // A code of the unit enumeration; 19 (millimetres) by default.
    std::uint32_t units;
    // As stored in the model package header; not kept in step with nodes.
    std::uint32_t numberOfNodes;
    std::vector<std::shared_ptr<Group>> nodes;
    VxmBorderInfo borderInfo;
    RawMaterialList materials;
    std::shared_ptr<Metadata> metadata;
    std::shared_ptr<CvexlDocument> camerasDocument;
    std::wstring geographicCS;
    Vector3<double> originInGeographicCS;
    // An EModelSource value: 0 none; the model package writes 1 to 6.
    std::uint32_t source;
    std::wstring filePath;
};

} // namespace Morvik::Objects
