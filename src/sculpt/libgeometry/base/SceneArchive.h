#pragma once
// The data store of a scene: it fixes the version text ("plexar 3"), keeps
// the version number parsed from it, and can hold one attached object for its
// user, which it never reads.

#include "sculpt/libgeometry/base/DataStore.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace px {

class SceneArchive : public gsk::DataStore
{
public:
    SceneArchive();
    ~SceneArchive() override;

    // Also sets the version number.
    void SetVersion(const std::string& sVersion) override;
    virtual void SetAttachment(const boost::shared_ptr<void>& pAttachment);
    virtual boost::shared_ptr<void> GetAttachment() const;

    std::uint32_t GetVersionNumber() const { return m_nVersionNumber; }

private:
    std::uint32_t m_nVersionNumber = 3;
    boost::shared_ptr<void> m_pAttachment;
};

} // namespace px
