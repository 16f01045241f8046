#include "platform/kpx/Kpx/Graphics/GFXToolkit.h"

#include <atomic>

namespace Kpx::Graphics {

namespace {
std::atomic<bool> gRunning{false};
}

bool GFXToolkit::Initialize()
{
    gRunning = true;
    return true;
}

void GFXToolkit::Reset() {}
void GFXToolkit::Shutdown() { gRunning = false; }
bool GFXToolkit::IsInitialized() { return gRunning; }

bool InitStyleGraphs() { return true; }
bool InitRetainedVisualEffects() { return true; }

} // namespace Kpx::Graphics
