#pragma once

#include "platform/wildmagic4/Wm4/Wm4Query.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

namespace Wm4 {

// 2D orientation and in-circle predicates over a caller-owned vertex array.
// The query keeps a pointer to the array and reads it on every test, so the
// caller may rescale the vertices after building the query.
//
// ToLine:         +1 when the point lies strictly right of the directed line
//                 V0 -> V1, -1 strictly left, 0 on it.
// ToCircumcircle: -1 when the point lies strictly inside the circle through
//                 the counterclockwise triangle V0, V1, V2, +1 strictly
//                 outside, 0 on it.
//
// This class evaluates in the scalar type. It sorts the line's or triangle's
// indices ascending before evaluating and negates the determinant for an odd
// reordering, so asking with the indices in another order gives exactly the
// same or exactly the negated answer.
template <class Real>
class Query2 {
public:
    Query2(int iVQuantity, const Vector2<Real>* akVertex);
    virtual ~Query2() = default;
    Query2(const Query2&) = delete;
    Query2& operator=(const Query2&) = delete;

    virtual Query::Type GetType() const { return Query::QT_REAL; }
    int GetQuantity() const { return m_iVQuantity; }
    const Vector2<Real>* GetVertices() const { return m_akVertex; }

    virtual int ToLine(int i, int iV0, int iV1) const;
    virtual int ToLine(const Vector2<Real>& rkP, int iV0, int iV1) const;
    virtual int ToCircumcircle(int i, int iV0, int iV1, int iV2) const;
    virtual int ToCircumcircle(const Vector2<Real>& rkP, int iV0, int iV1, int iV2) const;

protected:
    int m_iVQuantity;
    const Vector2<Real>* m_akVertex;
};

extern template class Query2<float>;
extern template class Query2<double>;

} // namespace Wm4
