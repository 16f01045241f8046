#include "io/xml/vexl/RotationParameterisations.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kGimbalLimit = 1e-10;

struct Mat3 {
    double m[9];
};

Mat3 Multiply(const Mat3& a, const Mat3& b)
{
    Mat3 r{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            for (int k = 0; k < 3; ++k)
                r.m[3 * row + col] += a.m[3 * row + k] * b.m[3 * k + col];
    return r;
}

// Elementary rotation about axis (0 x, 1 y, 2 z) and its derivative.
Mat3 Elementary(int axis, double angle, bool derivative)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dc = derivative ? -s : c, ds = derivative ? c : s;
    const double one = derivative ? 0.0 : 1.0;
    switch (axis) {
    case 0:
        return {{one, 0, 0, 0, dc, -ds, 0, ds, dc}};
    case 1:
        return {{dc, 0, ds, 0, one, 0, -ds, 0, dc}};
    default:
        return {{dc, -ds, 0, ds, dc, 0, 0, 0, one}};
    }
}

// Matrix of an Euler order written left to right as in its product, e.g.
// EulerXYZ = Rz(z) Ry(y) Rx(x) is {2, 1, 0}; 'differentiate' names the
// parameter (0 x, 1 y, 2 z) whose derivative is taken, or -1.
Mat3 EulerProduct(const int order[3], const double params[3], int differentiate)
{
    Mat3 result = Elementary(order[0], params[order[0]], order[0] == differentiate);
    for (int i = 1; i < 3; ++i)
        result = Multiply(result, Elementary(order[i], params[order[i]], order[i] == differentiate));
    return result;
}

constexpr int kOrders[7][3] = {{0, 0, 0}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {0, 1, 2}};

void EulerMatrix(int type, double matrix[9], double x, double y, double z)
{
    const double params[3] = {x, y, z};
    const Mat3 r = EulerProduct(kOrders[type], params, -1);
    for (int i = 0; i < 9; ++i)
        matrix[i] = r.m[i];
}

void EulerJacobian(int type, double x, double y, double z, double jacobian[27])
{
    const double params[3] = {x, y, z};
    for (int j = 0; j < 3; ++j) {
        const Mat3 d = EulerProduct(kOrders[type], params, j);
        for (int k = 0; k < 9; ++k)
            jacobian[3 * k + j] = d.m[k];
    }
}

inline double M(const double* m, int r, int c) { return m[3 * r + c]; }
}

void EulerMatrixXYZ(double m[9], double x, double y, double z) { EulerMatrix(1, m, x, y, z); }
void EulerMatrixXZY(double m[9], double x, double y, double z) { EulerMatrix(2, m, x, y, z); }
void EulerMatrixYXZ(double m[9], double x, double y, double z) { EulerMatrix(3, m, x, y, z); }
void EulerMatrixYZX(double m[9], double x, double y, double z) { EulerMatrix(4, m, x, y, z); }
void EulerMatrixZXY(double m[9], double x, double y, double z) { EulerMatrix(5, m, x, y, z); }
void EulerMatrixZYX(double m[9], double x, double y, double z) { EulerMatrix(6, m, x, y, z); }

void EulerJacobianXYZ(double x, double y, double z, double j[27]) { EulerJacobian(1, x, y, z, j); }
void EulerJacobianXZY(double x, double y, double z, double j[27]) { EulerJacobian(2, x, y, z, j); }
void EulerJacobianYXZ(double x, double y, double z, double j[27]) { EulerJacobian(3, x, y, z, j); }
void EulerJacobianYZX(double x, double y, double z, double j[27]) { EulerJacobian(4, x, y, z, j); }
void EulerJacobianZXY(double x, double y, double z, double j[27]) { EulerJacobian(5, x, y, z, j); }
void EulerJacobianZYX(double x, double y, double z, double j[27]) { EulerJacobian(6, x, y, z, j); }

void EulerAnglesXYZ(const double m[9], double& x, double& y, double& z)
{
    const double c = std::hypot(M(m, 0, 0), M(m, 1, 0));
    y = std::atan2(-M(m, 2, 0), c);
    if (c > kGimbalLimit) {
        x = std::atan2(M(m, 2, 1), M(m, 2, 2));
        z = std::atan2(M(m, 1, 0), M(m, 0, 0));
    } else {
        x = std::atan2(-M(m, 1, 2), M(m, 1, 1));
        z = 0;
    }
}

void EulerAnglesXZY(const double m[9], double& x, double& y, double& z)
{
    const double c = std::hypot(M(m, 1, 1), M(m, 1, 2));
    z = std::atan2(M(m, 1, 0), c);
    if (c > kGimbalLimit) {
        x = std::atan2(-M(m, 1, 2), M(m, 1, 1));
        y = std::atan2(-M(m, 2, 0), M(m, 0, 0));
    } else {
        x = 0;
        y = std::atan2(M(m, 0, 2), M(m, 2, 2));
    }
}

void EulerAnglesYXZ(const double m[9], double& x, double& y, double& z)
{
    const double c = std::hypot(M(m, 0, 1), M(m, 1, 1));
    x = std::atan2(M(m, 2, 1), c);
    if (c > kGimbalLimit) {
        y = std::atan2(-M(m, 2, 0), M(m, 2, 2));
        z = std::atan2(-M(m, 0, 1), M(m, 1, 1));
    } else {
        y = 0;
        z = std::atan2(M(m, 1, 0), M(m, 0, 0));
    }
}

void EulerAnglesYZX(const double m[9], double& x, double& y, double& z)
{
    const double c = std::hypot(M(m, 1, 1), M(m, 2, 1));
    z = std::atan2(-M(m, 0, 1), c);
    if (c > kGimbalLimit) {
        x = std::atan2(M(m, 2, 1), M(m, 1, 1));
        y = std::atan2(M(m, 0, 2), M(m, 0, 0));
    } else {
        x = 0;
        y = std::atan2(-M(m, 2, 0), M(m, 2, 2));
    }
}

void EulerAnglesZXY(const double m[9], double& x, double& y, double& z)
{
    const double c = std::hypot(M(m, 1, 0), M(m, 1, 1));
    x = std::atan2(-M(m, 1, 2), c);
    if (c > kGimbalLimit) {
        y = std::atan2(M(m, 0, 2), M(m, 2, 2));
        z = std::atan2(M(m, 1, 0), M(m, 1, 1));
    } else {
        y = 0;
        z = -std::atan2(M(m, 0, 1), M(m, 0, 0));
    }
}

void EulerAnglesZYX(const double m[9], double& x, double& y, double& z)
{
    const double c = std::hypot(M(m, 0, 0), M(m, 0, 1));
    y = std::atan2(M(m, 0, 2), c);
    if (c > kGimbalLimit) {
        x = std::atan2(-M(m, 1, 2), M(m, 2, 2));
        z = std::atan2(-M(m, 0, 1), M(m, 0, 0));
    } else {
        x = std::atan2(M(m, 2, 1), M(m, 1, 1));
        z = 0;
    }
}

void EulerAnglesZYXTransposed(const double m[9], double& x, double& y, double& z)
{
    x = std::atan2(-M(m, 2, 1), M(m, 2, 2));
    y = std::atan2(M(m, 2, 0), std::hypot(M(m, 0, 0), M(m, 1, 0)));
    z = std::atan2(-M(m, 1, 0), M(m, 0, 0));
}

void EulerAnglesZXYTransposed(const double m[9], double& x, double& y, double& z)
{
    x = -std::asin(M(m, 2, 1));
    y = std::atan2(M(m, 2, 0), M(m, 2, 2));
    z = std::atan2(M(m, 0, 1), M(m, 1, 1));
}

void EulerAnglesXYZTransposed(const double m[9], double& x, double& y, double& z)
{
    x = std::atan2(M(m, 1, 2), M(m, 2, 2));
    y = std::atan2(-M(m, 0, 2), std::hypot(M(m, 0, 0), M(m, 0, 1)));
    z = std::atan2(M(m, 0, 1), M(m, 0, 0));
}

void QuaternionFromRotationVector(const double v[3], double q[4])
{
    const double theta = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double s = theta == 0 ? 1.0 : std::sin(theta / 2) / theta;
    q[0] = s * v[0];
    q[1] = s * v[1];
    q[2] = s * v[2];
    q[3] = std::cos(theta / 2);
}

void MatrixFromQuaternion(const double q[4], double m[9])
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    m[0] = 1 - 2 * y * y - 2 * z * z;
    m[1] = 2 * x * y - 2 * w * z;
    m[2] = 2 * x * z + 2 * w * y;
    m[3] = 2 * x * y + 2 * w * z;
    m[4] = 1 - 2 * x * x - 2 * z * z;
    m[5] = 2 * y * z - 2 * w * x;
    m[6] = 2 * x * z - 2 * w * y;
    m[7] = 2 * y * z + 2 * w * x;
    m[8] = 1 - 2 * x * x - 2 * y * y;
}

void MatrixFromRotationVector(const double v[3], double m[9])
{
    double q[4];
    QuaternionFromRotationVector(v, q);
    MatrixFromQuaternion(q, m);
}

void QuaternionFromMatrix(const double m[9], double q[4])
{
    const double t = M(m, 0, 0) + M(m, 1, 1) + M(m, 2, 2);
    double& x = q[0];
    double& y = q[1];
    double& z = q[2];
    double& w = q[3];
    if (t > 0) {
        const double d = std::sqrt(t + 1);
        w = d / 2;
        x = (M(m, 2, 1) - M(m, 1, 2)) / (2 * d);
        y = (M(m, 0, 2) - M(m, 2, 0)) / (2 * d);
        z = (M(m, 1, 0) - M(m, 0, 1)) / (2 * d);
    } else if (M(m, 2, 2) > std::max(M(m, 0, 0), M(m, 1, 1))) {
        const double d = std::sqrt(M(m, 2, 2) - M(m, 0, 0) - M(m, 1, 1) + 1);
        z = d / 2;
        x = (M(m, 2, 0) + M(m, 0, 2)) / (2 * d);
        y = (M(m, 2, 1) + M(m, 1, 2)) / (2 * d);
        w = (M(m, 1, 0) - M(m, 0, 1)) / (2 * d);
    } else if (M(m, 1, 1) > M(m, 0, 0)) {
        const double d = std::sqrt(M(m, 1, 1) - M(m, 0, 0) - M(m, 2, 2) + 1);
        y = d / 2;
        x = (M(m, 1, 0) + M(m, 0, 1)) / (2 * d);
        z = (M(m, 2, 1) + M(m, 1, 2)) / (2 * d);
        w = (M(m, 0, 2) - M(m, 2, 0)) / (2 * d);
    } else {
        const double d = std::sqrt(M(m, 0, 0) - M(m, 1, 1) - M(m, 2, 2) + 1);
        x = d / 2;
        y = (M(m, 1, 0) + M(m, 0, 1)) / (2 * d);
        z = (M(m, 2, 0) + M(m, 0, 2)) / (2 * d);
        w = (M(m, 2, 1) - M(m, 1, 2)) / (2 * d);
    }
}

void AxisAngleFromQuaternion(const double quaternion[4], double axis[3], double& angle)
{
    double q[4] = {quaternion[0], quaternion[1], quaternion[2], quaternion[3]};
    if (q[3] < 0)
        for (double& component : q)
            component = -component;
    const double s = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    if (q[3] < 0.7) {
        angle = 2 * std::acos(q[3]);
    } else if (s == 0) {
        axis[0] = 1;
        axis[1] = axis[2] = 0;
        angle = 0;
        return;
    } else {
        angle = 2 * std::asin(s);
    }
    for (int i = 0; i < 3; ++i)
        axis[i] = q[i] / s;
}

void RotationVectorFromQuaternion(const double q[4], double v[3])
{
    double axis[3], angle;
    AxisAngleFromQuaternion(q, axis, angle);
    for (int i = 0; i < 3; ++i)
        v[i] = axis[i] * angle;
}

void RotationVectorFromMatrix(const double m[9], double v[3])
{
    double q[4];
    QuaternionFromMatrix(m, q);
    RotationVectorFromQuaternion(q, v);
}

void RotationVectorJacobian(double x, double y, double z, double jacobian[27])
{
    // R = I + a K + b K^2 with K the cross-product matrix of v, a = sin t / t,
    // b = (1 - cos t) / t^2; da/dv = (t cos t - sin t)/t^3 v, db/dv = (t sin t - 2(1 - cos t))/t^4 v.
    const double v[3] = {x, y, z};
    const double t2 = x * x + y * y + z * z;
    const double t = std::sqrt(t2);
    double a, b, da, db;
    if (t < 1e-6) {
        a = 1 - t2 / 6;
        b = 0.5 - t2 / 24;
        da = -1.0 / 3 + t2 / 30;
        db = -1.0 / 12 + t2 / 180;
    } else {
        const double s = std::sin(t), c = std::cos(t);
        a = s / t;
        b = (1 - c) / t2;
        da = (t * c - s) / (t2 * t);
        db = (t * s - 2 * (1 - c)) / (t2 * t2);
    }
    const Mat3 K{{0, -z, y, z, 0, -x, -y, x, 0}};
    const Mat3 K2 = Multiply(K, K);
    for (int j = 0; j < 3; ++j) {
        Mat3 dK{};
        // d K / d v_j is the cross-product matrix of the unit vector e_j.
        const double e[3] = {j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0};
        dK = {{0, -e[2], e[1], e[2], 0, -e[0], -e[1], e[0], 0}};
        const Mat3 dK2a = Multiply(dK, K), dK2b = Multiply(K, dK);
        for (int k = 0; k < 9; ++k)
            jacobian[3 * k + j] = da * v[j] * K.m[k] + a * dK.m[k] + db * v[j] * K2.m[k] + b * (dK2a.m[k] + dK2b.m[k]);
    }
}

void RotationMatrixFromParams(ERotationType type, const double p[3], double m[9])
{
    if (type == RotationVector)
        MatrixFromRotationVector(p, m);
    else if (type >= EulerXYZ && type <= EulerZYX)
        EulerMatrix(type, m, p[0], p[1], p[2]);
}

void RotationMatrixJacobian(ERotationType type, const double p[3], double j[27])
{
    if (type == RotationVector)
        RotationVectorJacobian(p[0], p[1], p[2], j);
    else if (type >= EulerXYZ && type <= EulerZYX)
        EulerJacobian(type, p[0], p[1], p[2], j);
}

void RotationParamsFromMatrix(ERotationType type, const double m[9], double p[3])
{
    using Angles = void (*)(const double*, double&, double&, double&);
    static constexpr Angles kAngles[7] = {nullptr, EulerAnglesXYZ, EulerAnglesXZY, EulerAnglesYXZ,
                                          EulerAnglesYZX, EulerAnglesZXY, EulerAnglesZYX};
    if (type == RotationVector)
        RotationVectorFromMatrix(m, p);
    else if (type >= EulerXYZ && type <= EulerZYX)
        kAngles[type](m, p[0], p[1], p[2]);
}
