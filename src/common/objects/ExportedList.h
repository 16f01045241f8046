#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Morvik::Objects {

// The pattern of the exported lists: an ordered, growable sequence of values
// whose element storage sits behind one owning pointer, so that the object has
// the same small layout whatever its element type and the storage is only ever
// allocated, grown and freed by this library's code. Each list type is an
// instance declared in its own header and instantiated in this library.
//
// A moved-from list holds no storage; it may only be destroyed or assigned to.
template <class E>
class ExportedList {
public:
    using value_type = E;
    using size_type = std::uint64_t;

    ExportedList() : m_storage(new std::vector<E>()) {}
    ExportedList(const ExportedList& other) : m_storage(new std::vector<E>(other.storage())) {}
    ExportedList(ExportedList&& other) noexcept : m_storage(std::exchange(other.m_storage, nullptr)) {}
    ~ExportedList() { delete m_storage; }

    ExportedList& operator=(const ExportedList& other)
    {
        if (this == &other) return *this;
        if (m_storage == nullptr) m_storage = new std::vector<E>();
        *m_storage = other.storage(); // reuses the storage when it has room
        return *this;
    }
    ExportedList& operator=(ExportedList&& other) noexcept
    {
        if (this == &other) return *this;
        delete m_storage;
        m_storage = std::exchange(other.m_storage, nullptr);
        return *this;
    }

    E& operator[](size_type i)
    {
        assert(i < size() && "list index out of range");
        return storage()[static_cast<std::size_t>(i)];
    }
    const E& operator[](size_type i) const
    {
        assert(i < size() && "list index out of range");
        return storage()[static_cast<std::size_t>(i)];
    }
    E& at(size_type i)
    {
        if (i >= size()) throw std::out_of_range("invalid vector<T> subscript");
        return storage()[static_cast<std::size_t>(i)];
    }
    E& front()
    {
        assert(!empty());
        return storage().front();
    }
    E& back()
    {
        assert(!empty());
        return storage().back();
    }

    E* begin() { return storage().data(); }
    E* end() { return storage().data() + storage().size(); }
    const E* begin() const { return storage().data(); }
    const E* end() const { return storage().data() + storage().size(); }
    // Null while the list has never had reserved room.
    E* data() { return storage().data(); }

    size_type size() const { return storage().size(); }
    bool empty() const { return storage().empty(); }

    // The value may be an element of this same list, also when storage grows.
    void push_back(const E& value)
    {
        checkCount(size() + 1);
        storage().push_back(value);
    }
    void pop_back()
    {
        assert(!empty());
        storage().pop_back();
    }
    void removeAt(size_type i)
    {
        assert(i < size() && "list index out of range");
        storage().erase(storage().begin() + static_cast<std::ptrdiff_t>(i));
    }
    void clear() { storage().clear(); }
    void reserve(size_type count)
    {
        checkCount(count);
        storage().reserve(static_cast<std::size_t>(count));
    }
    void resize(size_type count)
    {
        checkCount(count);
        storage().resize(static_cast<std::size_t>(count)); // value-initialised: 0 for numbers, null for pointers
    }
    // The value may be an element of this same list.
    void resize(size_type count, const E& value)
    {
        checkCount(count);
        storage().resize(static_cast<std::size_t>(count), value);
    }

private:
    std::vector<E>& storage()
    {
        assert(m_storage != nullptr && "use of a moved-from list");
        return *m_storage;
    }
    const std::vector<E>& storage() const
    {
        assert(m_storage != nullptr && "use of a moved-from list");
        return *m_storage;
    }
    void checkCount(size_type count) const
    {
        if (count > storage().max_size()) throw std::length_error("vector<T> too long");
    }

    std::vector<E>* m_storage;
};

} // namespace Morvik::Objects
