#include "common/objects/OctreeCellAdress.h"

#include <algorithm>
#include <cstdlib>

namespace Morvik::Objects {

namespace {

// Sibling across each axis for codes 1 to 8; a negative entry marks a code on
// the high side of that axis.
constexpr int kSiblingAcrossAxis[8][3] = {
    {3, -5, 2}, {4, -6, -1}, {-1, -7, 4}, {-2, -8, -3},
    {7, 1, 6},  {8, 2, -5},  {-5, 3, 8},  {-6, 4, -7},
};

constexpr std::uint64_t kMaxDecimalDigits = 19;

} // namespace

OctreeCellAdress::OctreeCellAdress() : m_codes(std::make_unique<std::vector<std::uint8_t>>()) {}

OctreeCellAdress::OctreeCellAdress(std::int64_t value) : OctreeCellAdress()
{
    if (value <= 0)
        return;
    for (; value > 0; value /= 10) {
        const auto digit = static_cast<std::uint8_t>(value % 10);
        if (digit == 9) {
            m_codes->clear();
            return;
        }
        m_codes->push_back(digit);
    }
    std::reverse(m_codes->begin(), m_codes->end());
}

OctreeCellAdress::OctreeCellAdress(const OctreeCellAdress& other)
    : m_codes(std::make_unique<std::vector<std::uint8_t>>(*other.m_codes))
{
}

OctreeCellAdress& OctreeCellAdress::operator=(const OctreeCellAdress& other)
{
    if (this != &other)
        *m_codes = *other.m_codes;
    return *this;
}

OctreeCellAdress::~OctreeCellAdress() = default;

std::uint64_t OctreeCellAdress::size() const
{
    return m_codes->size();
}

std::uint8_t OctreeCellAdress::at(std::int32_t position) const
{
    return (*m_codes)[static_cast<std::size_t>(position)];
}

const void* OctreeCellAdress::data() const
{
    return m_codes->data();
}

void OctreeCellAdress::push_back(const std::uint8_t& code) const
{
    m_codes->push_back(code);
}

void OctreeCellAdress::pop_back() const
{
    if (!m_codes->empty())
        m_codes->pop_back();
}

void OctreeCellAdress::clear() const
{
    m_codes->clear();
}

void OctreeCellAdress::resize(std::uint64_t count) const
{
    m_codes->resize(count, 0);
}

void OctreeCellAdress::removeFromFront(std::uint64_t count) const
{
    if (count == 0 || count > m_codes->size())
        return;
    m_codes->erase(m_codes->begin(), m_codes->begin() + static_cast<std::ptrdiff_t>(count));
}

bool OctreeCellAdress::getNextChildcode(const OctreeCellAdress& parent, std::uint8_t& code) const
{
    if (parent.size() >= size())
        return false;
    code = (*m_codes)[parent.size()];
    return true;
}

OctreeCellAdress OctreeCellAdress::neighbor(ECellFaceDir direction) const
{
    OctreeCellAdress result(*this);
    auto& codes = *result.m_codes;
    const int axis = static_cast<int>(direction) / 2;
    const bool towardsHigh = (static_cast<int>(direction) % 2) == 0;
    for (std::size_t i = codes.size(); i-- > 0;) {
        const std::uint8_t code = codes[i];
        if (code < 1 || code > 8 || axis < 0 || axis > 2) {
            codes[i] = 255;
            return result;
        }
        const int entry = kSiblingAcrossAxis[code - 1][axis];
        codes[i] = static_cast<std::uint8_t>(std::abs(entry));
        // Moving towards the high side from a high-side child (or towards the
        // low side from a low-side child) leaves the parent: carry upwards.
        const bool carry = (entry < 0 && towardsHigh) || (entry > 0 && !towardsHigh);
        if (!carry)
            return result;
        if (i == 0)
            return OctreeCellAdress(*this); // outside the root cell
    }
    return result;
}

bool OctreeCellAdress::isArrayEqual(const OctreeCellAdress& other) const
{
    return *m_codes == *other.m_codes;
}

bool OctreeCellAdress::operator==(const OctreeCellAdress& other) const
{
    return isArrayEqual(other);
}

bool OctreeCellAdress::operator!=(const OctreeCellAdress& other) const
{
    return !isArrayEqual(other);
}

bool OctreeCellAdress::isEqual(const OctreeCellAdress& other) const
{
    return isArrayEqual(other);
}

bool OctreeCellAdress::operator<(const OctreeCellAdress& other) const
{
    if (m_codes->size() != other.m_codes->size())
        return m_codes->size() < other.m_codes->size();
    return std::lexicographical_compare(m_codes->begin(), m_codes->end(), other.m_codes->begin(),
                                        other.m_codes->end());
}

std::int64_t OctreeCellAdress::decimalValue() const
{
    if (m_codes->size() > kMaxDecimalDigits)
        return -1;
    // Unsigned arithmetic: codes outside 0 to 8 (a neighbour marked 255) may
    // run past the signed range, which must wrap rather than be undefined.
    std::uint64_t value = 0;
    for (const std::uint8_t code : *m_codes)
        value = value * 10 + code;
    return static_cast<std::int64_t>(value);
}

OctreeCellAdress::operator std::int64_t() const
{
    return decimalValue();
}

std::int64_t OctreeCellAdress::operator-(const OctreeCellAdress& other) const
{
    return decimalValue() - other.decimalValue();
}

OctreeCellAdress OctreeCellAdress::operator+(std::int64_t delta) const
{
    return OctreeCellAdress(decimalValue() + delta);
}

OctreeCellAdress OctreeCellAdress::operator-(std::int64_t delta) const
{
    return OctreeCellAdress(decimalValue() - delta);
}

} // namespace Morvik::Objects
