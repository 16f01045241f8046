// Binary records of a surface and of its texture-coordinate and normal lists.
#include "platform/bytes/ByteCursor.h"
#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/UVList.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMeshRecord.h"

#include <memory>
#include <new>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/GSurface";
constexpr const char* kHeader = "PXGS";
constexpr const char* kVersion0 = "GSurf 01.00";
constexpr const char* kVersion1 = "GSurf 01.01";

bool Failed(int nLine)
{
    if (lgAssertReport(lgAssertSourcePath, nLine, "bOK"))
        lgRaiseFatalError();
    return false;
}

// Reads a count of elements of nElementSize bytes, refusing one the bytes
// present cannot hold before anything is sized by it.
bool ReadCount(BinarySerializer& s, std::size_t nElementSize, std::uint32_t& nCount)
{
    if (!s.ReadUInt(nCount))
        return false;
    if (!::platform::bytes::countFits(nCount, nElementSize, s.BytesRemaining()))
        return Failed(__LINE__);
    return true;
}

} // namespace

void UVList::Store(BinarySerializer& s) const
{
    s.WriteUInt(std::uint32_t(size()));
    for (std::size_t i = 0; i < size(); ++i)
        s.WriteFloatPair((*this)[i]);
}

bool UVList::Restore(BinarySerializer& s)
{
    std::uint32_t nCount = 0;
    if (!ReadCount(s, 8, nCount))
        return false;
    resize(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i)
        if (!s.ReadFloatPair((*this)[i]))
            return Failed(__LINE__);
    return true;
}

void NormalList::Store(BinarySerializer& s) const
{
    s.WriteUInt(std::uint32_t(size()));
    for (std::size_t i = 0; i < size(); ++i)
        s.WriteVector3((*this)[i]);
}

bool NormalList::Restore(BinarySerializer& s)
{
    std::uint32_t nCount = 0;
    if (!ReadCount(s, 12, nCount))
        return false;
    resize(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i)
        if (!s.ReadVector3((*this)[i]))
            return Failed(__LINE__);
    return true;
}

void GSurface::Store(BinarySerializer& s, IImageCodec* pCodec) const
{
    s.WriteString(kHeader);
    s.WriteString(kVersion1);
    StoreMesh(*m_pMesh, s);
    // The reader always expects a polygon record after the mesh: a surface
    // without one stores an empty record.
    if (m_pPolygons)
        m_pPolygons->Store(s);
    else
        MeshPolygons().Store(s);
    m_UVList.Store(s);
    m_NormalList.Store(s);
    s.WriteInt(std::int32_t(m_vUVLayers.size()));
    for (std::size_t i = 0; i < m_vUVLayers.size(); ++i) {
        s.WriteUInt(std::uint32_t(i));
        StoreMesh(*m_vUVLayers[i], s);
    }
    s.WriteByte(m_pMaterials ? 1 : 0);
    if (m_pMaterials)
        m_pMaterials->Store(s, pCodec);
    m_FaceGroupTags.Store(s);
}

bool GSurface::Restore(BinarySerializer& s, IImageCodec* pCodec)
{
    // Counts are checked against the bytes present before they size
    // anything; should memory still run out, the record is refused like a
    // damaged one rather than ending the caller.
    const auto restore = [&]() -> bool {
        int nVersion = 0;
        if (s.PeekString(kHeader)) {
            std::string sHeader, sVersion;
            if (!s.ReadString(sHeader) || !s.ReadString(sVersion))
                return false;
            nVersion = sVersion == kVersion0 ? 1 : (sVersion == kVersion1 ? 2 : 0);
        }
        if (!RestoreMesh(*m_pMesh, s))
            return false;
        BindSpatialStructures();
        std::unique_ptr<MeshPolygons> pDiscarded;
        MeshPolygons* pPolygons = m_pPolygons;
        if (pPolygons == nullptr) {
            if (m_bOwnsMesh) {
                m_pPolygons = new MeshPolygons();
                pPolygons = m_pPolygons;
            } else {
                pDiscarded.reset(new MeshPolygons());
                pPolygons = pDiscarded.get();
            }
        }
        if (!pPolygons->Restore(s) || !m_UVList.Restore(s) || !m_NormalList.Restore(s))
            return false;

        bool bAllOK = true;
        if (nVersion >= 1) {
            std::int32_t nLayers = 0;
            if (!s.ReadInt(nLayers))
                return false;
            // Each layer record takes more than one byte.
            if (nLayers < 0 || std::size_t(nLayers) > s.BytesRemaining())
                return Failed(__LINE__);
            ClearUVLayers();
            if (nLayers > 0) {
                std::vector<std::unique_ptr<UVLayerMesh>> vLayers(static_cast<std::size_t>(nLayers));
                for (std::int32_t i = 0; i < nLayers; ++i) {
                    std::uint32_t nIndex = 0;
                    if (!s.ReadUInt(nIndex))
                        return false;
                    // Every index names a free place of the list exactly once.
                    if (nIndex >= std::uint32_t(nLayers) || vLayers[nIndex])
                        return Failed(__LINE__);
                    vLayers[nIndex].reset(new UVLayerMesh());
                    if (!RestoreMesh(*vLayers[nIndex], s))
                        return Failed(__LINE__);
                }
                for (auto& pLayer : vLayers)
                    AppendUVLayer(pLayer.release());
            }
            std::uint8_t nHasMaterials = 0;
            if (!s.ReadByte(nHasMaterials))
                return false;
            if (nHasMaterials == 1) {
                m_pMaterials.reset(new MaterialSet());
                bAllOK = m_pMaterials->Restore(s, pCodec) && bAllOK;
            }
        }
        if (nVersion == 2 && !m_FaceGroupTags.Restore(s))
            return false;
        return bAllOK;
    };
    try {
        return restore();
    } catch (const std::bad_alloc&) {
        return Failed(__LINE__);
    }
}

} // namespace gsk
