#include "common/objects/RawMesh.h"

#include "common/objects/RawMeshPrivate.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Morvik::Objects {

namespace {

template <class Vector>
void checkedReserve(Vector& array, std::size_t count)
{
    if (count > array.max_size())
        throw std::length_error("vector<T> too long");
    array.reserve(count);
}

template <class Vector>
void checkedResize(Vector& array, std::size_t count)
{
    if (count > array.max_size())
        throw std::length_error("vector<T> too long");
    array.resize(count);
}

// Arrays of plain values that grow by many megabytes, as loaders size them,
// have their new storage touched in parallel before the zero fill: the page
// faults of a fresh allocation are then taken on every thread instead of one
// after another inside the fill, which runs over mapped memory after.
constexpr std::size_t kParallelTouchBytes = std::size_t(8) << 20;

template <class List>
void growTouchingInParallel(List& list, std::size_t count)
{
    using Element = std::remove_pointer_t<decltype(list.data())>;
    static_assert(std::is_trivially_copyable_v<Element>);
    const std::size_t old = list.size();
    if (count > old && (count - old) >= kParallelTouchBytes / sizeof(Element) &&
        tbb::this_task_arena::max_concurrency() > 1 &&
        tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) > 1) {
        list.reserve(count);
        // Raw storage past the last element: no element lives there yet.
        auto* bytes = reinterpret_cast<unsigned char*>(list.data() + old);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, (count - old) * sizeof(Element), std::size_t(1) << 20),
                          [bytes](const tbb::blocked_range<std::size_t>& r) {
                              std::memset(bytes + r.begin(), 0, r.size());
                          });
    }
}

template <class List>
void resizeList(List& list, std::size_t count)
{
    growTouchingInParallel(list, count);
    list.resize(count);
}

template <class Vector>
void checkedResizeList(Vector& array, std::size_t count)
{
    if (count > array.max_size())
        throw std::length_error("vector<T> too long");
    resizeList(array, count);
}

} // namespace

RawMesh::RawMesh(MeshIndexType indexType) : impl(new RawMeshPrivate(indexType)), customAttribute(nullptr) {}

RawMesh::RawMesh(RawMesh&& other) noexcept
    : impl(std::exchange(other.impl, nullptr)), customAttribute(std::exchange(other.customAttribute, nullptr))
{
}

RawMesh& RawMesh::operator=(RawMesh&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    impl = std::exchange(other.impl, nullptr);
    customAttribute = std::exchange(other.customAttribute, nullptr);
    return *this;
}

RawMesh::~RawMesh()
{
    release();
}

void RawMesh::release() noexcept
{
    if (customAttribute != nullptr)
        ::operator delete(customAttribute);
    customAttribute = nullptr;
    delete impl;
    impl = nullptr;
}

void* RawMesh::GetCustomAttribute() const
{
    return customAttribute;
}

void RawMesh::SetCustomAttribute(void* attribute)
{
    customAttribute = attribute;
}

// --- positions: every writable access marks the cached bounds stale ---

std::size_t RawMesh::positionsSize() const { return impl->positions.size(); }

Vector3<float>& RawMesh::positionAt(std::size_t i) const
{
    impl->invalidateBounds();
    return impl->positions[i];
}

Vector3<float>* RawMesh::positionsData() const
{
    impl->invalidateBounds();
    return impl->positions.data();
}

void RawMesh::pushBackPosition(const Vector3<float>& position) const
{
    impl->positions.push_back(position);
    impl->invalidateBounds();
}

void RawMesh::reservePositions(std::size_t count) const { impl->positions.reserve(count); }

void RawMesh::resizePositions(std::size_t count) const
{
    resizeList(impl->positions, count);
    impl->invalidateBounds();
}

void RawMesh::clearPositions() const
{
    impl->positions.clear();
    impl->invalidateBounds();
}

// --- normals ---

std::size_t RawMesh::normalsSize() const { return impl->normals.size(); }
Vector3<float>& RawMesh::normalAt(std::size_t i) const { return impl->normals[i]; }
Vector3<float>* RawMesh::normalsData() const { return impl->normals.data(); }
void RawMesh::pushBackNormal(const Vector3<float>& normal) const { impl->normals.push_back(normal); }
void RawMesh::reserveNormals(std::size_t count) const { impl->normals.reserve(count); }
void RawMesh::resizeNormals(std::size_t count) const { resizeList(impl->normals, count); }
void RawMesh::clearNormals() const { impl->normals.clear(); }

// --- tangents ---

std::size_t RawMesh::tangentsSize() const { return impl->tangents.size(); }
Vector3<float>& RawMesh::tangentAt(std::size_t i) const { return impl->tangents[i]; }
Vector3<float>* RawMesh::tangentsData() const { return impl->tangents.data(); }
void RawMesh::pushBacktangent(const Vector3<float>& tangent) const { impl->tangents.push_back(tangent); }
void RawMesh::reserveTangents(std::size_t count) const { impl->tangents.reserve(count); }
void RawMesh::resizeTangents(std::size_t count) const { impl->tangents.resize(count); }
void RawMesh::clearTangents() const { impl->tangents.clear(); }

// --- bitangents ---

std::size_t RawMesh::bitangentsSize() const { return impl->bitangents.size(); }
Vector3<float>& RawMesh::bitangentAt(std::size_t i) const { return impl->bitangents[i]; }
Vector3<float>* RawMesh::bitangentsData() const { return impl->bitangents.data(); }
void RawMesh::pushBackBitangent(const Vector3<float>& bitangent) const { impl->bitangents.push_back(bitangent); }
void RawMesh::reserveBitangents(std::size_t count) const { impl->bitangents.reserve(count); }
void RawMesh::resizeBitangents(std::size_t count) const { impl->bitangents.resize(count); }
void RawMesh::clearBitangents() const { impl->bitangents.clear(); }

// --- texture coordinates ---

std::size_t RawMesh::textureCoordsSize() const { return impl->textureCoords.size(); }
Vector2<float>& RawMesh::textureCoordAt(std::size_t i) const { return impl->textureCoords[i]; }
Vector2<float>* RawMesh::textureCoordsData() const { return impl->textureCoords.data(); }
void RawMesh::pushBackTextureCoord(const Vector2<float>& textureCoord) const
{
    impl->textureCoords.push_back(textureCoord);
}
void RawMesh::reserveTextureCoords(std::size_t count) const { impl->textureCoords.reserve(count); }
void RawMesh::resizeTextureCoords(std::size_t count) const { resizeList(impl->textureCoords, count); }
void RawMesh::clearTextureCoords() const { impl->textureCoords.clear(); }

// --- vertex colours ---

std::size_t RawMesh::vertexColorsSize() const { return impl->vertexColors.size(); }
std::uint32_t& RawMesh::vertexColorAt(std::size_t i) const { return impl->vertexColors[i]; }
std::uint32_t* RawMesh::vertexColorsData() const { return impl->vertexColors.data(); }
void RawMesh::pushBackvertexColor(std::uint32_t color) const { impl->vertexColors.push_back(color); }
void RawMesh::reservevertexColors(std::size_t count) const { checkedReserve(impl->vertexColors, count); }
void RawMesh::resizevertexColors(std::size_t count) const { checkedResize(impl->vertexColors, count); }
void RawMesh::clearvertexColors() const { impl->vertexColors.clear(); }

// --- surface data ---

std::size_t RawMesh::surfaceDataSize() const { return impl->surfaceData.size(); }
SurfaceData& RawMesh::getSurfaceDataAtFaceIndex(std::size_t face) const { return impl->surfaceData[face]; }
std::vector<SurfaceData>* RawMesh::getSurfaceData() const { return &impl->surfaceData; }
void RawMesh::pushBackSurfaceData(const SurfaceData& data) const { impl->surfaceData.push_back(data); }
void RawMesh::reserveSurfaceData(std::size_t count) const { checkedReserve(impl->surfaceData, count); }
void RawMesh::resizeSurfaceData(std::size_t count) const { checkedResize(impl->surfaceData, count); }

// --- indices ---

MeshIndexType RawMesh::indexType() const { return impl->meshIndexType; }
std::size_t RawMesh::indicesSize() const { return impl->indexCount(); }
std::uint32_t RawMesh::indexAt(std::size_t polygonIndex) const { return impl->index(polygonIndex); }

void* RawMesh::indicesData() const
{
    if (impl->usesUIntIndices())
        return impl->indices32.empty() ? nullptr : impl->indices32.data();
    return impl->indices16.empty() ? nullptr : impl->indices16.data();
}

bool RawMesh::pushBackIndex(std::uint16_t index) const
{
    if (impl->meshIndexType != UShortIndexType)
        return false;
    impl->indices16.push_back(index);
    return true;
}

bool RawMesh::pushBackIndex(std::uint32_t index) const
{
    if (impl->meshIndexType != UIntIndexType)
        return false;
    impl->indices32.push_back(index);
    return true;
}

void RawMesh::reserveIndices(std::size_t count) const
{
    if (impl->usesUIntIndices())
        checkedReserve(impl->indices32, count);
    else
        checkedReserve(impl->indices16, count);
}

void RawMesh::resizeIndices(std::size_t count) const
{
    if (impl->usesUIntIndices())
        checkedResizeList(impl->indices32, count);
    else
        checkedResizeList(impl->indices16, count);
}

Vector3<float>& RawMesh::positionAtPolygonIndex(std::size_t polygonIndex) const
{
    impl->invalidateBounds();
    return impl->positions[impl->index(polygonIndex)];
}

Vector3<float>& RawMesh::normalAtPolygonIndex(std::size_t polygonIndex) const
{
    return impl->normals[impl->index(polygonIndex)];
}

Vector2<float>& RawMesh::textureCoordAtPolygonIndex(std::size_t polygonIndex) const
{
    return impl->textureCoords[impl->index(polygonIndex)];
}

std::size_t RawMesh::computeFaceIndexFromPolygonIndex(std::size_t polygonIndex)
{
    return polygonIndex / 3;
}

// --- whole mesh ---

void RawMesh::clear() const
{
    impl->positions.clear();
    impl->normals.clear();
    impl->textureCoords.clear();
    impl->vertexColors.clear();
    impl->bitangents.clear();
    impl->tangents.clear();
    impl->indices32.clear();
    impl->indices16.clear();
    impl->invalidateBounds();
}

bool RawMesh::isEmpty() const
{
    return impl->positions.empty() && impl->indexCount() == 0 && impl->normals.empty() &&
           impl->textureCoords.empty() && impl->tangents.empty() && impl->bitangents.empty();
}

bool RawMesh::isValid() const
{
    const std::size_t n = impl->positions.size();
    if (n == 0 || impl->indexCount() == 0)
        return false;
    const auto matches = [n](std::size_t count) { return count == 0 || count == n; };
    return matches(impl->normals.size()) && matches(impl->tangents.size()) && matches(impl->bitangents.size()) &&
           matches(impl->textureCoords.size());
}

} // namespace Morvik::Objects
