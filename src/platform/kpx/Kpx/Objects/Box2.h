#pragma once

namespace Kpx::Objects {

// A screen rectangle: left, top, right, bottom.
struct _Box2 {
    float l = 0, t = 0, r = 0, b = 0;
    float Width() const { return r - l; }
    float Height() const { return b - t; }
};

} // namespace Kpx::Objects
