#pragma once
// The transform behind a TRANSF handle: a row-major 3x3 matrix of doubles
// (identity when new) and a translation (zero when new).

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace QPX {

class IMP_TRANSF
{
public:
    IMP_TRANSF() = default;
    virtual ~IMP_TRANSF() = default;
    // Copies.
    Wm4::Matrix3<double> get_matrix() const { return m_Matrix; }
    Wm4::Vector3<double> get_translation() const { return m_vTranslation; }
    void set(const Wm4::Matrix3<double>& matrix, const Wm4::Vector3<double>& vTranslation);

private:
    Wm4::Matrix3<double> m_Matrix{false};
    Wm4::Vector3<double> m_vTranslation{0.0, 0.0, 0.0};
};

} // namespace QPX
