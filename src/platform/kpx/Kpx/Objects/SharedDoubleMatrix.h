#pragma once

#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"

namespace Kpx::Objects {

// A reference-counted double-precision matrix for nodes placed far from
// the origin, in the conventions of ADevMatrix (row vectors, element
// 4i + j = row i, column j, translation in the fourth row). A new one is the
// identity.
class SharedDoubleMatrix : public ARefCounted {
public:
    SharedDoubleMatrix() { SetIdentity(); }
    explicit SharedDoubleMatrix(const mat4<double>& m) : mMatrix(m) {}
    explicit SharedDoubleMatrix(const ADevMatrix& m)
    {
        for (int i = 0; i < 16; ++i) mMatrix[i] = m[i];
    }

    const mat4<double>& Matrix() const { return mMatrix; }
    void SetMatrix(const mat4<double>& m) { mMatrix = m; }
    void SetIdentity() { mMatrix = Identity(); }

    static mat4<double> Identity()
    {
        mat4<double> m;
        m[0] = m[5] = m[10] = m[15] = 1.0;
        return m;
    }
    static mat4<double> Translation(const vec3<double>& t)
    {
        mat4<double> m = Identity();
        m[12] = t.x;
        m[13] = t.y;
        m[14] = t.z;
        return m;
    }
    static mat4<double> FromFloat(const ADevMatrix& f)
    {
        mat4<double> m;
        for (int i = 0; i < 16; ++i) m[i] = f[i];
        return m;
    }
    static ADevMatrix ToFloat(const mat4<double>& d)
    {
        ADevMatrix f;
        for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(d[i]);
        return f;
    }
    // a·b: p·(a·b) applies a first.
    static mat4<double> Multiply(const mat4<double>& a, const mat4<double>& b)
    {
        mat4<double> r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) sum += a[4 * i + k] * b[4 * k + j];
                r[4 * i + j] = sum;
            }
        return r;
    }
    static vec3<double> TransformPoint(const vec3<double>& p, const mat4<double>& m)
    {
        return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
    }

private:
    mat4<double> mMatrix;
};

} // namespace Kpx::Objects
