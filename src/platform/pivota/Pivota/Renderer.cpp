#include "platform/pivota/Pivota/Renderer.h"

#include <cmath>
#include <limits>

namespace Pivota {

Renderer::~Renderer() = default;

void Renderer::ApplyTextureUsage(TextureID texture, bool inUse)
{
    int& uses = mTextureUses[texture];
    if (inUse) {
        if (uses++ == 0) LoadTexture(texture);
    } else if (uses > 0) {
        if (--uses == 0) ReleaseTexture(texture);
    }
    if (uses == 0) mTextureUses.erase(texture);
}

int Renderer::TextureUseCount(TextureID texture) const
{
    auto it = mTextureUses.find(texture);
    return it == mTextureUses.end() ? 0 : it->second;
}

bool Renderer::BeginSelection(int x, int y)
{
    mSelecting = true;
    mSelectionPoint = Vector2(x, y);
    mSelection = -1;
    return true;
}

bool Renderer::EndSelection()
{
    const bool was = mSelecting;
    mSelecting = false;
    return was;
}

namespace {
double edge(const Vector2& a, const Vector2& b, const Vector2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool insideTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p)
{
    const double e0 = edge(a, b, p), e1 = edge(b, c, p), e2 = edge(c, a, p);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}
} // namespace

bool Renderer::RenderSelectionGeometry(int id, int vertexCount, const float* positions)
{
    if (!mSelecting || !positions) return false;
    for (int t = 0; t + 2 < vertexCount; t += 3) {
        Vector2 s[3];
        bool projected = true;
        for (int k = 0; k < 3 && projected; ++k) {
            const float* p = positions + 3 * (t + k);
            projected = ProjectToScreen(Vector3(p[0], p[1], p[2]), s[k]);
        }
        if (projected && insideTriangle(s[0], s[1], s[2], mSelectionPoint)) {
            mSelection = id;
            return true;
        }
    }
    return false;
}

int Renderer::GetSelection() const { return mSelection; }

bool Renderer::QueryMouseRaySceneIntersection(int, int, const Vector3& origin, const Vector3& direction,
                                              Vector3& hit)
{
    return QueryRaySceneIntersection(origin, direction, hit);
}

bool Renderer::QueryScreenRectRaySceneIntersection(const Box2& rect, int viewWidth, int viewHeight,
                                                   const CameraParameters& camera, Vector3& hit)
{
    const Vector2 lo = rect.Min(), hi = rect.Max();
    const Vector2 points[5] = {rect.center, lo, Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y)};
    double best = std::numeric_limits<double>::infinity();
    for (const Vector2& p : points) {
        Vector3 origin, direction, candidate;
        if (!GetScreenRay(p.x, p.y, viewWidth, viewHeight, camera, origin, direction)) continue;
        if (!QueryRaySceneIntersection(origin, direction, candidate)) continue;
        const double distance = (candidate - origin).Length();
        if (distance < best) {
            best = distance;
            hit = candidate;
        }
    }
    return std::isfinite(best);
}

bool Renderer::BeginMouseoverComponent(int x, int y)
{
    mMouseover = -1;
    return BeginSelection(x, y);
}

int Renderer::GetMouseoverComponent() const { return mSelecting ? mSelection : mMouseover; }

bool Renderer::EndMouseoverComponent()
{
    mMouseover = mSelection;
    return EndSelection();
}

bool Renderer::SetCursorID(CursorID cursor)
{
    if (cursor < 0 || cursor >= CURSOR_COUNT) return false;
    if (mQueueCursor) {
        mQueuedCursor = cursor;
        return true;
    }
    return SetCursorIcon(cursor);
}

void Renderer::QueueSetCursorID(bool queue)
{
    if (queue) {
        mQueueCursor = true;
        mQueuedCursor = -1;
        return;
    }
    mQueueCursor = false;
    if (mQueuedCursor >= 0) SetCursorIcon(mQueuedCursor);
    mQueuedCursor = -1;
}

bool Renderer::ProjectToScreen(const Vector3&, Vector2&) { return false; }

} // namespace Pivota
