#pragma once

#include "platform/wildmagic4/Wm4/Wm4Query2.h"

namespace Wm4 {

// Exact predicates on the coordinates truncated to 32-bit integers, with
// multiword determinants. Suited to coordinates scaled to about 2^20.
template <class Real>
class Query2TInteger : public Query2<Real> {
public:
    Query2TInteger(int iVQuantity, const Vector2<Real>* akVertex) : Query2<Real>(iVQuantity, akVertex) {}

    Query::Type GetType() const override { return Query::QT_INTEGER; }
    int ToLine(int i, int iV0, int iV1) const override;
    int ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const override;
    int ToCircumcircle(int i, int iV0, int iV1, int iV2) const override;
    int ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const override;
};

extern template class Query2TInteger<float>;
extern template class Query2TInteger<double>;

} // namespace Wm4
