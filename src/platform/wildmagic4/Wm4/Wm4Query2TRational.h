#pragma once

#include "platform/wildmagic4/Wm4/Wm4Query2.h"

#include <memory>

namespace Wm4 {

// Exact predicates in rational arithmetic on the coordinates as given. Each
// vertex is converted once, on its first use, and the conversion kept.
template <class Real>
class Query2TRational : public Query2<Real> {
public:
    Query2TRational(int iVQuantity, const Vector2<Real>* akVertex);
    ~Query2TRational() override;

    Query::Type GetType() const override { return Query::QT_RATIONAL; }
    int ToLine(int i, int iV0, int iV1) const override;
    int ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const override;
    int ToCircumcircle(int i, int iV0, int iV1, int iV2) const override;
    int ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const override;

private:
    struct Cache;
    std::unique_ptr<Cache> m_pCache;
};

extern template class Query2TRational<float>;
extern template class Query2TRational<double>;

} // namespace Wm4
