#include "sculpt/pxsdk/Vectors.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <utility>

namespace QPX {

class MESH;

template <typename T>
vec<T>::vec() : m_pVector(new std::vector<T>())
{
}

template <typename T>
vec<T>::vec(const vec& other) : m_pVector(new std::vector<T>(*other.m_pVector))
{
}

template <typename T>
vec<T>::~vec()
{
    delete m_pVector;
}

template <typename T>
vec<T>& vec<T>::operator=(const vec& other)
{
    if (this != &other)
        *m_pVector = *other.m_pVector;
    return *this;
}

// Each handle keeps its own std::vector; only the contents change places.
template <typename T>
void vec<T>::swap(vec& other)
{
    const vec copy(*this);
    *this = other;
    other = copy;
}

template <typename T>
void vec<T>::clear()
{
    m_pVector->clear();
}

template <typename T>
void vec<T>::push_back(const T& value)
{
    m_pVector->push_back(value);
}

template <typename T>
void vec<T>::append(const vec& other)
{
    const std::vector<T> copy(*other.m_pVector);
    m_pVector->insert(m_pVector->end(), copy.begin(), copy.end());
}

template <typename T>
void vec<T>::reserve(std::uint64_t nCount)
{
    m_pVector->reserve(nCount);
}

template <typename T>
void vec<T>::resize(std::uint64_t n)
{
    m_pVector->resize(n);
}

template <typename T>
void vec<T>::resize(std::uint64_t n, const T& value)
{
    m_pVector->resize(n, value);
}

// Copies are always made element by element: a bytewise copy of blocks of
// handles would make two vectors share (and both free) the same inner
// vectors, and for plain elements it gives the same result.
template <typename T>
dyn_vector<T>::dyn_vector(unsigned nBlockSize, bool) : m_pVector(new gsk::dvector<T>(nBlockSize))
{
}

template <typename T>
dyn_vector<T>::dyn_vector(const dyn_vector& other) : m_pVector(new gsk::dvector<T>(*other.m_pVector))
{
}

template <typename T>
dyn_vector<T>::~dyn_vector()
{
    delete m_pVector;
}

template <typename T>
dyn_vector<T>& dyn_vector<T>::operator=(const dyn_vector& other)
{
    if (this != &other)
        *m_pVector = *other.m_pVector;
    return *this;
}

template <typename T>
std::uint64_t dyn_vector<T>::size() const
{
    return m_pVector->size();
}

template <typename T>
bool dyn_vector<T>::empty() const
{
    return m_pVector->empty();
}

template <typename T>
void dyn_vector<T>::clear(bool bFreeMemory)
{
    m_pVector->clear(bFreeMemory);
}

template <typename T>
T& dyn_vector<T>::push_back(const T& value)
{
    return *m_pVector->push_back(value);
}

template <typename T>
void dyn_vector<T>::append(const dyn_vector& other)
{
    const std::uint64_t n = other.size();
    for (std::uint64_t i = 0; i < n; ++i) {
        const T value = (*other.m_pVector)[i];
        m_pVector->push_back(value);
    }
}

template <typename T>
void dyn_vector<T>::resize(std::uint64_t n)
{
    m_pVector->resize(n);
}

template <typename T>
void dyn_vector<T>::resize(std::uint64_t n, const T& value)
{
    const std::uint64_t nOld = size();
    m_pVector->resize(n);
    for (std::uint64_t i = nOld; i < n; ++i)
        (*m_pVector)[i] = value;
}

template class vec<unsigned>;
template class vec<float>;
template class vec<int>;
template class vec<std::uint64_t>;
template class vec<MESH*>;
template class vec<Wm4::Vector3<float>>;
template class vec<vec<unsigned>>;
template class vec<vec<Wm4::Vector3<float>>>;
template class dyn_vector<unsigned>;
template class dyn_vector<float>;
template class dyn_vector<Wm4::Vector3<float>>;
template class dyn_vector<dyn_vector<Wm4::Vector3<float>>>;

} // namespace QPX
