#pragma once

#include "platform/kpx/Kpx/Devices/AIndexBuffer.h"
#include "platform/kpx/Kpx/Devices/AVertexBuffer.h"
#include "platform/kpx/Kpx/Devices/IRenderGeom.h"
#include "platform/kpx/Kpx/Objects/Enums.h"

namespace Kpx::Devices {

// One vertex buffer, an optional index buffer and a primitive type. Without
// a given box the model box is the box of the vertex buffer's positions.
class SimpleMesh : public IRenderGeom {
public:
    SimpleMesh(Objects::EPrimitiveType type, AVertexBuffer* vertices, AIndexBuffer* indices,
               const Objects::Box3* box = nullptr);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"SimpleMesh"; }
    static Objects::UString* InterfaceID();

    AVertexBuffer* VertexBuffer() const { return mVertices.get(); }
    void VertexBuffer(AVertexBuffer* vertices);
    AIndexBuffer* IndexBuffer() const { return mIndices.get(); }
    void IndexBuffer(AIndexBuffer* indices) { mIndices = indices; }
    Objects::EPrimitiveType PrimitiveType() const { return mType; }
    void PrimitiveType(Objects::EPrimitiveType type) { mType = type; }
    // Primitives drawn from the indices (or the vertices when unindexed).
    int PrimitiveCount() const;
    int VertexCount() const { return mVertices ? mVertices->VertexCount() : 0; }
    Objects::Box3 ModelBox() const override { return mBox; }
    void ModelBox(const Objects::Box3& box) { mBox = box; }
    // A new mesh sharing this mesh's buffers.
    virtual SimpleMesh* Clone() const;
    void Draw(AVirtualDevice* device) override;

private:
    Objects::EPrimitiveType mType;
    Objects::AutoPtr<AVertexBuffer> mVertices;
    Objects::AutoPtr<AIndexBuffer> mIndices;
    Objects::Box3 mBox;
};

} // namespace Kpx::Devices
