#pragma once

#include "platform/kpx/Kpx/Devices/Enums.h"
#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <cstdint>
#include <vector>

namespace Kpx::Devices {

class AVertexBuffer;
class AVertexFormat;
class AVirtualDevice;

// Gathers vertex elements array by array and interleaves them into a
// vertex buffer of the chosen format. Positions fix the vertex count; the
// other elements are written into the vertices already added (values past
// the last vertex are refused).
class VertexBufferBuilder {
public:
    VertexBufferBuilder();
    ~VertexBufferBuilder();

    void SetVertexFormat(AVertexFormat* format);
    void SetVertexCapacity(int count);
    void AddPositions(int count, const vec3<float>* positions);
    bool SetNormals(int start, int count, const vec3<float>* normals);
    bool SetTexCoord2D(int set, int start, int count, const vec2<float>* uvs);
    bool SetColors(int start, int count, const std::uint32_t* colors);
    int VertexCount() const { return static_cast<int>(mPositions.size()); }
    // A new buffer (no references yet), or null without a format with
    // positions or without vertices. The builder keeps its contents.
    AVertexBuffer* ToVertexBuffer(AVirtualDevice* device, EResourceUsage usage, EAccessFlags access,
                                  EBufferState state, bool keepCopy) const;
    void Clear();

private:
    Objects::AutoPtr<AVertexFormat> mFormat;
    std::vector<vec3<float>> mPositions;
    std::vector<vec3<float>> mNormals;
    std::vector<vec2<float>> mUVs;
    std::vector<std::uint32_t> mColors;
};

} // namespace Kpx::Devices
