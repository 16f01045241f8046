#pragma once
// The version of the model file format: current 1.9, oldest supported 0.6;
// files of version 1.7 or older need migration.

#include <cstdint>
#include <string>

namespace Morvik::Objects {

struct VxmFileVersion {
    std::uint8_t major;
    std::uint8_t minor;

    static const VxmFileVersion InvalidVersion;

    // The current version.
    VxmFileVersion();
    VxmFileVersion(std::uint8_t majorVersion, std::uint8_t minorVersion);
    // Parses "major.minor". A text without exactly one "." stands for the
    // current version; the two parts are read like C atoi and kept modulo 256.
    explicit VxmFileVersion(const std::string& text);
    VxmFileVersion(const VxmFileVersion&) = default;
    VxmFileVersion& operator=(const VxmFileVersion&) = default;
    VxmFileVersion& operator=(VxmFileVersion&&) = default;

    bool operator==(const VxmFileVersion& other) const;
    bool operator!=(const VxmFileVersion& other) const;
    bool operator<(const VxmFileVersion& other) const;
    bool operator<=(const VxmFileVersion& other) const;
    bool operator>(const VxmFileVersion& other) const;
    bool operator>=(const VxmFileVersion& other) const;

    bool IsValid() const;
    bool IsCurrentVersion() const;
    bool IsNewerVersionThanSupported() const;
    bool IsOlderVersionThanSupported() const;
    bool IsSupportedVersion() const;
    bool isMigrationRequired() const;
    // "1.9"; "Invalid vxm file version" for the invalid version.
    std::string ToString() const;
};

} // namespace Morvik::Objects
