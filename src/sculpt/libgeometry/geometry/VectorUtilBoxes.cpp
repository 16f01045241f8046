// Axis-aligned and oriented box queries and updates of the vector
// utilities. Every family is written once over the box's element type and
// dimension; the named overloads only pick the member.

#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "platform/wildmagic4/Wm4/Wm4Box2.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace gsk {

namespace {

// The largest magnitude of an element type; integers keep INT_MIN + 1 as the
// lowest value so that negating the largest stays in range.
template <typename T>
constexpr T Largest()
{
    if constexpr (std::is_integral_v<T>)
        return INT_MAX;
    else
        return std::numeric_limits<T>::max();
}

template <int N, typename Box>
auto Diagonal(const Box& box)
{
    using T = std::remove_cvref_t<decltype(box.Min[0])>;
    if constexpr (N == 2)
        return Wm4::Vector2<T>(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]);
    else
        return Wm4::Vector3<T>(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2]);
}

template <int N, typename Box>
auto MaxDim(const Box& box)
{
    using T = std::remove_cvref_t<decltype(box.Min[0])>;
    T best = 0;
    for (int i = 0; i < N; ++i)
        best = std::max(best, T(box.Max[i] - box.Min[i]));
    return best;
}

template <int N, typename Box>
auto MinDim(const Box& box)
{
    using T = std::remove_cvref_t<decltype(box.Min[0])>;
    T best = box.Max[0] - box.Min[0];
    // An empty or infinite float box has an infinite first extent: capped.
    if constexpr (!std::is_integral_v<T>)
        best = std::min(best, Largest<T>());
    for (int i = 1; i < N; ++i)
        best = std::min(best, T(box.Max[i] - box.Min[i]));
    return best;
}

template <int N, typename Box, typename Vec>
bool Contains(const Box& box, const Vec& p)
{
    for (int i = 0; i < N; ++i)
        if (!(box.Min[i] <= p[i] && p[i] <= box.Max[i]))
            return false;
    return true;
}

template <int N, typename Box, typename Vec>
void Grow(Box& box, const Vec& p)
{
    for (int i = 0; i < N; ++i) {
        box.Min[i] = std::min(box.Min[i], p[i]);
        box.Max[i] = std::max(box.Max[i], p[i]);
    }
}

template <int N, typename Box>
void Union(Box& box, const Box& other)
{
    for (int i = 0; i < N; ++i) {
        box.Min[i] = std::min(box.Min[i], other.Min[i]);
        box.Max[i] = std::max(box.Max[i], other.Max[i]);
    }
}

template <int N, typename Box, typename T>
void Translate(Box& box, const T (&p)[N], bool bRelative)
{
    for (int i = 0; i < N; ++i) {
        if (bRelative) {
            box.Min[i] += p[i];
            box.Max[i] += p[i];
        } else {
            box.Max[i] += p[i] - box.Min[i];
            box.Min[i] = p[i];
        }
    }
}

template <int N, typename Box>
void Fill(Box& box, bool bEmpty)
{
    using T = std::remove_cvref_t<decltype(box.Min[0])>;
    const T big = Largest<T>();
    for (int i = 0; i < N; ++i) {
        box.Min[i] = bEmpty ? big : -big;
        box.Max[i] = bEmpty ? -big : big;
    }
}

template <int N, typename Box, typename Vec>
bool OrientedContains(const Box& box, const Vec& p)
{
    const Vec d = p - box.Center;
    for (int k = 0; k < N; ++k)
        if (!(std::abs(double(d.Dot(box.Axis[k]))) <= double(box.Extent[k])))
            return false;
    return true;
}

template <typename Box3T, typename Box2T>
Box2T Axes2(const Box3T& box, int i, int j)
{
    Box2T out;
    out.Min[0] = box.Min[i];
    out.Min[1] = box.Min[j];
    out.Max[0] = box.Max[i];
    out.Max[1] = box.Max[j];
    return out;
}

template <typename Box, typename Vec, typename T>
Box Cube(const Vec& p, T r)
{
    Box box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = p[i] - r;
        box.Max[i] = p[i] + r;
    }
    return box;
}

} // namespace

Vector2i BoxDiagonal(const Box2i& box) { return Diagonal<2>(box); }
Vector3i BoxDiagonal(const Box3i& box) { return Diagonal<3>(box); }
Vector2f BoxDiagonal(const Box2f& box) { return Diagonal<2>(box); }
Vector3f BoxDiagonal(const Box3f& box) { return Diagonal<3>(box); }
Vector2d BoxDiagonal(const Box2d& box) { return Diagonal<2>(box); }
Vector3d BoxDiagonal(const Box3d& box) { return Diagonal<3>(box); }

int BoxDimension(const Box2i& box, int i) { return box.Max[i] - box.Min[i]; }
int BoxDimension(const Box3i& box, int i) { return box.Max[i] - box.Min[i]; }
float BoxDimension(const Box2f& box, int i) { return box.Max[i] - box.Min[i]; }
float BoxDimension(const Box3f& box, int i) { return box.Max[i] - box.Min[i]; }
double BoxDimension(const Box2d& box, int i) { return box.Max[i] - box.Min[i]; }
double BoxDimension(const Box3d& box, int i) { return box.Max[i] - box.Min[i]; }

int BoxMaxDim(const Box2i& box) { return MaxDim<2>(box); }
int BoxMaxDim(const Box3i& box) { return MaxDim<3>(box); }
float BoxMaxDim(const Box2f& box) { return MaxDim<2>(box); }
float BoxMaxDim(const Box3f& box) { return MaxDim<3>(box); }
double BoxMaxDim(const Box2d& box) { return MaxDim<2>(box); }
double BoxMaxDim(const Box3d& box) { return MaxDim<3>(box); }

int BoxMinDim(const Box2i& box) { return MinDim<2>(box); }
int BoxMinDim(const Box3i& box) { return MinDim<3>(box); }
float BoxMinDim(const Box2f& box) { return MinDim<2>(box); }
float BoxMinDim(const Box3f& box) { return MinDim<3>(box); }
double BoxMinDim(const Box2d& box) { return MinDim<2>(box); }
double BoxMinDim(const Box3d& box) { return MinDim<3>(box); }

bool BoxContainsPoint(const Box2f& box, const Vector2f& p) { return Contains<2>(box, p); }
bool BoxContainsPoint(const Box3f& box, const Vector3f& p) { return Contains<3>(box, p); }
bool BoxContainsPoint(const Box2d& box, const Vector2d& p) { return Contains<2>(box, p); }
bool BoxContainsPoint(const Box3d& box, const Vector3d& p) { return Contains<3>(box, p); }
bool BoxContainsPoint(const Box2f& box, float x, float y) { return Contains<2>(box, Vector2f(x, y)); }

bool OrientedBoxContainsPoint(const Wm4::Box2<float>& box, const Vector2f& p) { return OrientedContains<2>(box, p); }
bool OrientedBoxContainsPoint(const Wm4::Box3<float>& box, const Vector3f& p) { return OrientedContains<3>(box, p); }
bool OrientedBoxContainsPoint(const Wm4::Box2<double>& box, const Vector2d& p) { return OrientedContains<2>(box, p); }
bool OrientedBoxContainsPoint(const Wm4::Box3<double>& box, const Vector3d& p) { return OrientedContains<3>(box, p); }

void BoxContain(Box3i& box, const Vector3i& p) { Grow<3>(box, p); }
void BoxContain(Box3d& box, const Vector3d& p) { Grow<3>(box, p); }
void Box2Contain(Box2i& box, const Vector2i& p) { Grow<2>(box, p); }
void Box2Contain(Box2f& box, const Vector2f& p) { Grow<2>(box, p); }
void Box2Contain(Box2d& box, const Vector2d& p) { Grow<2>(box, p); }

void BoxUnion(Box3i& box, const Box3i& other) { Union<3>(box, other); }
void BoxUnion(Box2f& box, const Box2f& other) { Union<2>(box, other); }
void BoxUnion(Box3f& box, const Box3f& other) { Union<3>(box, other); }
void BoxUnion(Box2d& box, const Box2d& other) { Union<2>(box, other); }
void BoxUnion(Box3d& box, const Box3d& other) { Union<3>(box, other); }

void BoxTranslate(Box2i& box, int x, int y, bool bRelative) { Translate<2>(box, {x, y}, bRelative); }
void BoxTranslate(Box3i& box, int x, int y, int z, bool bRelative) { Translate<3>(box, {x, y, z}, bRelative); }
void BoxTranslate(Box2f& box, float x, float y, bool bRelative) { Translate<2>(box, {x, y}, bRelative); }
void BoxTranslate(Box3f& box, float x, float y, float z, bool bRelative) { Translate<3>(box, {x, y, z}, bRelative); }
void BoxTranslate(Box2d& box, double x, double y, bool bRelative) { Translate<2>(box, {x, y}, bRelative); }
void BoxTranslate(Box3d& box, double x, double y, double z, bool bRelative)
{
    Translate<3>(box, {x, y, z}, bRelative);
}
void BoxTranslate(Box2i& box, const Vector2i& p, bool bRelative) { BoxTranslate(box, p[0], p[1], bRelative); }
void BoxTranslate(Box3i& box, const Vector3i& p, bool bRelative) { BoxTranslate(box, p[0], p[1], p[2], bRelative); }
void BoxTranslate(Box2f& box, const Vector2f& p, bool bRelative) { BoxTranslate(box, p[0], p[1], bRelative); }
void BoxTranslate(Box3f& box, const Vector3f& p, bool bRelative) { BoxTranslate(box, p[0], p[1], p[2], bRelative); }
void BoxTranslate(Box2d& box, const Vector2d& p, bool bRelative) { BoxTranslate(box, p[0], p[1], bRelative); }
void BoxTranslate(Box3d& box, const Vector3d& p, bool bRelative) { BoxTranslate(box, p[0], p[1], p[2], bRelative); }

Box3f CubeAroundPoint(const Vector3f& p, float r) { return Cube<Box3f>(p, r); }
Box3d CubeAroundPoint(const Vector3d& p, double r) { return Cube<Box3d>(p, r); }

Box2f BoxAxes2(const Box3f& box, int i, int j) { return Axes2<Box3f, Box2f>(box, i, j); }
Box2d BoxAxes2(const Box3d& box, int i, int j) { return Axes2<Box3d, Box2d>(box, i, j); }

Vector2f PickAxes2(const Vector3f& v, int i, int j) { return Vector2f(v[i], v[j]); }
Vector2d PickAxes2(const Vector3d& v, int i, int j) { return Vector2d(v[i], v[j]); }

Vector3f EmbedVector2(const Vector2f& v, int i, int j)
{
    Vector3f out(0, 0, 0);
    out[i] = v[0];
    out[j] = v[1];
    return out;
}
Vector3d EmbedVector2(const Vector2d& v, int i, int j)
{
    Vector3d out(0, 0, 0);
    out[i] = v[0];
    out[j] = v[1];
    return out;
}

void EmptyBox2(Box2i& box) { Fill<2>(box, true); }
void EmptyBox2(Box2f& box) { Fill<2>(box, true); }
void EmptyBox2(Box2d& box) { Fill<2>(box, true); }
void EmptyBox3(Box3d& box) { Fill<3>(box, true); }
void InfiniteBox2(Box2i& box) { Fill<2>(box, false); }
void InfiniteBox2(Box2f& box) { Fill<2>(box, false); }
void InfiniteBox2(Box2d& box) { Fill<2>(box, false); }
void InfiniteBox3(Box3f& box) { Fill<3>(box, false); }
void InfiniteBox3(Box3d& box) { Fill<3>(box, false); }

Vector3f LowestVector3() { return Vector3f(-FLT_MAX, -FLT_MAX, -FLT_MAX); }

float BoxScaleTolerance(const Box3f& box)
{
    float s = 0;
    for (int i = 0; i < 3; ++i)
        s = std::max({s, std::abs(box.Min[i]), std::abs(box.Max[i])});
    if (s > 10.0f)
        return s * 1e-6f;
    if (s > 0.1f)
        return 1e-5f;
    return s * 1e-4f;
}

void UVToPixelRect(Box2i& out, const Box2f& uvBox, int w, int h, int nBorder, bool bClamp)
{
    int x0 = int(std::floor(float(w) * uvBox.Min[0])) - nBorder;
    int x1 = int(std::ceil(float(w) * uvBox.Max[0])) + nBorder;
    int y0 = int(std::floor(float(h) * uvBox.Min[1])) - nBorder;
    int y1 = int(std::ceil(float(h) * uvBox.Max[1])) + nBorder;
    if (bClamp) {
        x0 = Clamp(x0, 0, w - 1);
        x1 = Clamp(x1, 0, w - 1);
        y0 = Clamp(y0, 0, h - 1);
        y1 = Clamp(y1, 0, h - 1);
    }
    out.Min[0] = x0;
    out.Min[1] = y0;
    out.Max[0] = x1;
    out.Max[1] = y1;
}

Vector2i UVToPixel(const Vector2f& uv, unsigned w, unsigned h)
{
    return Vector2i(int(std::floor(float(w) * uv[0])), int(std::floor(float(h) * uv[1])));
}

Vector2f UVScale(const Vector2f& uv, unsigned w, unsigned h) { return Vector2f(float(w) * uv[0], float(h) * uv[1]); }

} // namespace gsk
