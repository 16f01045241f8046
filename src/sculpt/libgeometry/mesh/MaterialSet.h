#pragma once

#include "sculpt/libgeometry/mesh/Material.h"
#include "sculpt/libgeometry/mesh/MaterialSetChange.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gsk {

class BinarySerializer;
class IImageCodec;
class Image;
class ImageFileRequestList;
class MaterialDiffuseMapSignal;

// The ordered materials of a surface with lookup by ID and name, ID
// assignment, merging, atlas packing, diffuse-map files and a change mode in
// which every modification is recorded for undo.
class MaterialSet
{
public:
    struct PackResult
    {
        MaterialPtr pMaterial;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Material ID map, keys ordered as unsigned values.
    using IDMap = std::map<std::uint32_t, std::uint32_t>;

    MaterialSet();
    virtual ~MaterialSet();
    MaterialSet(const MaterialSet&) = delete;
    MaterialSet& operator=(const MaterialSet&) = delete;

    MaterialDiffuseMapSignal& DiffuseMapChangedSignal();

    const std::list<MaterialPtr>& Materials() const { return m_Materials; }
    std::size_t GetMaterialCount() const { return m_Materials.size(); }
    int GetNextID() const { return m_nNextID; }
    int GetDefaultMapSize() const { return m_nDefaultMapSize; }
    void SetDefaultMapSize(int nSize) { m_nDefaultMapSize = nSize; }
    bool InChange() const { return m_bInChange; }

    MaterialPtr GetMaterial(int nID) const;
    MaterialPtr FindMaterialByName(const std::string& sName) const;
    MaterialPtr CreateMaterial(const std::string& sName);
    MaterialPtr AddMaterial(const std::string& sName);
    MaterialPtr GetOrAddMaterial(const std::string& sName);
    MaterialPtr CreateGeneratedMaterial(bool bWithMap, int nSize, bool bWithPacker);
    bool InsertMaterial(const MaterialPtr& pMaterial);
    // Puts back a material that an undo record kept. Only a taken ID refuses
    // it: names may repeat in a set (appending another set's materials
    // keeps their names), so a repeated name must not lose the material.
    bool ReinsertMaterial(const MaterialPtr& pMaterial);
    bool RemoveMaterial(int nID);
    bool AppendMaterials(MaterialSet& other, bool bAllowNewIDs, IDMap* pIDMap, bool bShare);
    bool RemapMaterialIDs(const IDMap& idMap);
    boost::shared_ptr<MaterialSet> Clone(const std::vector<int>* pIDList = nullptr) const;
    bool HasDiffuseMaps() const;

    MaterialPtr GetCurrentMaterial() const { return m_pCurrent; }
    void SetCurrentMaterial(const MaterialPtr& pMaterial);

    PackResult PackImage(const Image& image);

    void BeginChange();
    MaterialSetChangeListPtr EndChange();
    void CancelChange();

    // Every material with a path gets a map (a placeholder when unreadable).
    void LoadDiffuseMaps(ImageFileRequestList& batch, bool bCreatePlaceholders);
    // Writes every diffuse map into sFolder, never outside it whatever the
    // material names hold.
    void WriteDiffuseMaps(ImageFileRequestList& batch, const std::wstring& sFolder, const std::wstring& sPrefix,
                          const std::wstring& sExtension);

    void Store(BinarySerializer& s, IImageCodec* pCodec) const;
    // Appends the stored materials; false when the record is cut short or a
    // material's map could not be restored as stored.
    bool Restore(BinarySerializer& s, IImageCodec* pCodec);

private:
    void Record(const MaterialSetChangePtr& pRecord);
    bool BuildIDMap(const MaterialSet& other, bool bAllowNewIDs, IDMap& idMap) const;

    std::unique_ptr<MaterialDiffuseMapSignal> m_pDiffuseMapSignal;
    std::list<MaterialPtr> m_Materials;
    int m_nNextID = 0;
    int m_nDefaultMapSize = 4096;
    MaterialPtr m_pCurrent;
    bool m_bInChange = false;
    MaterialSetChangeListPtr m_pChangeList;
};

using MaterialSetPtr = boost::shared_ptr<MaterialSet>;

// A file name made from a material name that stays one plain name inside
// its folder: separators, drive colons, control characters and leading dots
// become '_'.
std::wstring SafeFileNameComponent(const std::wstring& sName);

} // namespace gsk
