#include "sculpt/libgeometry/mesh/IDMap.h"

#include "sculpt/libgeometry/base/lgAssert.h"

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/IDMap";
constexpr unsigned kInvalid = 0xFFFFFFFFu;

unsigned lookup(const std::vector<unsigned>& v, const std::map<unsigned, unsigned>& m, bool bSparse, unsigned id,
                bool bIdentity)
{
    if (bSparse) {
        auto it = m.find(id);
        if (it != m.end())
            return it->second;
    } else if (id < v.size() && v[id] != kInvalid) {
        return v[id];
    }
    return bIdentity ? id : kInvalid;
}
} // namespace

void IDMap::Initialize(std::uint64_t nOld, std::uint64_t nNew)
{
    nOldSize = nOld;
    nNewSize = nNew;
    switch (m_nMode) {
    case Shift:
        lgASSERT(nNewSize == nOldSize+m_nShift);
        break;
    case Sparse:
        m_forward.clear();
        m_inverse.clear();
        break;
    case Dense:
        m_vForward.assign(nOld, kInvalid);
        m_vInverse.assign(nNew, kInvalid);
        break;
    }
}

void IDMap::SetMapping(unsigned vOld, unsigned vNew)
{
    switch (m_nMode) {
    case Shift:
        lgASSERT(vNew == vOld+m_nShift);
        break;
    case Sparse:
        m_forward[vOld] = vNew;
        if (vNew != kInvalid)
            m_inverse[vNew] = vOld;
        break;
    case Dense:
        if (vOld < m_vForward.size())
            m_vForward[vOld] = vNew;
        if (vNew != kInvalid && vNew < m_vInverse.size())
            m_vInverse[vNew] = vOld;
        break;
    }
}

unsigned IDMap::GetMapping(unsigned vOld) const
{
    if (m_nMode == Shift)
        return unsigned(std::int64_t(vOld) + m_nShift);
    return lookup(m_vForward, m_forward, m_nMode == Sparse, vOld, bIdentityDefault != 0);
}

unsigned IDMap::GetInverseMapping(unsigned vNew) const
{
    if (m_nMode == Shift)
        return unsigned(std::int64_t(vNew) - m_nShift);
    return lookup(m_vInverse, m_inverse, m_nMode == Sparse, vNew, bIdentityDefault != 0);
}

} // namespace gsk
