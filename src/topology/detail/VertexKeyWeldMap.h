#pragma once
// Open-addressing hash table from a welding key (position and, when present,
// texture coordinate) to a vertex index. Keys are compared bit for bit after
// folding −0 onto +0: for ordinary numbers the same equality as the ordered
// welding key, at hash-table cost. Values are indices below 2^32 − 1.

#include "common/objects/Vector2.h"
#include "common/objects/Vector3.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Morvik::Topology::detail {

class VertexKeyWeldMap {
public:
    explicit VertexKeyWeldMap(std::size_t expected = 0)
    {
        m_entries.reserve(expected);
        rehash(capacityFor(expected));
    }

    std::size_t size() const { return m_entries.size(); }

    struct Key {
        std::uint32_t bits[5];
        std::uint32_t hasTexCoord;
        bool operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }
    };

    static Key makeKey(const Objects::Vector3<float>& p, const Objects::Vector2<float>* t)
    {
        Key key{};
        key.bits[0] = foldedBits(p.x);
        key.bits[1] = foldedBits(p.y);
        key.bits[2] = foldedBits(p.z);
        if (t) {
            key.bits[3] = foldedBits(t->x);
            key.bits[4] = foldedBits(t->y);
            key.hasTexCoord = 1;
        }
        return key;
    }

    static std::uint64_t hash(const Key& key)
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.hasTexCoord;
        for (std::uint32_t b : key.bits) {
            h = (h ^ b) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
        }
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 32);
    }

    // Fetches the first slot a later insert of a key with this hash reads,
    // so that a caller running ahead of its inserts hides the memory wait.
    void prefetch(std::uint64_t keyHash) const { __builtin_prefetch(&m_slots[keyHash & m_mask]); }

    // Inserts value for a new key. Returns the stored value and whether it
    // was inserted now.
    std::pair<std::uint32_t, bool> insert(const Objects::Vector3<float>& position,
                                          const Objects::Vector2<float>* texCoord, std::uint32_t value)
    {
        const Key key = makeKey(position, texCoord);
        return insert(key, hash(key), value);
    }

    // The same, for a key whose hash the caller computed with hash().
    std::pair<std::uint32_t, bool> insert(const Key& key, std::uint64_t keyHash, std::uint32_t value)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size()) rehash(m_slots.size() * 2);
        const auto tag = static_cast<std::uint32_t>(keyHash >> 32);
        for (std::size_t i = keyHash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.entry == kEmpty) {
                slot.entry = static_cast<std::uint32_t>(m_entries.size());
                slot.tag = tag;
                m_entries.push_back({key, value});
                return {value, true};
            }
            if (slot.tag == tag && m_entries[slot.entry].key == key) return {m_entries[slot.entry].value, false};
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    struct Entry {
        Key key;
        std::uint32_t value;
    };
    // Slots stay small (entry number and upper hash bits) so that the probe
    // walks a compact array; keys are compared only when the hash bits agree.
    struct Slot {
        std::uint32_t entry = kEmpty;
        std::uint32_t tag = 0;
    };

    static std::uint32_t foldedBits(float v)
    {
        if (v == 0.0f) v = 0.0f; // −0 welds with +0
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    static std::size_t capacityFor(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        return capacity;
    }
    void rehash(std::size_t capacity)
    {
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        for (std::size_t e = 0; e < m_entries.size(); ++e) {
            const std::uint64_t h = hash(m_entries[e].key);
            for (std::size_t i = h & m_mask;; i = (i + 1) & m_mask)
                if (m_slots[i].entry == kEmpty) {
                    m_slots[i] = {static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(h >> 32)};
                    break;
                }
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
    std::size_t m_mask = 0;
};

} // namespace Morvik::Topology::detail
