#pragma once
// Sparse vector indexed by 32-bit IDs: bucket k (a small ordered map) holds
// the values of IDs 1024k .. 1024k + 1023. Used for per-vertex UV and scalar
// sets, where most meshes carry values for a subset of vertices only.

#include "sculpt/libgeometry/base/dvector.h"

#include <cstdint>
#include <map>

namespace gsk {

template <typename T>
using spbucket = std::map<std::uint16_t, T>;

template <typename T>
class spvector {
public:
    static constexpr unsigned kBucketShift = 10;
    static constexpr unsigned kBucketMask = 1023;

    spvector() : m_buckets(4096) {}
    virtual ~spvector() { clear(true); }

    std::size_t bucketCount() const { return m_buckets.size(); }
    std::size_t count() const { return m_nCount; }

    void clear(bool bFreeBuckets = false)
    {
        for (std::size_t i = 0; i < m_buckets.size(); ++i)
            m_buckets[i].clear();
        m_nCount = 0;
        if (bFreeBuckets)
            m_buckets.clear(true);
    }

    void resize(std::size_t nBuckets)
    {
        const std::size_t old = m_buckets.size();
        m_buckets.resize(nBuckets);
        // Blocks kept by an earlier shrink may still hold values.
        for (std::size_t i = old; i < nBuckets; ++i)
            m_buckets[i].clear();
    }

    bool contains(std::uint32_t id) const
    {
        const std::size_t b = id >> kBucketShift;
        if (b >= m_buckets.size())
            return false;
        return m_buckets[b].count(std::uint16_t(id & kBucketMask)) != 0;
    }

    // The stored value; the caller checked contains().
    const T& find(std::uint32_t id) const { return m_buckets[id >> kBucketShift].at(std::uint16_t(id & kBucketMask)); }

    // Into an existing bucket: false (nothing stored) when the bucket table
    // does not cover the ID.
    bool set(std::uint32_t id, const T& value)
    {
        const std::size_t b = id >> kBucketShift;
        if (b >= m_buckets.size())
            return false;
        auto result = m_buckets[b].insert_or_assign(std::uint16_t(id & kBucketMask), value);
        if (result.second)
            ++m_nCount;
        return true;
    }

    void setGrow(std::uint32_t id, const T& value)
    {
        if ((id >> kBucketShift) >= m_buckets.size())
            resize(std::size_t(id >> kBucketShift) + 1);
        set(id, value);
    }

    bool erase(std::uint32_t id)
    {
        const std::size_t b = id >> kBucketShift;
        if (b >= m_buckets.size())
            return false;
        if (m_buckets[b].erase(std::uint16_t(id & kBucketMask)) == 0)
            return false;
        --m_nCount;
        return true;
    }

    template <typename F>
    void forEach(F&& f) const
    {
        for (std::size_t b = 0; b < m_buckets.size(); ++b)
            for (const auto& entry : m_buckets[b])
                f(std::uint32_t((b << kBucketShift) | entry.first), entry.second);
    }

private:
    dvector<spbucket<T>> m_buckets;
    std::size_t m_nCount = 0;
};

} // namespace gsk
