#pragma once

#include <cstdint>
#include <string>

namespace Kpx::Devices {

class TextureInstance;

// Figures of memory, in bytes.
struct MemoryState {
    // Memory of the device's adapter (first figure), then system memory
    // total and available.
    std::int64_t deviceBytes = 0;
    std::int64_t systemBytes = 0;
    std::int64_t systemAvailableBytes = 0;
};

// Answers memory questions for the device layer.
class IMemoryQueryHandler {
public:
    virtual ~IMemoryQueryHandler() = default;
    virtual void Delete() { delete this; }
    virtual std::int64_t DeviceMemorySize(int adapter) = 0;
    virtual std::int64_t SysMemorySize() = 0;
    virtual void UpdateMemoryState() = 0;
};

// The standard memory query: system figures from the operating system;
// the device figure from the OpenGL memory-information extensions where a
// device reported one (SetDeviceMemory), else a fixed 1 GiB, the least a
// device of this system has.
class Win32MemoryQuery : public IMemoryQueryHandler {
public:
    static constexpr std::int64_t kDefaultDeviceBytes = std::int64_t(1) << 30;

    std::int64_t DeviceMemorySize(int adapter) override;
    std::int64_t SysMemorySize() override;
    void UpdateMemoryState() override;
    const MemoryState& State() const { return mState; }
    // The device memory the drawing device found (0: unknown).
    static void SetDeviceMemory(std::int64_t bytes);

protected:
    MemoryState mState;
};

// Clock ticks for frame statistics.
class SystemStats {
public:
    std::int64_t ClockTicks() const;
    double TicksToMSec(std::int64_t ticks) const;
};

// Where the device layer finds its files: the fragment library's path as
// the application resolved it.
class AFileHandler {
public:
    void FragmentLibraryPath(const std::wstring& path);
    std::wstring FragmentLibraryPath() const;

private:
    std::wstring mPath;
};

// An image in memory: rows from the top, 4 bytes a pixel in the order of
// the format (46/54 R, G, B, A; 52/53 B, G, R, A).
struct ImageDescription {
    int width = 0;
    int height = 0;
    int format = 46;
    int GetBytesPerRow() const { return width * 4; }
};

// Reads and writes image files for the device layer. The application
// installs one (the GL back end brings one over Qt's image readers).
class AImageHandler {
public:
    virtual ~AImageHandler() = default;
    // The size of an image file, or false for a file that is not an image
    // the handler knows.
    virtual bool ImageInfo(const std::wstring& path, ImageDescription& out) = 0;
    // Reads an image file into 4-byte pixels of the description's format.
    virtual bool Load(const std::wstring& path, ImageDescription& description, std::string& pixels) = 0;
    // Writes pixels of a description to a file (format by the extension).
    virtual bool Write(const std::wstring& path, const ImageDescription& description, const void* pixels) = 0;
};

} // namespace Kpx::Devices
