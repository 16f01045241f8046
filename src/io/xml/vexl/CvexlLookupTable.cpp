#include "io/xml/vexl/CvexlLookupTable.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/XmlNumberText.h"
#include <list>

VEXL_DEFINE_ELEMENT(CvexlLookupTable)

VexlSchema<CvexlLookupTable> CvexlLookupTable::BuildSchema()
{
    VexlSchema<CvexlLookupTable> schema;
    schema
        .Enum(L"c", &CvexlLookupTable::m_Channel, VexlEnums::LookupTableChannel(), 1, VexlWrite::WhenNotDefault)
        .CopyOnly(&CvexlLookupTable::m_Values);
    return schema;
}

VEXL_DEFINE_ENUM_TEXT(CvexlLookupTable, Channel, LookupTableChannel)

namespace {
constexpr size_t kValuesPerLine = 16;
}

bool CvexlLookupTable::IsEmpty() const { return m_Channel == ELookupTableChannel::L && m_Values.empty(); }

unsigned int CvexlLookupTable::GetValue(int position) const { return VexlItemAt(m_Values, position); }

void CvexlLookupTable::WriteText(CxmlFormatter& formatter) const
{
    if (m_Values.empty())
        return;
    const std::wstring lineStart = L"\n" + std::wstring(static_cast<size_t>(formatter.GetLevel()), L'\t');
    for (size_t i = 0; i < m_Values.size(); ++i) {
        std::wstring text = i % kValuesPerLine == 0 ? lineStart : std::wstring();
        std::wstring number = XmlNumberText::Widen(XmlNumberText::Unsigned(m_Values[i]));
        text += std::wstring(number.size() < 3 ? 3 - number.size() : 0, L' ') + number + L' ';
        formatter.WriteText(text);
    }
    formatter.WriteText(lineStart);
}

void CvexlLookupTable::SetText(const std::wstring& piece)
{
    std::list<int> values;
    CxmlTranscoder::ToIntList(piece, values);
    for (int value : values)
        m_Values.push_back(static_cast<uint8_t>(value));
}
