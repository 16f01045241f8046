#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

// A table of byte values ("LUT"), held as the element text, sixteen to a line.
class CvexlLookupTable : public CvexlElement {
    VEXL_ELEMENT(CvexlLookupTable, L"LUT")
    VEXL_VALUE(int, Channel, 1)
    VEXL_ENUM_TEXT(Channel)
public:
    bool IsEmpty() const override;
    bool HasText() const override { return !m_Values.empty(); }
    void WriteText(CxmlFormatter& formatter) const override;
    void SetText(const std::wstring& piece) override;

    int GetValueCount() const { return static_cast<int>(m_Values.size()); }
    // Throws std::out_of_range for a position outside the table.
    unsigned int GetValue(int position) const;
    void AddValue(int value) { m_Values.push_back(static_cast<uint8_t>(value)); }
    void ClearValues() { m_Values.clear(); }

private:
    std::vector<uint8_t> m_Values;
};
