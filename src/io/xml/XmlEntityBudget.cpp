#include "io/xml/XmlEntityBudget.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace {

// The document as a sequence of characters, each an ASCII character or
// U+FFFF for anything else: markup is ASCII in every encoding.
class CodeUnits {
public:
    CodeUnits(const unsigned char* bytes, std::size_t length) : m_bytes(bytes), m_length(length)
    {
        if (length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == '<' && bytes[1] == 0))) m_step = 2;
        if (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] == '<'))) {
            m_step = 2;
            m_high = 0;
        }
    }
    std::size_t size() const { return m_length / m_step; }
    char operator[](std::size_t i) const
    {
        if (m_step == 1) return static_cast<char>(m_bytes[i]);
        const unsigned char low = m_bytes[2 * i + 1 - m_high], high = m_bytes[2 * i + m_high];
        return high == 0 && low < 0x80 ? static_cast<char>(low) : '\x7F';
    }

private:
    const unsigned char* m_bytes;
    std::size_t m_length;
    std::size_t m_step = 1;
    std::size_t m_high = 1; // which byte of a unit is the high one
};

bool IsNameChar(char c)
{
    return c == '_' || c == ':' || c == '-' || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x7F;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class EntityBudget {
public:
    EntityBudget(const CodeUnits& text, std::size_t limit) : m_text(text), m_limit(limit) {}

    std::wstring Check()
    {
        const std::size_t doctype = Find("<!DOCTYPE", 0);
        if (doctype == npos) return {};
        // The internal subset starts at the first "[" before the declaration ends.
        std::size_t at = doctype + 9;
        char quote = 0;
        for (; at < m_text.size(); ++at) {
            const char c = m_text[at];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return {}; // no internal subset: nothing is declared
            } else if (c == '[') {
                break;
            }
        }
        const std::size_t subsetEnd = ReadDeclarations(at + 1);
        std::uint64_t total = 0;
        for (std::size_t i = subsetEnd; i < m_text.size() && total <= m_limit; ++i)
            if (m_text[i] == '&') total += ReferenceSize(i, m_text.size());
        if (total > m_limit || m_cyclic)
            return m_cyclic ? L"its entities refer to themselves"
                            : L"its entity references expand to more than " + std::to_wstring(m_limit) +
                                  L" characters";
        return {};
    }

private:
    static constexpr std::size_t npos = std::size_t(-1);
    struct Literal {
        std::size_t begin = 0, end = 0;
        std::uint64_t expanded = 0;
        int state = 0; // 0 not measured, 1 being measured, 2 measured
    };

    std::size_t Find(std::string_view what, std::size_t from) const
    {
        for (std::size_t i = from; i + what.size() <= m_text.size(); ++i) {
            std::size_t k = 0;
            while (k < what.size() && m_text[i + k] == what[k]) ++k;
            if (k == what.size()) return i;
        }
        return npos;
    }

    // Records every general entity declared in the subset; returns where the
    // subset ends. Only the first declaration of a name counts, as in XML.
    std::size_t ReadDeclarations(std::size_t at)
    {
        while (at < m_text.size()) {
            const char c = m_text[at];
            if (c == ']') return at + 1;
            if (c == '"' || c == '\'') {
                at = SkipQuoted(at);
                continue;
            }
            if (c == '<' && Matches(at, "<!--")) {
                const std::size_t end = Find("-->", at + 4);
                at = end == npos ? m_text.size() : end + 3;
                continue;
            }
            if (c == '<' && Matches(at, "<!ENTITY")) {
                at = ReadEntity(at + 8);
                continue;
            }
            ++at;
        }
        return at;
    }

    std::size_t ReadEntity(std::size_t at)
    {
        while (at < m_text.size() && IsSpace(m_text[at])) ++at;
        const bool parameter = at < m_text.size() && m_text[at] == '%';
        if (parameter) {
            ++at;
            while (at < m_text.size() && IsSpace(m_text[at])) ++at;
        }
        const std::size_t nameBegin = at;
        while (at < m_text.size() && IsNameChar(m_text[at])) ++at;
        const std::string name = Name(nameBegin, at);
        while (at < m_text.size() && IsSpace(m_text[at])) ++at;
        if (at >= m_text.size() || (m_text[at] != '"' && m_text[at] != '\'')) return at; // external: never read
        const std::size_t end = SkipQuoted(at);
        if (!parameter && !name.empty() && !m_entities.count(name)) {
            Literal& literal = m_entities[name];
            literal.begin = at + 1;
            literal.end = end - 1;
        }
        return end;
    }

    bool Matches(std::size_t at, std::string_view what) const
    {
        if (at + what.size() > m_text.size()) return false;
        for (std::size_t k = 0; k < what.size(); ++k)
            if (m_text[at + k] != what[k]) return false;
        return true;
    }

    std::size_t SkipQuoted(std::size_t at) const
    {
        const char quote = m_text[at];
        for (++at; at < m_text.size(); ++at)
            if (m_text[at] == quote) return at + 1;
        return m_text.size();
    }

    std::string Name(std::size_t begin, std::size_t end) const
    {
        std::string name;
        for (std::size_t i = begin; i < end; ++i) name.push_back(m_text[i]);
        return name;
    }

    // The characters a reference starting at `at` (an '&') stands for.
    std::uint64_t ReferenceSize(std::size_t at, std::size_t end)
    {
        std::size_t i = at + 1;
        while (i < end && IsNameChar(m_text[i])) ++i;
        if (i >= end || m_text[i] != ';' || i == at + 1) return 1;
        const auto found = m_entities.find(Name(at + 1, i));
        return found == m_entities.end() ? 1 : Expanded(found->second);
    }

    std::uint64_t Expanded(Literal& literal)
    {
        if (literal.state == 2) return literal.expanded;
        if (literal.state == 1) {
            m_cyclic = true;
            return 0;
        }
        literal.state = 1;
        std::uint64_t size = 0;
        for (std::size_t i = literal.begin; i < literal.end && size <= m_limit; ++i)
            size += m_text[i] == '&' ? ReferenceSize(i, literal.end) : 1;
        literal.expanded = size;
        literal.state = 2;
        return size;
    }

    const CodeUnits& m_text;
    std::size_t m_limit;
    std::map<std::string, Literal> m_entities;
    bool m_cyclic = false;
};

} // namespace

std::wstring CheckEntityExpansion(const void* bytes, std::size_t length, std::size_t limit)
{
    const CodeUnits text(static_cast<const unsigned char*>(bytes), length);
    return EntityBudget(text, limit).Check();
}
