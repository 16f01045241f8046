#include "io/xml/vexl/CvexlFunc.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/XmlNumberText.h"
#include <algorithm>
#include <list>

VEXL_DEFINE_ELEMENT(CvexlFunc)

VexlSchema<CvexlFunc> CvexlFunc::BuildSchema()
{
    VexlSchema<CvexlFunc> schema;
    schema
        .Int(L"dim", &CvexlFunc::m_Dimension, int(1), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .CopyOnly(&CvexlFunc::m_Samples);
    return schema;
}

namespace {
constexpr int kSamplesPerLine = 10;
}

bool CvexlFunc::IsEmpty() const { return m_Dimension == 1 && !HasText(); }

bool CvexlFunc::HasText() const { return !m_Samples.empty(); }

std::vector<double> CvexlFunc::GetSample(int index) const { return VexlItemAt(m_Samples, index); }

void CvexlFunc::WriteText(CxmlFormatter& formatter) const
{
    const std::wstring lineStart = L"\n" + std::wstring(static_cast<size_t>(formatter.GetLevel()), L'\t');
    for (size_t i = 0; i < m_Samples.size(); ++i) {
        std::wstring text = i % kSamplesPerLine == 0 ? lineStart : std::wstring();
        // The shortest text that reads back as the same double, so that small
        // values survive a round trip.
        for (double value : m_Samples[i])
            text += XmlNumberText::Widen(XmlNumberText::Shortest(value)) + L' ';
        formatter.WriteText(text);
    }
    formatter.WriteText(lineStart);
}

void CvexlFunc::SetText(const std::wstring& piece)
{
    if (m_Dimension <= 0)
        return;
    std::list<double> values;
    CxmlTranscoder::ToRealList(piece, values);
    const auto dimension = static_cast<size_t>(m_Dimension);
    std::vector<double> sample;
    // The dimension comes from the document: only the values present bound
    // what a sample can hold.
    sample.reserve(std::min(dimension, values.size()));
    for (double value : values) {
        sample.push_back(value);
        if (sample.size() == dimension) {
            m_Samples.push_back(sample);
            sample.clear();
        }
    }
    // An incomplete last group has no meaning in the format and is dropped.
}
