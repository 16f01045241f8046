#pragma once
// The address of an octree cell: the path of child codes (1 to 8) from the
// root, first the child of the root, last the deepest level. The empty path
// names the root.
//
// Child code c, with k = c - 1, lies on the high-x half of its parent when
// k & 2 is set, on the high-y half when k & 4 is clear and on the high-z half
// when k & 1 is set.
//
// The codes live behind one owning pointer so that the object's layout does
// not depend on its depth; the modifying members are const (constness covers
// the pointer only) and callers treat them as writes.

#include "common/objects/ECellFaceDir.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvik::Objects {

class OctreeCellAdress {
public:
    OctreeCellAdress();
    // Builds the address whose codes are the decimal digits of value, most
    // significant first. Zero or negative values, and values with a digit 9,
    // give the empty address.
    explicit OctreeCellAdress(std::int64_t value);
    OctreeCellAdress(const OctreeCellAdress& other);
    OctreeCellAdress& operator=(const OctreeCellAdress& other);
    ~OctreeCellAdress();

    std::uint64_t size() const;
    // The position must be below size().
    std::uint8_t at(std::int32_t position) const;
    const void* data() const;

    void push_back(const std::uint8_t& code) const;
    void pop_back() const;
    void clear() const;
    void resize(std::uint64_t count) const;
    void removeFromFront(std::uint64_t count) const;

    // The code of this address at depth parent.size(), when parent is
    // shallower. Whether parent is a prefix of this address is not tested.
    bool getNextChildcode(const OctreeCellAdress& parent, std::uint8_t& code) const;
    // The cell of the same depth across the given face. A neighbour outside
    // the root cell is returned as an unchanged copy of this address.
    OctreeCellAdress neighbor(ECellFaceDir direction) const;

    bool operator==(const OctreeCellAdress& other) const;
    bool operator!=(const OctreeCellAdress& other) const;
    bool isEqual(const OctreeCellAdress& other) const;
    // Shorter addresses come first; equal lengths compare code by code.
    bool operator<(const OctreeCellAdress& other) const;

    // The codes read as decimal digits: 0 for the root, -1 beyond 19 codes.
    operator std::int64_t() const;
    std::int64_t operator-(const OctreeCellAdress& other) const;
    OctreeCellAdress operator+(std::int64_t delta) const;
    OctreeCellAdress operator-(std::int64_t delta) const;

protected:
    bool isArrayEqual(const OctreeCellAdress& other) const;

private:
    std::int64_t decimalValue() const;

    std::unique_ptr<std::vector<std::uint8_t>> m_codes;
};

} // namespace Morvik::Objects
