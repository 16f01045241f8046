#include "platform/kpx/Kpx/Graphics/ALocaleStrategy.h"

namespace Kpx::Graphics {

using namespace Objects;

ADevMatrix ALocaleStrategy::ToLocale(const mat4<double>& absolute, const ALocaleStrategy* locale)
{
    return SharedDoubleMatrix::ToFloat(
        SharedDoubleMatrix::Multiply(absolute, SharedDoubleMatrix::Translation(-OriginOf(locale))));
}

mat4<double> ALocaleStrategy::ToAbsolute(const ADevMatrix& m, const ALocaleStrategy* locale)
{
    return SharedDoubleMatrix::Multiply(SharedDoubleMatrix::FromFloat(m),
                                        SharedDoubleMatrix::Translation(OriginOf(locale)));
}

ADevMatrix ALocaleStrategy::Multiply(const ADevMatrix& n, const ALocaleStrategy* nodeLocale, const ADevMatrix& l,
                                     const ALocaleStrategy* stateLocale, const ALocaleStrategy*& resultLocale)
{
    const mat4<double> product = SharedDoubleMatrix::Multiply(ToAbsolute(n, nodeLocale), ToAbsolute(l, stateLocale));
    // The result keeps the most precision in the locale nearest to where
    // the product places the origin.
    const vec3<double> at(product[12], product[13], product[14]);
    resultLocale = stateLocale;
    double best = (at - OriginOf(stateLocale)).LengthSquared();
    for (const ALocaleStrategy* candidate : {nodeLocale, static_cast<const ALocaleStrategy*>(nullptr)}) {
        const double d = (at - OriginOf(candidate)).LengthSquared();
        if (d < best) {
            best = d;
            resultLocale = candidate;
        }
    }
    return ToLocale(product, resultLocale);
}

vec3<double> ALocaleStrategy::TransformPoint(const vec3<double>& p, const ALocaleStrategy* from,
                                             const ALocaleStrategy* to)
{
    return p + OriginOf(from) - OriginOf(to);
}

SBox3 ALocaleStrategy::TransformBox(const SBox3& box, const ALocaleStrategy* from, const ALocaleStrategy* to)
{
    if (box.IsEmpty()) return box;
    return SBox3(TransformPoint(box.Min(), from, to), TransformPoint(box.Max(), from, to));
}

} // namespace Kpx::Graphics
