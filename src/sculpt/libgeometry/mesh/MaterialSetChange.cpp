#include "sculpt/libgeometry/mesh/MaterialSetChange.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/ImageChange.h"
#include "sculpt/libgeometry/mesh/Material.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MaterialSetChange";

void InsertCopy(MaterialSet& set, const boost::shared_ptr<Material>& pCopy)
{
    const bool bOK = set.ReinsertMaterial(pCopy->Clone());
    lgASSERT(bOK);
}

void RemoveByID(MaterialSet& set, int nID)
{
    const bool bOK = set.RemoveMaterial(nID);
    lgASSERT(bOK);
}
} // namespace

MaterialAddedChange::MaterialAddedChange(const boost::shared_ptr<Material>& pMaterial) : m_pCopy(pMaterial->Clone()) {}
std::uint64_t MaterialAddedChange::GetByteSize() const { return m_pCopy->GetByteSize(); }
int MaterialAddedChange::GetMaterialID() const { return m_pCopy->GetID(); }
void MaterialAddedChange::Apply(MaterialSet& set, bool bRedo) const
{
    if (bRedo)
        InsertCopy(set, m_pCopy);
    else
        RemoveByID(set, m_pCopy->GetID());
}

MaterialRemovedChange::MaterialRemovedChange(const boost::shared_ptr<Material>& pMaterial) : m_pCopy(pMaterial->Clone()) {}
std::uint64_t MaterialRemovedChange::GetByteSize() const { return m_pCopy->GetByteSize(); }
int MaterialRemovedChange::GetMaterialID() const { return m_pCopy->GetID(); }
void MaterialRemovedChange::Apply(MaterialSet& set, bool bRedo) const
{
    if (bRedo)
        RemoveByID(set, m_pCopy->GetID());
    else
        InsertCopy(set, m_pCopy);
}

void MaterialDiffuseMapChange::Set(int nMaterialID, const boost::shared_ptr<ImageChange>& pChange)
{
    m_nMaterialID = nMaterialID;
    m_pImageChange = pChange;
}

std::uint64_t MaterialDiffuseMapChange::GetByteSize() const
{
    return (m_pImageChange ? m_pImageChange->GetByteSize() : 0) + 32;
}

void MaterialDiffuseMapChange::Apply(MaterialSet& set, bool bRedo) const
{
    const MaterialPtr pMat = set.GetMaterial(m_nMaterialID);
    lgASSERT(pMat && pMat->DiffuseMap());
    // Without its material or map the record touches no image at all.
    if (!pMat || !pMat->DiffuseMap() || !m_pImageChange)
        return;
    m_pImageChange->Apply(*pMat->DiffuseMap(), bRedo);
}

std::uint64_t MaterialSetChangeList::GetByteSize() const
{
    std::uint64_t nSize = 0;
    for (const auto& pRecord : m_vRecords)
        nSize += pRecord->GetByteSize();
    return nSize;
}

void MaterialSetChangeList::Apply(MaterialSet& set, bool bRedo) const
{
    if (bRedo) {
        for (const auto& pRecord : m_vRecords)
            pRecord->Apply(set, true);
    } else {
        for (auto it = m_vRecords.rbegin(); it != m_vRecords.rend(); ++it)
            (*it)->Apply(set, false);
    }
}

} // namespace gsk
