#include "sculpt/pxsdk/Transf.h"
#include "sculpt/pxsdk/imp/px_base/imp_transf.h"

#include <cmath>

namespace QPX {

namespace {

using M3 = Wm4::Matrix3<double>;
using V3d = Wm4::Vector3<double>;

V3d Widen(const Wm4::Vector3<float>& v) { return V3d(v[0], v[1], v[2]); }
Wm4::Vector3<float> Narrow(const V3d& v) { return Wm4::Vector3<float>(float(v[0]), float(v[1]), float(v[2])); }

V3d Normalized(const V3d& v)
{
    const double fLength = std::sqrt(v.Dot(v));
    return fLength > 1e-12 ? v / fLength : V3d(0, 0, 0);
}

M3 Multiply(const M3& a, const M3& b)
{
    M3 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c);
    return m;
}

double Determinant(const M3& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) + m(0, 1) * (m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

TRANSF Make(const M3& m, const V3d& t)
{
    TRANSF result;
    result.get_impl()->set(m, t);
    return result;
}

template <typename Real>
TRANSF FromHomogeneous(const Real* p)
{
    M3 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = double(p[4 * r + c]);
    return Make(m, V3d(double(p[3]), double(p[7]), double(p[11])));
}

} // namespace

void IMP_TRANSF::set(const Wm4::Matrix3<double>& matrix, const Wm4::Vector3<double>& vTranslation)
{
    m_Matrix = matrix;
    m_vTranslation = vTranslation;
}

TRANSF::TRANSF() : m_pImpl(new IMP_TRANSF()) {}

TRANSF::TRANSF(const TRANSF& other) : m_pImpl(new IMP_TRANSF(*other.m_pImpl)) {}

TRANSF::TRANSF(const float* pMatrix) : m_pImpl(new IMP_TRANSF())
{
    M3 m;
    for (int i = 0; i < 9; ++i)
        m(i / 3, i % 3) = double(pMatrix[i]);
    m_pImpl->set(m, V3d(0, 0, 0));
}

TRANSF::~TRANSF() { delete m_pImpl; }

TRANSF& TRANSF::operator=(const TRANSF& other)
{
    m_pImpl->set(other.m_pImpl->get_matrix(), other.m_pImpl->get_translation());
    return *this;
}

namespace {

// The twelve numbers: matrix entries, then translation.
void Numbers(const IMP_TRANSF& t, double out[12])
{
    const M3 m = t.get_matrix();
    const V3d v = t.get_translation();
    for (int i = 0; i < 9; ++i)
        out[i] = m(i / 3, i % 3);
    for (int i = 0; i < 3; ++i)
        out[9 + i] = v[i];
}

} // namespace

bool TRANSF::operator==(const TRANSF& other) const
{
    double a[12], b[12];
    Numbers(*m_pImpl, a);
    Numbers(*other.m_pImpl, b);
    for (int i = 0; i < 12; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

bool TRANSF::operator!=(const TRANSF& other) const { return !(*this == other); }

bool TRANSF::is_equal(const TRANSF& other, double dTolerance) const
{
    double a[12], b[12];
    Numbers(*m_pImpl, a);
    Numbers(*other.m_pImpl, b);
    for (int i = 0; i < 12; ++i)
        if (dTolerance < std::fabs(a[i] - b[i]))
            return false;
    return true;
}

TRANSF TRANSF::compose(const TRANSF& other) const
{
    const M3 A = m_pImpl->get_matrix(), B = other.m_pImpl->get_matrix();
    return Make(Multiply(A, B), A * other.m_pImpl->get_translation() + m_pImpl->get_translation());
}

TRANSF TRANSF::inverse() const
{
    const M3 m = m_pImpl->get_matrix();
    const double det = Determinant(m);
    M3 inv;
    if (std::fabs(det) > 1e-12) {
        inv(0, 0) = (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) / det;
        inv(0, 1) = (m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2)) / det;
        inv(0, 2) = (m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1)) / det;
        inv(1, 0) = (m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2)) / det;
        inv(1, 1) = (m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0)) / det;
        inv(1, 2) = (m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2)) / det;
        inv(2, 0) = (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0)) / det;
        inv(2, 1) = (m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1)) / det;
        inv(2, 2) = (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)) / det;
    }
    const V3d t = inv * m_pImpl->get_translation();
    return Make(inv, V3d(-t[0], -t[1], -t[2]));
}

void TRANSF::get_matrix(float* pMatrix) const
{
    const M3 m = m_pImpl->get_matrix();
    for (int i = 0; i < 9; ++i)
        pMatrix[i] = float(m(i / 3, i % 3));
}

Wm4::Vector3<float> TRANSF::get_translation() const { return Narrow(m_pImpl->get_translation()); }

float TRANSF::get_scale() const
{
    return float(std::pow(std::fabs(Determinant(m_pImpl->get_matrix())), 0.3333333333333333));
}

Wm4::Vector3<float> TRANSF::transform_point(const Wm4::Vector3<float>& p) const
{
    return Narrow(m_pImpl->get_matrix() * Widen(p) + m_pImpl->get_translation());
}

Wm4::Vector3<float> TRANSF::transform_vector(const Wm4::Vector3<float>& v) const
{
    return Narrow(m_pImpl->get_matrix() * Widen(v));
}

TRANSF make_homogeneous_transf(const float* pMatrix4x4) { return FromHomogeneous(pMatrix4x4); }

TRANSF make_homogeneous_transf(const double* pMatrix4x4) { return FromHomogeneous(pMatrix4x4); }

TRANSF make_rotation_transf(const Wm4::Vector3<float>& vAxis, float fDegrees)
{
    const V3d k = Normalized(Widen(vAxis));
    const float fDegree = float(4.0 * std::atan(1.0)) / 180.0f;
    const double theta = double(fDegrees) * double(fDegree);
    const double c = std::cos(theta), s = std::sin(theta), C = 1 - c;
    const double x = k[0], y = k[1], z = k[2];
    M3 m;
    m(0, 0) = x * x * C + c;
    m(0, 1) = x * y * C - z * s;
    m(0, 2) = x * z * C + y * s;
    m(1, 0) = x * y * C + z * s;
    m(1, 1) = y * y * C + c;
    m(1, 2) = y * z * C - x * s;
    m(2, 0) = x * z * C - y * s;
    m(2, 1) = y * z * C + x * s;
    m(2, 2) = z * z * C + c;
    return Make(m, V3d(0, 0, 0));
}

TRANSF make_reflection_transf(const Wm4::Vector3<float>& vPlanePoint, const Wm4::Vector3<float>& vPlaneNormal)
{
    const V3d n = Normalized(Widen(vPlaneNormal));
    M3 m(false);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) -= 2 * n[r] * n[c];
    return Make(m, n * (2 * n.Dot(Widen(vPlanePoint))));
}

TRANSF make_scale_transf(const Wm4::Vector3<float>& vScale)
{
    M3 m;
    for (int i = 0; i < 3; ++i)
        m(i, i) = vScale[i];
    return Make(m, V3d(0, 0, 0));
}

TRANSF make_translation_transf(const Wm4::Vector3<float>& vOffset) { return Make(M3(false), Widen(vOffset)); }

OUTCOME make_frame_transf(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vFirstAxis,
                          const Wm4::Vector3<float>& vSecondAxis, TRANSF& out)
{
    out.get_impl()->set(out.get_impl()->get_matrix(), Widen(vOrigin));
    const V3d a = Normalized(Widen(vFirstAxis)), b = Normalized(Widen(vSecondAxis));
    if (std::fabs(a.Dot(b)) > double(1e-6f))
        return OUTCOME(28);
    const V3d c = Normalized(a.Cross(b));
    M3 m;
    for (int i = 0; i < 3; ++i) {
        m(0, i) = a[i];
        m(1, i) = b[i];
        m(2, i) = c[i];
    }
    out.get_impl()->set(m, Widen(vOrigin));
    return OUTCOME(0);
}

} // namespace QPX
