#pragma once
// The SDK's transform handle: p -> M p + t, computed in double precision.

#include "sculpt/pxsdk/Outcome.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace QPX {

class IMP_TRANSF;

class TRANSF
{
public:
    TRANSF();
    TRANSF(const TRANSF& other);
    // Nine floats, row-major; no translation.
    explicit TRANSF(const float* pMatrix);
    virtual ~TRANSF();
    TRANSF& operator=(const TRANSF& other);
    bool operator==(const TRANSF& other) const;
    bool operator!=(const TRANSF& other) const;
    bool is_equal(const TRANSF& other, double dTolerance) const;
    // Applies other first, then this.
    TRANSF compose(const TRANSF& other) const;
    TRANSF inverse() const;
    void get_matrix(float* pMatrix) const;
    Wm4::Vector3<float> get_translation() const;
    float get_scale() const;
    Wm4::Vector3<float> transform_point(const Wm4::Vector3<float>& p) const;
    Wm4::Vector3<float> transform_vector(const Wm4::Vector3<float>& v) const;
    IMP_TRANSF* get_impl() const { return m_pImpl; }

private:
    IMP_TRANSF* m_pImpl;
};

TRANSF make_homogeneous_transf(const float* pMatrix4x4);
TRANSF make_homogeneous_transf(const double* pMatrix4x4);
TRANSF make_rotation_transf(const Wm4::Vector3<float>& vAxis, float fDegrees);
TRANSF make_reflection_transf(const Wm4::Vector3<float>& vPlanePoint, const Wm4::Vector3<float>& vPlaneNormal);
TRANSF make_scale_transf(const Wm4::Vector3<float>& vScale);
TRANSF make_translation_transf(const Wm4::Vector3<float>& vOffset);
// Outcome 28 when the axes are not orthogonal.
OUTCOME make_frame_transf(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vFirstAxis,
                          const Wm4::Vector3<float>& vSecondAxis, TRANSF& out);

} // namespace QPX
