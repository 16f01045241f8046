#pragma once

namespace Kpx::Graphics {

// Start-up and shut-down of the graphics toolkit. The layer keeps no
// toolkit state of its own beyond what its classes create on demand, so
// these only record whether it is running.
class GFXToolkit {
public:
    static bool Initialize();
    // Drops what was made while running (nothing is cached here).
    static void Reset();
    static void Shutdown();
    static bool IsInitialized();
};

// The stock style graphs and retained visual effects are built on first
// use; these answer true.
bool InitStyleGraphs();
bool InitRetainedVisualEffects();

} // namespace Kpx::Graphics
