#pragma once
// The indexed triangle mesh of the whole system: vertex positions with
// optional per-vertex normals, tangents, bitangents, texture coordinates and
// colours, per-face surface data, and one index array of 16- or 32-bit
// indices, three per triangle.
//
// The arrays are plain contiguous arrays that callers fill and read through
// the raw pointers the data accessors return. All data sits behind one
// private pointer; the members that change the mesh are declared const
// because constness covers that pointer only: callers treat them as writes and
// need exclusive access while they run. Indices are not checked against the
// position count; producers keep them in range.
//
// Bounds are cached. Every edit that can move vertices marks the cache stale,
// including handing out writable access to positions (positionAt,
// positionsData, positionAtPolygonIndex), so an unforced getBoundindBox never
// returns bounds of vertices that have since moved.

#include "common/objects/Box.h"
#include "common/objects/MeshIndexType.h"
#include "common/objects/SurfaceData.h"
#include "common/objects/Vector2.h"
#include "common/objects/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvik::Objects {

template <class T>
class Matrix4;
class RawMeshPrivate;

class RawMesh {
public:
    explicit RawMesh(MeshIndexType indexType);
    RawMesh(RawMesh&& other) noexcept;
    RawMesh& operator=(RawMesh&& other) noexcept;
    RawMesh(const RawMesh&) = delete;
    RawMesh& operator=(const RawMesh&) = delete;
    // Frees an attached custom attribute as raw storage (no destructor of its
    // content runs), then the mesh data.
    virtual ~RawMesh();

    void* GetCustomAttribute() const;
    // The block must come from the global allocation function; the mesh owns
    // it from now on. A block already attached is neither freed nor returned.
    void SetCustomAttribute(void* attribute);

    // Positions.
    std::size_t positionsSize() const;
    Vector3<float>& positionAt(std::size_t i) const;
    Vector3<float>* positionsData() const;
    void pushBackPosition(const Vector3<float>& position) const;
    void reservePositions(std::size_t count) const;
    void resizePositions(std::size_t count) const;
    void clearPositions() const;

    // Normals.
    std::size_t normalsSize() const;
    Vector3<float>& normalAt(std::size_t i) const;
    Vector3<float>* normalsData() const;
    void pushBackNormal(const Vector3<float>& normal) const;
    void reserveNormals(std::size_t count) const;
    void resizeNormals(std::size_t count) const;
    void clearNormals() const;

    // Tangents.
    std::size_t tangentsSize() const;
    Vector3<float>& tangentAt(std::size_t i) const;
    Vector3<float>* tangentsData() const;
    void pushBacktangent(const Vector3<float>& tangent) const;
    void reserveTangents(std::size_t count) const;
    void resizeTangents(std::size_t count) const;
    void clearTangents() const;

    // Bitangents.
    std::size_t bitangentsSize() const;
    Vector3<float>& bitangentAt(std::size_t i) const;
    Vector3<float>* bitangentsData() const;
    void pushBackBitangent(const Vector3<float>& bitangent) const;
    void reserveBitangents(std::size_t count) const;
    void resizeBitangents(std::size_t count) const;
    void clearBitangents() const;

    // Texture coordinates (u, v).
    std::size_t textureCoordsSize() const;
    Vector2<float>& textureCoordAt(std::size_t i) const;
    Vector2<float>* textureCoordsData() const;
    void pushBackTextureCoord(const Vector2<float>& textureCoord) const;
    void reserveTextureCoords(std::size_t count) const;
    void resizeTextureCoords(std::size_t count) const;
    void clearTextureCoords() const;

    // Packed vertex colours, stored and returned unchanged.
    std::size_t vertexColorsSize() const;
    std::uint32_t& vertexColorAt(std::size_t i) const;
    std::uint32_t* vertexColorsData() const;
    void pushBackvertexColor(std::uint32_t color) const;
    void reservevertexColors(std::size_t count) const;
    void resizevertexColors(std::size_t count) const;
    void clearvertexColors() const;

    // Per-face surface data, element f for face f.
    std::size_t surfaceDataSize() const;
    SurfaceData& getSurfaceDataAtFaceIndex(std::size_t face) const;
    std::vector<SurfaceData>* getSurfaceData() const;
    void pushBackSurfaceData(const SurfaceData& data) const;
    void reserveSurfaceData(std::size_t count) const;
    void resizeSurfaceData(std::size_t count) const;

    // Indices of the active array (16-bit unless the type is UIntIndexType).
    MeshIndexType indexType() const;
    std::size_t indicesSize() const;
    std::uint32_t indexAt(std::size_t polygonIndex) const;
    // Null when the active array is empty.
    void* indicesData() const;
    // Each overload accepts only indices of the mesh's own width and returns
    // false, changing nothing, for the other width.
    bool pushBackIndex(std::uint16_t index) const;
    bool pushBackIndex(std::uint32_t index) const;
    void reserveIndices(std::size_t count) const;
    void resizeIndices(std::size_t count) const;
    // Narrows 32-bit indices to 16 bits; false, changing nothing, for meshes
    // of 65535 positions or more.
    bool convertToUShortIndexType() const;

    Vector3<float>& positionAtPolygonIndex(std::size_t polygonIndex) const;
    Vector3<float>& normalAtPolygonIndex(std::size_t polygonIndex) const;
    Vector2<float>& textureCoordAtPolygonIndex(std::size_t polygonIndex) const;
    static std::size_t computeFaceIndexFromPolygonIndex(std::size_t polygonIndex);

    // Empties every vertex array and both index arrays, keeping capacity;
    // surface data, the index type and the custom attribute stay.
    void clear() const;
    bool isEmpty() const;
    // Positions and indices present, and every optional per-vertex array
    // either empty or one element per position.
    bool isValid() const;
    // Positions move as points. Normals move by the inverse transpose of the
    // linear part and tangents and bitangents by the linear part; all three
    // are renormalised, so non-uniform scales keep unit normals that stay
    // perpendicular to the surface. The bounds are recomputed.
    void transform(const Matrix4<float>& matrix) const;
    // v becomes 1 - v.
    void flipTextureCoordV() const;

    // Unit vertex normals: each face adds its unit normal once to each corner.
    void calculate_normals() const;
    // Tangent frames from positions, texture coordinates and normals (computed
    // first when absent). False, changing nothing, unless there is one texture
    // coordinate per position.
    bool calculate_tangent_normals();
    // The bounds of the positions, recomputed when forced or stale.
    Box<double> getBoundindBox(bool force) const;
    float computeSurfaceArea() const;

private:
    void release() noexcept;

    RawMeshPrivate* impl;
    void* customAttribute;
};

} // namespace Morvik::Objects
