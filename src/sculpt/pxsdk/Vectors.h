#pragma once
// The SDK's two list handles: vec owns a std::vector, dyn_vector owns the
// library's block vector. Both live on the heap behind the handle.

#include "sculpt/libgeometry/base/dvector.h"

#include <cstdint>
#include <vector>

namespace QPX {

template <typename T>
class vec
{
public:
    vec();
    vec(const vec& other);
    ~vec();
    vec& operator=(const vec& other);
    void swap(vec& other);
    T& operator[](unsigned i) { return (*m_pVector)[i]; }
    const T& operator[](unsigned i) const { return (*m_pVector)[i]; }
    std::uint64_t size() const { return m_pVector->size(); }
    bool empty() const { return m_pVector->empty(); }
    void clear();
    T& front() { return m_pVector->front(); }
    T& back() { return m_pVector->back(); }
    T* begin() { return m_pVector->data(); }
    T* end() { return m_pVector->data() + m_pVector->size(); }
    std::vector<T>& raw() { return *m_pVector; }
    const std::vector<T>& raw() const { return *m_pVector; }
    void push_back(const T& value);
    void append(const vec& other);
    void reserve(std::uint64_t nCount);
    void resize(std::uint64_t n);
    void resize(std::uint64_t n, const T& value);

private:
    std::vector<T>* m_pVector;
};

template <typename T>
class dyn_vector
{
public:
    // Block size 0 selects the block vector's default.
    explicit dyn_vector(unsigned nBlockSize = 0, bool bFlatCopy = false);
    dyn_vector(const dyn_vector& other);
    ~dyn_vector();
    dyn_vector& operator=(const dyn_vector& other);
    T& operator[](unsigned i) { return (*m_pVector)[i]; }
    const T& operator[](unsigned i) const { return (*m_pVector)[i]; }
    std::uint64_t size() const;
    bool empty() const;
    void clear(bool bFreeMemory);
    T& push_back(const T& value);
    void append(const dyn_vector& other);
    void resize(std::uint64_t n);
    void resize(std::uint64_t n, const T& value);
    gsk::dvector<T>& raw() { return *m_pVector; }
    const gsk::dvector<T>& raw() const { return *m_pVector; }

private:
    gsk::dvector<T>* m_pVector;
};

} // namespace QPX
