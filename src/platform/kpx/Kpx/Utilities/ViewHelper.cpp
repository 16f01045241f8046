#include "platform/kpx/Kpx/Utilities/ViewHelper.h"

#include "platform/kpx/Kpx/Objects/IWorld.h"

namespace Kpx::Utilities {

Objects::SBox3 ViewHelper::GetWorldBox(double lod, std::uint32_t flags, const Objects::IWorld* world, bool)
{
    return world ? world->WorldBox(lod, flags) : Objects::SBox3();
}

} // namespace Kpx::Utilities
