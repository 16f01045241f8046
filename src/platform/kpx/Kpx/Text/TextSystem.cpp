#include "platform/kpx/Kpx/Text/TextSystem.h"

namespace Kpx::Text {

TextSystem* TextSystem::Instance()
{
    static TextSystem system;
    return &system;
}

bool TextSystem::Initialize(Devices::AVirtualDevice*)
{
    mInitialized = true;
    return true;
}

void TextSystem::Release() { mInitialized = false; }

} // namespace Kpx::Text
