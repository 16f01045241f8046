#include "sculpt/libgeometry/base/SceneArchive.h"

#include <limits>
#include <locale>
#include <sstream>

namespace px {

namespace {

// The integer after the first blank-separated word, or 0 without one.
std::uint32_t VersionNumberOf(const std::string& sVersion)
{
    std::istringstream items(sVersion);
    items.imbue(std::locale::classic());
    std::string sWord;
    long long nNumber = 0;
    if (!(items >> sWord >> nNumber))
        return 0;
    if (nNumber < 0 || nNumber > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(nNumber);
}

} // namespace

SceneArchive::SceneArchive() : gsk::DataStore("plexar 3") {}

SceneArchive::~SceneArchive() = default;

void SceneArchive::SetVersion(const std::string& sVersion)
{
    gsk::DataStore::SetVersion(sVersion);
    m_nVersionNumber = VersionNumberOf(sVersion);
}

void SceneArchive::SetAttachment(const boost::shared_ptr<void>& pAttachment)
{
    m_pAttachment = pAttachment;
}

boost::shared_ptr<void> SceneArchive::GetAttachment() const
{
    return m_pAttachment;
}

} // namespace px
