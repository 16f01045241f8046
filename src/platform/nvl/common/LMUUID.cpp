#include "platform/nvl/common/LMUUID.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string_view>

namespace Norvel::Esmira::Common {
namespace {

std::mt19937_64& generator()
{
    // One generator per thread: ids are made on many worker threads at once.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isDashPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

} // namespace

LMUUID::LMUUID()
{
    auto& engine = generator();
    for (std::size_t i = 0; i < 16; i += 8) {
        std::uint64_t word = engine();
        for (std::size_t k = 0; k < 8; ++k)
            m_bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    m_bytes[6] = static_cast<unsigned char>((m_bytes[6] & 0x0F) | 0x40); // version 4
    m_bytes[8] = static_cast<unsigned char>((m_bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
}

LMUUID::LMUUID(const unsigned char* bytes, std::size_t length) : m_bytes{}
{
    if (bytes != nullptr)
        std::copy_n(bytes, std::min(length, m_bytes.size()), m_bytes.begin());
}

LMUUID::LMUUID(const std::string& text) : m_bytes{}
{
    if (!tryParse(text, *this))
        throw std::invalid_argument("LMUUID: malformed identifier text \"" + text + "\"");
}

LMUUID LMUUID::nil_uuid() { return LMUUID(NilTag{}); }

bool LMUUID::tryParse(const std::string& text, LMUUID& result)
{
    // Accepts the plain form and the same form enclosed in braces.
    std::string_view view(text);
    if (view.size() == 38 && view.front() == '{' && view.back() == '}')
        view = view.substr(1, 36);
    if (view.size() != 36)
        return false;
    std::array<unsigned char, 16> bytes{};
    std::size_t byteIndex = 0;
    for (std::size_t i = 0; i < view.size();) {
        if (isDashPosition(i)) {
            if (view[i] != '-') return false;
            ++i;
            continue;
        }
        int high = hexDigit(view[i]);
        int low = hexDigit(view[i + 1]);
        if (high < 0 || low < 0 || isDashPosition(i + 1)) return false;
        bytes[byteIndex++] = static_cast<unsigned char>(high * 16 + low);
        i += 2;
    }
    result.m_bytes = bytes;
    return true;
}

bool LMUUID::isNil() const
{
    return std::all_of(m_bytes.begin(), m_bytes.end(), [](unsigned char b) { return b == 0; });
}

std::string LMUUID::getString() const
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[m_bytes[i] >> 4]);
        text.push_back(digits[m_bytes[i] & 0x0F]);
    }
    return text;
}

std::uint64_t hash_value(const LMUUID& id)
{
    // FNV-1a over the binary form: stable across runs and processes.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < LMUUID::size(); ++i) {
        hash ^= id.data()[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace Norvel::Esmira::Common
