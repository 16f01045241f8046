#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Norvel::Esmira::Common {

// A 128-bit identifier. A default-constructed id is a new random (version 4)
// id; use nil_uuid() for the all-zero id. The binary form is 16 bytes in the
// order of the text form (8-4-4-4-12 hexadecimal digits).
class LMUUID {
public:
    LMUUID();
    // Rebuilds an id from its binary form. Missing bytes (length < 16) are
    // zero; bytes beyond the 16th are ignored.
    LMUUID(const unsigned char* bytes, std::size_t length);
    // Parses the text form; throws std::invalid_argument on malformed text.
    explicit LMUUID(const std::string& text);

    static LMUUID nil_uuid();
    static bool tryParse(const std::string& text, LMUUID& result);
    static constexpr std::size_t size() { return 16; }

    const unsigned char* data() const { return m_bytes.data(); }
    unsigned char* data() { return m_bytes.data(); }
    bool isNil() const;
    // Lower-case text form, e.g. "0f8e2c1a-4b7d-4e21-9a3c-5d6e7f809112".
    std::string getString() const;

    friend bool operator==(const LMUUID& a, const LMUUID& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const LMUUID& a, const LMUUID& b) { return a.m_bytes != b.m_bytes; }
    friend bool operator<(const LMUUID& a, const LMUUID& b) { return a.m_bytes < b.m_bytes; }

private:
    struct NilTag {};
    explicit LMUUID(NilTag) : m_bytes{} {}
    std::array<unsigned char, 16> m_bytes;
};

// Deterministic 64-bit hash of the 16 bytes; equal ids hash equally.
std::uint64_t hash_value(const LMUUID& id);

} // namespace Norvel::Esmira::Common

template <>
struct std::hash<Norvel::Esmira::Common::LMUUID> {
    std::size_t operator()(const Norvel::Esmira::Common::LMUUID& id) const noexcept
    {
        return static_cast<std::size_t>(Norvel::Esmira::Common::hash_value(id));
    }
};
