#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A sampled function ("FUNC"): samples of "dim" reals each, held as the element text.
class CvexlFunc : public CvexlElement {
    VEXL_ELEMENT(CvexlFunc, L"FUNC")
    VEXL_VALUE(int, Dimension, 1)
public:
    bool IsEmpty() const override;
    bool HasText() const override;
    void WriteText(CxmlFormatter& formatter) const override;
    void SetText(const std::wstring& piece) override;

    int GetSampleCount() const { return static_cast<int>(m_Samples.size()); }
    // Throws std::out_of_range for an index outside the list.
    std::vector<double> GetSample(int index) const;
    void AddSample(std::vector<double> sample) { m_Samples.push_back(std::move(sample)); }
    void RemoveAllSamples() { m_Samples.clear(); }

private:
    std::vector<std::vector<double>> m_Samples;
};
