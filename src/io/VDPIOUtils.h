#pragma once
// Conversion between the in-memory model objects and the three XML
// documents of a model package (header, materials, metadata). Old header
// documents are read by the rules of their file version: world extents from
// the model extents before 1.8, a world matrix built from the axes and the
// scale matrix (or the scale of the world matrix) before 1.9.

#include "common/objects/Metadata.h"
#include "common/objects/Model.h"
#include "common/objects/RawMaterialList.h"
#include "io/vxmdoc/VxmDocuments.h"

#include <memory>
#include <string>

namespace Morvik::IO {

class VDPIOUtils {
public:
    VDPIOUtils() = delete;

    static std::shared_ptr<Objects::Metadata> Convert(const CVxmMetaData& document);
    static std::shared_ptr<Objects::Model> Convert(const CVxmHeaderData& document);
    // The caller deletes the returned trees.
    static CVxmHeaderData* Convert(std::shared_ptr<Objects::Model> model);
    static CVxmMaterialsData* Convert(const Objects::RawMaterialList& materials);
    static CVxmMetaData* Convert(std::shared_ptr<Objects::Metadata> metadata);
    static Objects::RawMaterialList* Convert(const CVxmMaterialsData& document);

    // Writes the metadata document to a file of its own (beside it first,
    // then renamed over it); false when it cannot be written.
    static bool Save(std::shared_ptr<Objects::Metadata> metadata, const std::wstring& path);
};

} // namespace Morvik::IO
