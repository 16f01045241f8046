#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A named block of bytes ("VBLOB"), held as Base64 text in a CDATA section.
class CvexlBinaryObject : public CvexlElement {
    VEXL_ELEMENT(CvexlBinaryObject, L"VBLOB")
    VEXL_TEXT(Label)
private:
    uint32_t m_StoredSize = 0;

public:
    // Never more than the bytes held, whatever "s" said.
    uint32_t GetSize() const;
    void SetSize(uint32_t size) { m_StoredSize = size; }
    const uint8_t* GetData() const { return m_Data.data(); }
    void SetData(const uint8_t* bytes, uint32_t length);

    bool IsEmpty() const override;
    void WriteAttributes(CxmlFormatter& formatter) const override;
    bool HasText() const override { return !m_Data.empty(); }
    void WriteText(CxmlFormatter& formatter) const override;
    void SetText(const std::wstring& piece) override;

private:
    std::vector<uint8_t> m_Data;
    int m_DecodeState = 0;
    uint8_t m_DecodeByte = 0;
};
