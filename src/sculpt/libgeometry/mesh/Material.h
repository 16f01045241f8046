#pragma once

#include "sculpt/libgeometry/image/ImageBox.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace gsk {

class BinarySerializer;
class IImageCodec;
class Image;
class ImagePacker;

// One material of a surface: ID, name, colours and scalars, the path of its
// diffuse-map file, the map itself and, for atlases filled at run time, the
// packer that places blocks into the map.
class Material
{
public:
    static constexpr int InvalidID = -1;

    Material();
    virtual ~Material();

    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    const std::string& GetName() const { return m_sName; }
    void SetName(const std::string& sName) { m_sName = sName; }
    const std::wstring& GetDiffuseMapPath() const { return m_sDiffuseMapPath; }
    void SetDiffuseMapPath(const std::wstring& sPath) { m_sDiffuseMapPath = sPath; }

    float* Color(int i) { return m_vColors[i]; }
    const float* Color(int i) const { return m_vColors[i]; }
    float& Scalar(int i) { return m_fScalars[i]; }
    float Scalar(int i) const { return m_fScalars[i]; }

    const boost::shared_ptr<Image>& DiffuseMap() const { return m_pDiffuseMap; }
    void SetDiffuseMap(const boost::shared_ptr<Image>& pMap) { m_pDiffuseMap = pMap; }
    const boost::shared_ptr<ImagePacker>& GetImagePacker() const { return m_pPacker; }
    void SetImagePacker(const boost::shared_ptr<ImagePacker>& pPacker) { m_pPacker = pPacker; }

    // Deep copy: own copy of the map, packer re-bound to that copy.
    boost::shared_ptr<Material> Clone() const;
    std::uint64_t GetByteSize() const;
    ImageBox GetUsedRegion() const;
    ImageBox GetDirtyRegion() const;
    void ResetDirtyRegion();

    // Brings the image to power-of-two width and height (resampled).
    static void MakePowerOfTwo(const boost::shared_ptr<Image>& pImage);

    void Store(BinarySerializer& s, IImageCodec* pCodec) const;
    // False when the record is cut short or its diffuse map could not be
    // restored as stored.
    bool Restore(BinarySerializer& s, IImageCodec* pCodec);

private:
    int m_nID = InvalidID;
    std::string m_sName;
    float m_vColors[3][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    float m_fScalars[2] = {0.5f, 0.0f};
    std::wstring m_sDiffuseMapPath;
    boost::shared_ptr<Image> m_pDiffuseMap;
    boost::shared_ptr<ImagePacker> m_pPacker;
};

using MaterialPtr = boost::shared_ptr<Material>;

} // namespace gsk
