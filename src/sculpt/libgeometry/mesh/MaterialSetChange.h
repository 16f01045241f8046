#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class ImageChange;
class Material;
class MaterialSet;

// Undo record of one edit of a material set. Apply with bRedo true repeats
// the edit, with false reverts it. Records never change once appended.
class MaterialSetChange
{
public:
    virtual ~MaterialSetChange() = default;
    virtual std::uint64_t GetByteSize() const = 0;
    virtual int GetMaterialID() const = 0;
    virtual void Apply(MaterialSet& set, bool bRedo) const = 0;
};

using MaterialSetChangePtr = boost::shared_ptr<MaterialSetChange>;

// A material entered the set; keeps its own copy as it was then.
class MaterialAddedChange : public MaterialSetChange
{
public:
    explicit MaterialAddedChange(const boost::shared_ptr<Material>& pMaterial);
    std::uint64_t GetByteSize() const override;
    int GetMaterialID() const override;
    void Apply(MaterialSet& set, bool bRedo) const override;

private:
    boost::shared_ptr<Material> m_pCopy;
};

// A material left the set; keeps its own copy as it was then.
class MaterialRemovedChange : public MaterialSetChange
{
public:
    explicit MaterialRemovedChange(const boost::shared_ptr<Material>& pMaterial);
    std::uint64_t GetByteSize() const override;
    int GetMaterialID() const override;
    void Apply(MaterialSet& set, bool bRedo) const override;

private:
    boost::shared_ptr<Material> m_pCopy;
};

// A rectangle of a material's diffuse map was overwritten.
class MaterialDiffuseMapChange : public MaterialSetChange
{
public:
    MaterialDiffuseMapChange() = default;
    void Set(int nMaterialID, const boost::shared_ptr<ImageChange>& pChange);
    void Initialize(int nMaterialID, const boost::shared_ptr<ImageChange>& pChange) { Set(nMaterialID, pChange); }
    const boost::shared_ptr<ImageChange>& GetImageChange() const { return m_pImageChange; }

    std::uint64_t GetByteSize() const override;
    int GetMaterialID() const override { return m_nMaterialID; }
    void Apply(MaterialSet& set, bool bRedo) const override;

private:
    int m_nMaterialID = -1;
    boost::shared_ptr<ImageChange> m_pImageChange;
};

// The records of one change of a material set, in the order they happened.
class MaterialSetChangeList : public MaterialSetChange
{
public:
    void Append(const MaterialSetChangePtr& pRecord) { m_vRecords.push_back(pRecord); }
    void Add(const MaterialSetChangePtr& pRecord) { Append(pRecord); }
    const std::vector<MaterialSetChangePtr>& Records() const { return m_vRecords; }

    std::uint64_t GetByteSize() const override;
    int GetMaterialID() const override { return -1; }
    void Apply(MaterialSet& set, bool bRedo) const override;

private:
    std::vector<MaterialSetChangePtr> m_vRecords;
};

using MaterialSetChangeListPtr = boost::shared_ptr<MaterialSetChangeList>;

} // namespace gsk
