#pragma once
// Old-to-new ID map, readable both ways. Dense maps are vectors sized by
// Initialize; sparse maps are ordered maps; a shift map stores nothing and
// maps every ID by a constant offset.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace gsk {

class IDMap {
public:
    enum Mode : std::int32_t { Dense = 0, Sparse = 1, Shift = 2 };

    explicit IDMap(bool bSparse = false) : m_nMode(bSparse ? Sparse : Dense) {}
    // Sparse or dense, initialised to the two sizes.
    IDMap(std::uint64_t nOldSize, std::uint64_t nNewSize, bool bSparse) : IDMap(bSparse)
    {
        Initialize(nOldSize, nNewSize);
    }
    virtual ~IDMap() = default;

    void Initialize(std::uint64_t nOldSize, std::uint64_t nNewSize);
    void SetMapping(unsigned vOld, unsigned vNew);
    unsigned GetMapping(unsigned vOld) const;
    unsigned GetInverseMapping(unsigned vNew) const;

    // Maps nCount IDs in place: old to new with bForward, new to old without.
    void MapIDs(unsigned* pIDs, std::size_t nCount, bool bForward) const;
    // Replaces the set's IDs by their mappings (IDs mapping alike merge).
    void MapIDSet(std::set<unsigned>& ids, bool bForward) const;

    // Selects shift mode: new = old + nShift.
    void SetShift(std::int32_t nShift)
    {
        m_nMode = Shift;
        m_nShift = nShift;
    }
    // The map read the other way: forward and inverse tables change places
    // and a shift turns negative.
    void Invert()
    {
        m_vForward.swap(m_vInverse);
        m_forward.swap(m_inverse);
        m_nShift = -m_nShift;
    }
    Mode GetMode() const { return m_nMode; }
    std::int32_t GetShift() const { return m_nShift; }
    std::uint64_t GetOldSize() const { return nOldSize; }
    std::uint64_t GetNewSize() const { return nNewSize; }

    std::uint64_t nOldSize = 0;
    std::uint64_t nNewSize = 0;
    // When set, an ID without an entry maps to itself instead of InvalidID.
    std::int32_t bIdentityDefault = 0;

private:
    Mode m_nMode;
    std::int32_t m_nShift = 0;
    std::vector<unsigned> m_vForward;
    std::vector<unsigned> m_vInverse;
    std::map<unsigned, unsigned> m_forward;
    std::map<unsigned, unsigned> m_inverse;
};

} // namespace gsk
