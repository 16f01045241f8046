#pragma once

#include "platform/wildmagic4/Wm4/Wm4Query2TRational.h"

namespace Wm4 {

// Floating-point predicates that repeat a test in rational arithmetic when
// its determinant is smaller than the uncertainty times the product of the
// lengths of the vectors that form it. An uncertainty of 0 never repeats;
// 1 or more always answers in rational arithmetic.
template <class Real>
class Query2Filtered : public Query2<Real> {
public:
    Query2Filtered(int iVQuantity, const Vector2<Real>* akVertex, Real fUncertainty);

    Query::Type GetType() const override { return Query::QT_FILTERED; }
    int ToLine(int i, int iV0, int iV1) const override;
    int ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const override;
    int ToCircumcircle(int i, int iV0, int iV1, int iV2) const override;
    int ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const override;

private:
    Query2TRational<Real> m_kRQuery;
    Real m_fUncertainty;
};

extern template class Query2Filtered<float>;
extern template class Query2Filtered<double>;

} // namespace Wm4
