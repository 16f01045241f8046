#pragma once
// A fixed-size array of plain values whose storage is left as allocated:
// large working arrays are filled by the parallel passes that first touch
// them, instead of being zeroed on one thread beforehand (for arrays of many
// megabytes, that zeroing and its page faults cost as much as the pass).

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace platform::bytes {

template <class T>
class UninitializedArray {
    // Values of such types come into being in storage from operator new, and
    // nothing is left to do at its release.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "only plain values may be left uninitialised");

public:
    UninitializedArray() = default;
    explicit UninitializedArray(std::size_t size)
        : m_data(size > 0 ? static_cast<T*>(::operator new[](size * sizeof(T), std::align_val_t(alignof(T))))
                          : nullptr),
          m_size(size)
    {
    }

    std::size_t size() const { return m_size; }
    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    T& operator[](std::size_t i) { return m_data.get()[i]; }
    const T& operator[](std::size_t i) const { return m_data.get()[i]; }

private:
    struct Release {
        void operator()(T* data) const { ::operator delete[](data, std::align_val_t(alignof(T))); }
    };
    std::unique_ptr<T, Release> m_data;
    std::size_t m_size = 0;
};

} // namespace platform::bytes
