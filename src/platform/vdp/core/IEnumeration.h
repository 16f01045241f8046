#pragma once

#include <iterator>

#include "platform/vdp/core/memory/SharedPtr.h"

namespace norvel::platform::core {

// A cursor over a sequence. first, last and current read the element at the
// cursor, so they are only called on a non-empty range.
template <class T>
class IEnumeration {
public:
    virtual ~IEnumeration() = default;
    virtual T first() = 0;
    virtual T last() = 0;
    virtual T current() = 0;
    virtual bool next() = 0;
    virtual bool previous() = 0;
    virtual bool isValid() = 0;
};

struct SimpleExtractor {
    template <class Iterator>
    static auto extract(Iterator it) { return *it; }
};

template <class T, class Iterator, class Extractor = SimpleExtractor>
class TRangeEnumerationBase : public IEnumeration<T> {
public:
    TRangeEnumerationBase(Iterator begin, Iterator end) : m_begin(begin), m_end(end), m_current(begin) {}

    T first() override { m_current = m_begin; return Extractor::extract(m_current); }
    T last() override { m_current = std::prev(m_end); return Extractor::extract(m_current); }
    T current() override { return Extractor::extract(m_current); }
    bool next() override
    {
        if (m_current == m_end)
            return false;
        ++m_current;
        return m_current != m_end;
    }
    bool previous() override
    {
        if (m_current == m_begin)
            return false;
        --m_current;
        return true;
    }
    bool isValid() override { return m_current != m_end; }

protected:
    Iterator m_begin;
    Iterator m_end;
    Iterator m_current;
};

// An enumeration that shares ownership of its container, so the container
// lives as long as the enumeration.
template <class Container>
class TContainerEnumeration final
    : public TRangeEnumerationBase<typename Container::value_type, typename Container::const_iterator> {
    using Base = TRangeEnumerationBase<typename Container::value_type, typename Container::const_iterator>;

public:
    explicit TContainerEnumeration(Container* container)
        : TContainerEnumeration(memory::SharedPtr<Container>(container))
    {
    }
    explicit TContainerEnumeration(memory::SharedPtr<Container> container)
        : Base(container->cbegin(), container->cend()), m_container(std::move(container))
    {
    }

private:
    memory::SharedPtr<Container> m_container;
};

} // namespace norvel::platform::core
