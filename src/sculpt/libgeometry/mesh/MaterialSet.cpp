#include "sculpt/libgeometry/mesh/MaterialSet.h"

#include "platform/win/OsPath.h"
#include "platform/win/TextCodec.h"
#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/image/ImageChange.h"
#include "sculpt/libgeometry/image/ImageFileRequestList.h"
#include "sculpt/libgeometry/image/ImagePacker.h"
#include "sculpt/libgeometry/mesh/MaterialSetSignal.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MaterialSet";
constexpr const char* kSetTagV1 = "MaterialSet 01.00";
constexpr const char* kSetTagV2 = "MaterialSet 02.00";
constexpr const char* kPlaceholderName = "INTERNAL_STRING_I_HOPE_NOBODY_USES_THIS";
constexpr std::uint32_t kNoMaterial = 0xFFFFFFFFu;

boost::shared_ptr<Image> RedPlaceholder()
{
    boost::shared_ptr<Image> pImage(new Image(128, 128, 4));
    const float red[4] = {1, 0, 0, 1};
    pImage->Fill(red);
    return pImage;
}

} // namespace

std::wstring SafeFileNameComponent(const std::wstring& sName)
{
    std::wstring sSafe = sName;
    for (wchar_t& c : sSafe)
        if (c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F)
            c = L'_';
    // "." and ".." (or any leading dot run) never name a folder this way.
    for (wchar_t& c : sSafe) {
        if (c != L'.')
            break;
        c = L'_';
    }
    return sSafe;
}

MaterialSet::MaterialSet() : m_pDiffuseMapSignal(new MaterialDiffuseMapSignal()) {}

MaterialSet::~MaterialSet()
{
    m_pChangeList.reset();
    m_pCurrent.reset();
    m_Materials.clear();
}

MaterialDiffuseMapSignal& MaterialSet::DiffuseMapChangedSignal()
{
    return *m_pDiffuseMapSignal;
}

MaterialPtr MaterialSet::GetMaterial(int nID) const
{
    for (const auto& pMat : m_Materials)
        if (pMat->GetID() == nID)
            return pMat;
    return MaterialPtr();
}

MaterialPtr MaterialSet::FindMaterialByName(const std::string& sName) const
{
    for (const auto& pMat : m_Materials)
        if (pMat->GetName() == sName)
            return pMat;
    return MaterialPtr();
}

void MaterialSet::Record(const MaterialSetChangePtr& pRecord)
{
    if (m_bInChange && m_pChangeList)
        m_pChangeList->Append(pRecord);
}

MaterialPtr MaterialSet::CreateMaterial(const std::string& sName)
{
    if (FindMaterialByName(sName))
        return MaterialPtr();
    MaterialPtr pMat(new Material());
    pMat->SetID(m_nNextID++);
    pMat->SetName(sName);
    m_Materials.push_back(pMat);
    return pMat;
}

MaterialPtr MaterialSet::AddMaterial(const std::string& sName)
{
    MaterialPtr pMat = CreateMaterial(sName);
    if (pMat && m_bInChange)
        Record(MaterialSetChangePtr(new MaterialAddedChange(pMat)));
    return pMat;
}

MaterialPtr MaterialSet::GetOrAddMaterial(const std::string& sName)
{
    MaterialPtr pMat = FindMaterialByName(sName);
    return pMat ? pMat : AddMaterial(sName);
}

MaterialPtr MaterialSet::CreateGeneratedMaterial(bool bWithMap, int nSize, bool bWithPacker)
{
    MaterialPtr pMat = CreateMaterial(kPlaceholderName);
    if (!pMat) // the placeholder name is taken: nothing sensible can be made
        return pMat;
    pMat->SetName(FormatString("GeneratedMat%d", pMat->GetID()));
    const std::uint32_t nMapSize = std::uint32_t(std::max(0, nSize == 0 ? m_nDefaultMapSize : nSize));
    if (bWithMap) {
        pMat->SetDiffuseMap(boost::shared_ptr<Image>(new Image(nMapSize, nMapSize, 4)));
        if (bWithPacker) {
            ImagePackerPtr pPacker(new ImagePacker());
            pPacker->SetImage(pMat->DiffuseMap());
            pMat->SetImagePacker(pPacker);
        }
    }
    if (m_bInChange)
        Record(MaterialSetChangePtr(new MaterialAddedChange(pMat)));
    return pMat;
}

bool MaterialSet::InsertMaterial(const MaterialPtr& pMaterial)
{
    lgASSERT(!m_bInChange);
    if (!pMaterial)
        return false;
    for (const auto& pMat : m_Materials)
        if (pMat->GetName() == pMaterial->GetName() || pMat->GetID() == pMaterial->GetID())
            return false;
    m_Materials.push_back(pMaterial);
    m_nNextID = std::max(m_nNextID, pMaterial->GetID() + 1);
    return true;
}

bool MaterialSet::ReinsertMaterial(const MaterialPtr& pMaterial)
{
    lgASSERT(!m_bInChange);
    if (!pMaterial || GetMaterial(pMaterial->GetID()))
        return false;
    m_Materials.push_back(pMaterial);
    m_nNextID = std::max(m_nNextID, pMaterial->GetID() + 1);
    return true;
}

bool MaterialSet::RemoveMaterial(int nID)
{
    auto it = std::find_if(m_Materials.begin(), m_Materials.end(),
                           [nID](const MaterialPtr& p) { return p->GetID() == nID; });
    if (it == m_Materials.end())
        return false;
    const MaterialPtr pRemoved = *it;
    m_Materials.erase(it);
    int nLargest = -1;
    for (const auto& pMat : m_Materials)
        nLargest = std::max(nLargest, pMat->GetID());
    m_nNextID = nLargest + 1;
    if (m_bInChange)
        Record(MaterialSetChangePtr(new MaterialRemovedChange(pRemoved)));
    return true;
}

bool MaterialSet::BuildIDMap(const MaterialSet& other, bool bAllowNewIDs, IDMap& idMap) const
{
    std::set<int> used;
    for (const auto& pMat : m_Materials)
        used.insert(pMat->GetID());
    std::set<int> assigned;
    int nCounter = m_nNextID;
    // New IDs skip every ID this set uses or this append already gave out,
    // so the merged set's IDs stay unique.
    auto nextFree = [&] {
        while (used.count(nCounter) || assigned.count(nCounter))
            ++nCounter;
        return nCounter++;
    };
    for (const auto& pMat : other.m_Materials) {
        const int c = pMat->GetID();
        if (used.count(c) || assigned.count(c)) {
            if (used.count(c) && !bAllowNewIDs)
                return false;
            const int nNew = nextFree();
            idMap[std::uint32_t(c)] = std::uint32_t(nNew);
            assigned.insert(nNew);
        } else {
            idMap[std::uint32_t(c)] = std::uint32_t(c);
            assigned.insert(c);
        }
    }
    return true;
}

bool MaterialSet::AppendMaterials(MaterialSet& other, bool bAllowNewIDs, IDMap* pIDMap, bool bShare)
{
    IDMap localMap;
    IDMap& idMap = pIDMap ? *pIDMap : localMap;
    if (!BuildIDMap(other, bAllowNewIDs, idMap))
        return false;
    const std::list<MaterialPtr> source = other.m_Materials;
    for (const auto& pSource : source) {
        MaterialPtr pMat = bShare ? pSource : pSource->Clone();
        pMat->SetID(int(idMap[std::uint32_t(pSource->GetID())]));
        m_Materials.push_back(pMat);
        if (m_bInChange)
            Record(MaterialSetChangePtr(new MaterialAddedChange(pMat)));
        m_nNextID = std::max(m_nNextID, pMat->GetID() + 1);
    }
    return true;
}

bool MaterialSet::RemapMaterialIDs(const IDMap& idMap)
{
    lgASSERT(!m_bInChange);
    std::vector<int> vNew;
    std::set<int> oldIDs, newIDs;
    for (const auto& pMat : m_Materials) {
        auto it = idMap.find(std::uint32_t(pMat->GetID()));
        const int nNew = it == idMap.end() ? pMat->GetID() : int(it->second);
        vNew.push_back(nNew);
        oldIDs.insert(pMat->GetID());
        newIDs.insert(nNew);
    }
    if (oldIDs.size() != newIDs.size())
        return false;
    std::size_t i = 0;
    int nLargest = -1;
    for (const auto& pMat : m_Materials) {
        pMat->SetID(vNew[i++]);
        nLargest = std::max(nLargest, pMat->GetID());
    }
    m_nNextID = nLargest + 1;
    return true;
}

boost::shared_ptr<MaterialSet> MaterialSet::Clone(const std::vector<int>* pIDList) const
{
    boost::shared_ptr<MaterialSet> pCopy(new MaterialSet());
    if (pIDList) {
        for (int nID : *pIDList)
            if (MaterialPtr pMat = GetMaterial(nID)) {
                pCopy->m_Materials.push_back(pMat->Clone());
                pCopy->m_nNextID = std::max(pCopy->m_nNextID, nID + 1);
            }
    } else {
        for (const auto& pMat : m_Materials)
            pCopy->m_Materials.push_back(pMat->Clone());
        pCopy->m_nNextID = m_nNextID;
    }
    pCopy->m_nDefaultMapSize = m_nDefaultMapSize;
    if (m_pCurrent)
        pCopy->m_pCurrent = pCopy->FindMaterialByName(m_pCurrent->GetName());
    return pCopy;
}

bool MaterialSet::HasDiffuseMaps() const
{
    return std::any_of(m_Materials.begin(), m_Materials.end(),
                       [](const MaterialPtr& p) { return bool(p->DiffuseMap()); });
}

void MaterialSet::SetCurrentMaterial(const MaterialPtr& pMaterial)
{
    if (pMaterial && GetMaterial(pMaterial->GetID()) == pMaterial)
        m_pCurrent = pMaterial;
}

MaterialSet::PackResult MaterialSet::PackImage(const Image& image)
{
    PackResult result;
    const int w = int(image.Width()), h = int(image.Height());
    ImagePacker::Rect rect;
    const std::list<MaterialPtr> materials = m_Materials;
    for (const auto& pMat : materials) {
        const ImagePackerPtr& pPacker = pMat->GetImagePacker();
        if (pPacker && pPacker->CanInsert(w, h) &&
            pPacker->Insert(w, h, image.Buffer().data(), image.Channels(), rect)) {
            result.pMaterial = pMat;
            break;
        }
    }
    if (!result.pMaterial) {
        MaterialPtr pMat = CreateGeneratedMaterial(true, m_nDefaultMapSize, true);
        if (pMat && pMat->GetImagePacker() &&
            pMat->GetImagePacker()->Insert(w, h, image.Buffer().data(), image.Channels(), rect))
            result.pMaterial = pMat;
    }
    if (!result.pMaterial)
        return result;
    result.x = rect.x;
    result.y = rect.y;
    result.width = rect.width;
    result.height = rect.height;
    if (m_bInChange) {
        ImageChangePtr pImageChange(new ImageChange());
        const float black[4] = {0, 0, 0, 1};
        pImageChange->SetInserted(image, ImageBox(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height), black);
        boost::shared_ptr<MaterialDiffuseMapChange> pRecord(new MaterialDiffuseMapChange());
        pRecord->Set(result.pMaterial->GetID(), pImageChange);
        Record(pRecord);
        (*m_pDiffuseMapSignal)(pRecord);
    }
    return result;
}

void MaterialSet::BeginChange()
{
    lgASSERT(!m_bInChange);
    m_bInChange = true;
    m_pChangeList.reset(new MaterialSetChangeList());
}

MaterialSetChangeListPtr MaterialSet::EndChange()
{
    lgASSERT(m_bInChange);
    MaterialSetChangeListPtr pList = m_pChangeList;
    m_pChangeList.reset();
    m_bInChange = false;
    return pList;
}

void MaterialSet::CancelChange()
{
    MaterialSetChangeListPtr pList = m_pChangeList;
    m_bInChange = false;
    m_pChangeList.reset();
    if (pList)
        pList->Apply(*this, false);
}

void MaterialSet::LoadDiffuseMaps(ImageFileRequestList& batch, bool bCreatePlaceholders)
{
    for (const auto& pMat : m_Materials) {
        if (!pMat->GetDiffuseMapPath().empty()) {
            batch.AddRequest(pMat->GetDiffuseMapPath());
            if (batch.LoadAll()) {
                boost::shared_ptr<Image> pImage = batch.GetRequestImage(0);
                Material::MakePowerOfTwo(pImage);
                pMat->SetDiffuseMap(pImage);
            } else {
                pMat->SetDiffuseMap(RedPlaceholder());
            }
            batch.Clear();
        } else if (bCreatePlaceholders) {
            pMat->SetDiffuseMap(RedPlaceholder());
            pMat->SetDiffuseMapPath(L"[NO_DIFFUSE_MAP]");
        }
    }
}

void MaterialSet::WriteDiffuseMaps(ImageFileRequestList& batch, const std::wstring& sFolder,
                                   const std::wstring& sPrefix, const std::wstring& sExtension)
{
    namespace fs = std::filesystem;
    batch.Clear();
    for (const auto& pMat : m_Materials) {
        if (!pMat->DiffuseMap())
            continue;
        const bool bHadPath = !pMat->GetDiffuseMapPath().empty();
        std::wstring sExt = sExtension;
        if (bHadPath) {
            const std::wstring sOldExt =
                platform::win::fromOsPath(platform::win::toOsPath(pMat->GetDiffuseMapPath()).extension());
            if (!sOldExt.empty())
                sExt = sOldExt.substr(1);
        }
        // The material name comes from loaded files: it may only ever name
        // one file inside the folder.
        const std::wstring sFileName =
            sPrefix + SafeFileNameComponent(platform::win::fromOsText(pMat->GetName()) + L"." +
                                            SafeFileNameComponent(sExt));
        const fs::path target =
            (platform::win::toOsPath(sFolder) / platform::win::toOsPath(sFileName)).make_preferred();
        pMat->SetDiffuseMapPath(platform::win::fromOsPath(target.filename()));
        batch.AddRequest(pMat->DiffuseMap(), platform::win::fromOsPath(target));
        const std::string sTarget = target.string();
        const std::string sNewPath = platform::win::toOsText(pMat->GetDiffuseMapPath());
        if (bHadPath)
            lgDebugPrint("Writing material %s to  generated path %s (map path is %s)\n", pMat->GetName().c_str(),
                         sTarget.c_str(), sNewPath.c_str());
        else
            lgDebugPrint("Writing material %s to generated path %s (map path is %s)\n", pMat->GetName().c_str(),
                         sTarget.c_str(), sNewPath.c_str());
    }
    batch.SaveAll();
    batch.Clear();
}

void MaterialSet::Store(BinarySerializer& s, IImageCodec* pCodec) const
{
    s.WriteString(kSetTagV2);
    s.WriteInt(std::uint32_t(m_nNextID));
    s.WriteInt(std::uint32_t(m_nDefaultMapSize));
    s.WriteInt(std::int32_t(m_Materials.size()));
    for (const auto& pMat : m_Materials)
        pMat->Store(s, pCodec);
    s.WriteInt(m_pCurrent ? std::uint32_t(m_pCurrent->GetID()) : kNoMaterial);
}

bool MaterialSet::Restore(BinarySerializer& s, IImageCodec* pCodec)
{
    std::string sTag;
    std::uint32_t nNextID = 0, nMapSize = 0;
    std::int32_t nCount = 0;
    if (!s.ReadString(sTag) || !s.ReadUInt(nNextID) || !s.ReadUInt(nMapSize) || !s.ReadInt(nCount))
        return false;
    m_nNextID = int(nNextID);
    m_nDefaultMapSize = int(nMapSize);
    bool bAllOK = true;
    for (std::int32_t i = 0; i < nCount; ++i) {
        // Each material needs at least its tag, ID, name and path: a count
        // that the bytes cannot hold fails at the first missing material.
        MaterialPtr pMat(new Material());
        const bool bOK = pMat->Restore(s, pCodec);
        m_Materials.push_back(pMat);
        if (!bOK) {
            bAllOK = false;
            if (s.BytesRemaining() == 0 && i + 1 < nCount)
                return false;
        }
    }
    if (sTag == kSetTagV2) {
        std::uint32_t nCurrent = 0;
        if (!s.ReadUInt(nCurrent))
            return false;
        if (nCurrent != kNoMaterial)
            m_pCurrent = GetMaterial(int(nCurrent));
    }
    (void)kSetTagV1;
    return bAllOK;
}

} // namespace gsk
