#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/base/dvector.h"

#include <cstddef>

namespace gsk {

class BinarySerializer;

// Texture coordinates as a mesh file listed them; blocks of 64 KiB.
class UVList : public dvector<Vector2f>
{
public:
    static constexpr unsigned kBlockSize = 8192;
    explicit UVList(std::size_t nCount = 0) : dvector<Vector2f>(kBlockSize) { resize(nCount); }
    ~UVList() override = default;
    UVList(const UVList&) = default;
    UVList& operator=(const UVList&) = default;

    void Store(BinarySerializer& s) const;
    bool Restore(BinarySerializer& s);
};

// Normals as a mesh file listed them; blocks of 64 KiB.
class NormalList : public dvector<Vector3f>
{
public:
    static constexpr unsigned kBlockSize = 5461;
    explicit NormalList(std::size_t nCount = 0) : dvector<Vector3f>(kBlockSize) { resize(nCount); }
    ~NormalList() override = default;
    NormalList(const NormalList&) = default;
    NormalList& operator=(const NormalList&) = default;

    void Store(BinarySerializer& s) const;
    bool Restore(BinarySerializer& s);
};

} // namespace gsk
