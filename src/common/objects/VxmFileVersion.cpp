#include "common/objects/VxmFileVersion.h"

#include <cctype>

namespace Morvik::Objects {

namespace {

const char* const kCurrentVersionText = "1.9";
const char* const kOldestSupportedText = "0.6";
const char* const kMigrationVersionText = "1.7";

// C atoi without its undefined overflow: leading white space, an optional
// sign, then digits up to the first non-digit; no digits give 0. The result
// is only ever kept modulo 256, so wrapping arithmetic is exact for that.
std::uint8_t atoiModulo256(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::uint8_t>(value);
}

const VxmFileVersion& oldestSupported()
{
    static const VxmFileVersion version{std::string(kOldestSupportedText)};
    return version;
}

const VxmFileVersion& migrationVersion()
{
    static const VxmFileVersion version{std::string(kMigrationVersionText)};
    return version;
}

} // namespace

const VxmFileVersion VxmFileVersion::InvalidVersion(0, 0);

VxmFileVersion::VxmFileVersion() : major(1), minor(9) {}

VxmFileVersion::VxmFileVersion(std::uint8_t majorVersion, std::uint8_t minorVersion)
    : major(majorVersion), minor(minorVersion)
{
}

VxmFileVersion::VxmFileVersion(const std::string& text)
{
    std::string source = text;
    const auto first = source.find('.');
    if (first == std::string::npos || first != source.rfind('.'))
        source = kCurrentVersionText;
    const auto dot = source.find('.');
    major = atoiModulo256(source.substr(0, dot));
    minor = atoiModulo256(source.substr(dot + 1));
}

bool VxmFileVersion::operator==(const VxmFileVersion& other) const
{
    return major == other.major && minor == other.minor;
}

bool VxmFileVersion::operator!=(const VxmFileVersion& other) const
{
    return !(*this == other);
}

bool VxmFileVersion::operator<(const VxmFileVersion& other) const
{
    return major != other.major ? major < other.major : minor < other.minor;
}

bool VxmFileVersion::operator<=(const VxmFileVersion& other) const
{
    return !(other < *this);
}

bool VxmFileVersion::operator>(const VxmFileVersion& other) const
{
    return other < *this;
}

bool VxmFileVersion::operator>=(const VxmFileVersion& other) const
{
    return !(*this < other);
}

bool VxmFileVersion::IsValid() const
{
    return major != 0 || minor != 0;
}

bool VxmFileVersion::IsCurrentVersion() const
{
    return *this == VxmFileVersion();
}

bool VxmFileVersion::IsNewerVersionThanSupported() const
{
    return *this > VxmFileVersion();
}

bool VxmFileVersion::IsOlderVersionThanSupported() const
{
    return *this < oldestSupported();
}

bool VxmFileVersion::IsSupportedVersion() const
{
    return !IsOlderVersionThanSupported() && !IsNewerVersionThanSupported();
}

bool VxmFileVersion::isMigrationRequired() const
{
    return *this <= migrationVersion();
}

std::string VxmFileVersion::ToString() const
{
    if (!IsValid())
        return "Invalid vxm file version";
    return std::to_string(major) + "." + std::to_string(minor);
}

} // namespace Morvik::Objects
