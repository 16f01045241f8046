#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"
#include "platform/kpx/Kpx/Objects/SharedDoubleMatrix.h"

namespace Kpx::Graphics {

// A locale keeps single-precision matrices exact for content far from the
// world origin: a matrix M "in" a locale of origin O places points at
// p·M + O. A null locale is the world origin itself. Nodes, traversal
// states and views each have a locale; these operations move matrices,
// points and boxes between them, in double precision.
class ALocaleStrategy : public Objects::ARefCounted {
public:
    explicit ALocaleStrategy(const vec3<double>& origin = {}) : mOrigin(origin) {}
    const vec3<double>& Origin() const { return mOrigin; }

    static vec3<double> OriginOf(const ALocaleStrategy* locale) { return locale ? locale->mOrigin : vec3<double>(); }

    // The matrix in the locale for an absolute double matrix D: D·T(−O).
    static Objects::ADevMatrix ToLocale(const mat4<double>& absolute, const ALocaleStrategy* locale);
    // The absolute double matrix of M in a locale: M·T(O).
    static mat4<double> ToAbsolute(const Objects::ADevMatrix& m, const ALocaleStrategy* locale);

    // The product of a child's matrix n (in nodeLocale) and its parent's l
    // (in stateLocale), computed in double precision and expressed in
    // whichever of the parent's locale, the child's and the world origin
    // (null) lies nearest the product's origin (in that order on ties),
    // which is returned in resultLocale.
    static Objects::ADevMatrix Multiply(const Objects::ADevMatrix& n, const ALocaleStrategy* nodeLocale,
                                        const Objects::ADevMatrix& l, const ALocaleStrategy* stateLocale,
                                        const ALocaleStrategy*& resultLocale);
    // A point or box of the locale `from` seen from the locale `to`.
    static vec3<double> TransformPoint(const vec3<double>& p, const ALocaleStrategy* from, const ALocaleStrategy* to);
    static Objects::SBox3 TransformBox(const Objects::SBox3& box, const ALocaleStrategy* from,
                                       const ALocaleStrategy* to);

private:
    vec3<double> mOrigin;
};

} // namespace Kpx::Graphics
