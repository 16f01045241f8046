#include "sculpt/libmeshtools/Core/ToolRegistry.h"

#include "sculpt/libgeometry/base/lgAssert.h"

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ToolRegistry";

} // namespace

bool ToolRegistry::RegisterType(unsigned nType)
{
    if (!m_RegisteredTypes.insert(nType).second)
        return false;
    // The next code handed out stays above every registered one.
    if (nType + 1 > m_nNextType)
        m_nNextType = nType + 1;
    return true;
}

unsigned ToolRegistry::AllocateType()
{
    const unsigned nType = m_nNextType;
    m_RegisteredTypes.insert(nType);
    ++m_nNextType;
    return nType;
}

bool ToolRegistry::RegisterBuilder(unsigned nType, boost::shared_ptr<ToolBuilder> pBuilder)
{
    if (m_RegisteredTypes.count(nType) == 0) {
        gsk::lgRaiseDevelError();
        return false;
    }
    if (!pBuilder || pBuilder->m_nType != 0) {
        lgASSERT(false);
        return false;
    }
    pBuilder->m_nType = int(nType);
    m_Builders[nType] = Entry{nType, pBuilder};
    return true;
}

boost::shared_ptr<ToolBuilder> ToolRegistry::FindBuilder(unsigned nType) const
{
    auto it = m_Builders.find(nType);
    return it == m_Builders.end() ? nullptr : it->second.pBuilder;
}

} // namespace px
