#pragma once

#include "platform/wildmagic4/Wm4/Wm4Query2.h"

namespace Wm4 {

// Exact predicates on the integer parts of the coordinates (truncated to
// 64-bit integers). Suited to coordinates scaled to about 2^16; the
// determinants are evaluated wide enough never to overflow for coordinates
// below 2^24 in magnitude.
template <class Real>
class Query2Int64 : public Query2<Real> {
public:
    Query2Int64(int iVQuantity, const Vector2<Real>* akVertex) : Query2<Real>(iVQuantity, akVertex) {}

    Query::Type GetType() const override { return Query::QT_INT64; }
    int ToLine(int i, int iV0, int iV1) const override;
    int ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const override;
    int ToCircumcircle(int i, int iV0, int iV1, int iV2) const override;
    int ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const override;
};

extern template class Query2Int64<float>;
extern template class Query2Int64<double>;

} // namespace Wm4
