#pragma once

#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Objects {

// A curve drawn as a line; a fillable closed curve is also drawn filled.
template <class T>
class Curve : public MathModel<T> {
public:
    bool Fillable() const { return mFillable; }
    void Fillable(bool on) { mFillable = on; }

private:
    bool mFillable = false;
};

} // namespace Kpx::Objects
