#pragma once
// Open-addressing hash table from an exact position to an integer (a vertex
// index), the welding table of the partitioning and merging steps. Positions
// are compared bit for bit after folding −0 onto +0, the same equality as the
// ordered welding key, at hash-table cost.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Morvik::Topology::detail {

class PositionWeldMap {
public:
    explicit PositionWeldMap(std::size_t expected = 0) { rehash(capacityFor(expected)); }

    std::size_t size() const { return m_size; }

    // The value stored for the position, or -1.
    int find(const float* position) const
    {
        const Key key = makeKey(position);
        for (std::size_t i = hash(key) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.value < 0) return -1;
            if (slot.key == key) return slot.value;
        }
    }

    // Inserts value for a new position. Returns the stored value and whether
    // it was inserted now. Values must not be negative.
    std::pair<int, bool> insert(const float* position, int value)
    {
        if ((m_size + 1) * 2 > m_slots.size()) rehash(m_slots.size() * 2);
        const Key key = makeKey(position);
        for (std::size_t i = hash(key) & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.value < 0) {
                slot.key = key;
                slot.value = value;
                ++m_size;
                return {value, true};
            }
            if (slot.key == key) return {slot.value, false};
        }
    }

private:
    struct Key {
        std::uint32_t bits[3];
        bool operator==(const Key& o) const
        {
            return bits[0] == o.bits[0] && bits[1] == o.bits[1] && bits[2] == o.bits[2];
        }
    };
    struct Slot {
        Key key{};
        int value = -1;
    };

    static Key makeKey(const float* p)
    {
        Key key;
        for (int i = 0; i < 3; ++i) {
            const float v = p[i] == 0.0f ? 0.0f : p[i]; // −0 welds with +0
            std::memcpy(&key.bits[i], &v, sizeof v);
        }
        return key;
    }
    static std::size_t hash(const Key& key)
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::uint32_t b : key.bits) {
            h ^= b;
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return static_cast<std::size_t>(h);
    }
    static std::size_t capacityFor(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        return capacity;
    }
    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_size = 0;
        for (const Slot& slot : old)
            if (slot.value >= 0) {
                for (std::size_t i = hash(slot.key) & m_mask;; i = (i + 1) & m_mask)
                    if (m_slots[i].value < 0) {
                        m_slots[i] = slot;
                        ++m_size;
                        break;
                    }
            }
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

} // namespace Morvik::Topology::detail
