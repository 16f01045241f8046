#pragma once

#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kpx::Devices {

// A device without a display: it draws nothing and records each call as a
// line of text ("Clear 0x3", "Draw 4 12 indexed", ...), so that scene code
// can be tested without a GPU. Feature level 50. API "VirtualDeviceNull".
class NullVirtualDevice : public AVirtualDevice {
public:
    NullVirtualDevice();

    const wchar_t* ClassName() const override { return L"NullVirtualDevice"; }
    static const Objects::UString* ApiName();

    void BeginFrame() override;
    void EndFrame() override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(std::uint32_t mask, const vec4<float>& rgba, float depth, int stencil) override;
    void DrawPrimitives(Objects::EPrimitiveType type, int primitiveCount, bool indexed) override;

    std::vector<std::string> Calls() const;
    void ClearCalls();

private:
    void Record(std::string call);
    mutable std::mutex mLock;
    std::vector<std::string> mCalls;
};

} // namespace Kpx::Devices
