#include "platform/pivota/Pivota/Navbox.h"

#include "platform/pivota/Pivota/CameraOperations.h"
#include "platform/pivota/Pivota/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Pivota {

namespace {
class DefaultParameters : public NavboxParameters {};

// Share of a face's half side, at each border, that belongs to its edges
// and corners.
constexpr double kBorder = 0.35;
// Pixels between the cube and the view's border, and of the icon row.
constexpr int kMargin = 10;
constexpr int kIconSize = 16;
constexpr int kIconRow = kIconSize + 6;
// The cube's own camera: this far from the centre, with a field of view
// that just holds the cube's corners.
constexpr double kCubeDistance = 6.0;
// Textures: faces 0 to 5 (+x, −x, +y, −y, +z, −z), then the icons.
constexpr TextureID kHomeTexture = 6, kLockTexture = 7, kLockedTexture = 8, kMenuTexture = 9;

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The cell (−1, 0 or 1) a face coordinate in −1..1 falls into.
int cell(double t) { return t > 1.0 - kBorder ? 1 : (t < -1.0 + kBorder ? -1 : 0); }

// Where a ray enters the cube [−1, 1]³; false when it misses.
bool enterCube(const Vector3& o, const Vector3& d, Vector3& at)
{
    double t0 = -1e300, t1 = 1e300;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-15) {
            if (o[a] < -1.0 || o[a] > 1.0) return false;
            continue;
        }
        double near = (-1.0 - o[a]) / d[a], far = (1.0 - o[a]) / d[a];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
    }
    if (t0 > t1 || t1 < 0.0) return false;
    at = o + d * std::max(t0, 0.0);
    return true;
}
} // namespace

Navbox::Navbox() : mParameters(new DefaultParameters) {}
Navbox::~Navbox() { delete mParameters; }

bool Navbox::Create()
{
    mCreated = true;
    return true;
}

void Navbox::Destroy()
{
    if (mDragging && mOperations) mOperations->EndOperation(CameraOperations::eOrbit);
    mCreated = mPressed = mDragging = false;
}

void Navbox::SetViewportSize(int width, int height)
{
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
}

void Navbox::SetViewportMousePosition(int x, int y)
{
    mMouseX = x;
    mMouseY = y;
}

int Navbox::sidePixels() const
{
    switch (mParameters->cubeSize) {
    case NavboxParameters::Tiny: return 48;
    case NavboxParameters::Small: return 64;
    case NavboxParameters::Medium: return 96;
    case NavboxParameters::Large: return 128;
    default: return std::clamp(static_cast<int>(std::min(mWidth, mHeight) * 0.15), 64, 160);
    }
}

Box2 Navbox::CubeRect() const
{
    const double half = sidePixels() * 0.5;
    const int location = mParameters->location;
    const bool right = location == NavboxParameters::TopRight || location == NavboxParameters::BottomRight;
    const bool bottom = location == NavboxParameters::BottomRight || location == NavboxParameters::BottomLeft;
    const double x = right ? mWidth - kMargin - half : kMargin + half;
    const double y = bottom ? mHeight - kMargin - kIconRow - half : kMargin + half;
    return Box2(Vector2(x, y), Vector2(half, half));
}

Box2 Navbox::IconRect(Hit icon) const
{
    const Box2 cube = CubeRect();
    const int slot = icon == eHomeIcon ? -1 : icon == eLockIcon ? 0 : 1;
    const Vector2 centre(cube.center.x + slot * (kIconSize + 4), cube.Max().y + kIconRow * 0.5);
    return Box2(centre, Vector2(kIconSize * 0.5, kIconSize * 0.5));
}

void Navbox::axes(Vector3& right, Vector3& front, Vector3& up) const
{
    if (mParameters->orientToUCS) {
        right = mUCS.xAxis.Normalized();
        front = mUCS.yAxis.Normalized();
        up = mUCS.zAxis.Normalized();
        return;
    }
    ApplicationParameters defaults;
    const ApplicationParameters& app = mOperations ? mOperations->GetApplicationParameters() : defaults;
    up = (mAlignToOrbitUp ? app.orbitUp : app.worldUp).Normalized();
    if (up.IsZero()) up = Vector3(0, 0, 1);
    front = app.worldFront - up * app.worldFront.Dot(up);
    if (front.Normalize() <= 1e-12) front = std::fabs(up.x) < 0.9 ? up.Cross(Vector3(1, 0, 0)).Normalized()
                                                                 : up.Cross(Vector3(0, 1, 0)).Normalized();
    right = front.Cross(up).Normalized();
}

CameraParameters Navbox::CubeCamera() const
{
    Vector3 r, f, u;
    axes(r, f, u);
    CameraParameters main;
    if (mOperations) main = mOperations->GetCameraParameters();
    Vector3 d = main.Direction();
    if (d.IsZero()) d = f;
    const Vector3 dc(d.Dot(r), d.Dot(f), d.Dot(u));
    const Vector3 upc(main.up.Dot(r), main.up.Dot(f), main.up.Dot(u));
    CameraParameters cube;
    cube.target = Vector3();
    cube.pivot = Vector3();
    cube.position = -dc.Normalized() * kCubeDistance;
    cube.up = upc.IsZero() ? Vector3(0, 0, 1) : upc.Normalized();
    const double half = std::asin(std::sqrt(3.0) / kCubeDistance) * Math::RAD_TO_DEG;
    cube.verticalHalfAngles[0] = cube.verticalHalfAngles[1] = half;
    cube.horizontalHalfAngles[0] = cube.horizontalHalfAngles[1] = half;
    cube.projection = 0;
    return cube;
}

Navbox::Hit Navbox::HitTest(double x, double y, Region& region) const
{
    region = Region();
    for (Hit icon : {eHomeIcon, eLockIcon, eMenuIcon})
        if (IconRect(icon).Contains(Vector2(x, y))) return icon;
    const Box2 rect = CubeRect();
    if (!rect.Contains(Vector2(x, y))) return eNothing;
    const Vector2 lo = rect.Min();
    const double side = rect.halfExtents.x * 2.0;
    Vector3 origin, direction, at;
    // Pixels of the cube's square, counted from its bottom row.
    if (!GetScreenRay(x - lo.x, side - (y - lo.y), side, side, CubeCamera(), origin, direction)) return eNothing;
    if (!enterCube(origin, direction, at)) return eNothing;
    // The face entered is the axis at ±1; the other two pick the cell.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(at[a]) > std::fabs(at[axis])) axis = a;
    int c[3];
    for (int a = 0; a < 3; ++a) c[a] = a == axis ? sign(at[a]) : cell(at[a]);
    region = Region{c[0], c[1], c[2]};
    return eCube;
}

bool Navbox::StandardView(const Region& region, CameraParameters& out) const
{
    if (!mOperations || !region.IsValid()) return false;
    Vector3 r, f, u;
    axes(r, f, u);
    const Vector3 d = -(r * region.i + f * region.j + u * region.k).Normalized();
    const bool vertical = region.i == 0 && region.j == 0;
    const Vector3 up = vertical ? (region.k > 0 ? f : -f) : u;
    out = mOperations->GetCameraParameters();
    const ApplicationParameters& app = mOperations->GetApplicationParameters();
    if (mParameters->fitToView) {
        CameraParameters fitted = out;
        const bool fitted2 = app.fitMode == 1 && !app.sceneBox.IsEmpty()
                                 ? mOperations->FitBoundingBoxToView(app.sceneBox.center, app.sceneBox, d, up, fitted)
                                 : mOperations->FitBoundingSphereToView(app.sceneCenter, app.sceneRadius, d, up, fitted);
        if (fitted2) {
            out = fitted;
            return true;
        }
    }
    double distance = out.TargetDistance();
    if (!(distance > 0.0)) distance = 1.0;
    out.position = out.target - d * distance;
    out.pivot = out.target;
    out.up = up;
    return true;
}

void Navbox::goTo(const Region& region)
{
    CameraParameters view;
    if (StandardView(region, view))
        mOperations->BeginShot(TransitionShotParameters(view, 1.0, mParameters->viewTransitionTime));
}

void Navbox::GoToHomeView()
{
    if (!mOperations) return;
    mOperations->BeginShot(
        TransitionShotParameters(mOperations->GetHomeCamera(), 1.0, mParameters->viewTransitionTime));
}

void Navbox::LockToCurrentSelection(bool lock)
{
    if (!mOperations) return;
    ApplicationParameters& app = mOperations->GetApplicationParameters();
    if (lock && !mOperations->IsGeometrySelected()) return;
    app.selectionLocked = lock;
    mOperations->RecalculateGlobalBounds();
}

bool Navbox::ViewOnPrincipalAxis() const
{
    if (!mOperations) return false;
    const Vector3 d = mOperations->GetCameraParameters().Direction();
    Vector3 r, f, u;
    axes(r, f, u);
    for (const Vector3& a : {r, f, u})
        if (std::fabs(d.Dot(a)) > 1.0 - 1e-9) return true;
    return false;
}

bool Navbox::OnLeftMouseDown(int x, int y)
{
    if (!mCreated || !mParameters->cubeShown || !mOperations) return false;
    const int wy = mHeight - 1 - y;
    Region region;
    const Hit hit = HitTest(x, wy, region);
    if (hit == eNothing) return false;
    mPressed = true;
    mDragging = false;
    mPressedHit = hit;
    mPressedRegion = region;
    mPressX = x;
    mPressY = wy;
    return true;
}

bool Navbox::OnMouseMove(int x, int y)
{
    const int wy = mHeight - 1 - y;
    SetViewportMousePosition(x, wy);
    if (!mCreated || !mParameters->cubeShown || !mOperations) return false;
    if (!mPressed) {
        Region region;
        return HitTest(x, wy, region) != eNothing;
    }
    if (mPressedHit != eCube) return true;
    if (!mDragging && std::abs(x - mPressX) + std::abs(wy - mPressY) > 3) {
        mDragging = true;
        mOperations->BeginOperation(CameraOperations::eOrbit, mPressX, mPressY);
    }
    if (mDragging) mOperations->UpdateOperationParams(x, wy, CameraOperations::eOrbit);
    return true;
}

bool Navbox::OnLeftMouseUp(int x, int y)
{
    if (!mPressed) return false;
    mPressed = false;
    const int wy = mHeight - 1 - y;
    if (mDragging) {
        mDragging = false;
        mOperations->EndOperation(CameraOperations::eOrbit);
        if (mParameters->snapToClosestView) {
            // The standard view nearest to where the drag left the camera.
            const Vector3 d = mOperations->GetCameraParameters().Direction();
            Vector3 r, f, u;
            axes(r, f, u);
            Region best;
            double bestDot = -2.0;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    for (int k = -1; k <= 1; ++k) {
                        const Region candidate{i, j, k};
                        if (!candidate.IsValid()) continue;
                        const double dot = d.Dot(-(r * i + f * j + u * k).Normalized());
                        if (dot > bestDot) {
                            bestDot = dot;
                            best = candidate;
                        }
                    }
            goTo(best);
        }
        return true;
    }
    Region region;
    const Hit hit = HitTest(x, wy, region);
    if (hit != mPressedHit || !(region == mPressedRegion)) return true; // released elsewhere
    switch (hit) {
    case eCube: goTo(region); break;
    case eHomeIcon: GoToHomeView(); break;
    case eLockIcon:
        LockToCurrentSelection(!mOperations->GetApplicationParameters().selectionLocked);
        break;
    case eMenuIcon:
        if (mRenderer) mRenderer->OpenMenu(0);
        break;
    default: break;
    }
    return true;
}

bool Navbox::Draw()
{
    if (!mCreated || !mParameters->cubeShown || !mRenderer || !mOperations) return false;
    Region hovered;
    const Hit hover = mMouseX >= 0 ? HitTest(mMouseX, mMouseY, hovered) : eNothing;
    const float opacity = hover != eNothing || mPressed ? 1.0f : std::clamp(mParameters->inactiveOpacity, 0.0f, 1.0f);
    if (!mRenderer->BeginRender(CubeRect(), CubeCamera(), eRenderOwnView)) return false;
    // Each face in a 3 × 3 grid of cells: its centre, edge strips and corners.
    const double bounds[4] = {-1.0, -1.0 + kBorder, 1.0 - kBorder, 1.0};
    bool drawn = true;
    for (int axis = 0; axis < 3; ++axis)
        for (int s : {-1, 1}) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) {
                    int c[3];
                    c[axis] = s;
                    c[a1] = p - 1;
                    c[a2] = q - 1;
                    const Region region{c[0], c[1], c[2]};
                    const double u0 = bounds[p], u1 = bounds[p + 1], v0 = bounds[q], v1 = bounds[q + 1];
                    auto corner = [&](double uu, double vv) {
                        Vector3 v;
                        v[axis] = s;
                        v[a1] = uu;
                        v[a2] = vv;
                        return v;
                    };
                    // Outward-facing winding.
                    Vector3 quad[4] = {corner(u0, v0), corner(u1, v0), corner(u1, v1), corner(u0, v1)};
                    if (s < 0) std::swap(quad[1], quad[3]);
                    float positions[18], uvs[12];
                    const int order[6] = {0, 1, 2, 0, 2, 3};
                    for (int k = 0; k < 6; ++k) {
                        const Vector3& v = quad[order[k]];
                        positions[3 * k] = static_cast<float>(v.x);
                        positions[3 * k + 1] = static_cast<float>(v.y);
                        positions[3 * k + 2] = static_cast<float>(v.z);
                        uvs[2 * k] = static_cast<float>((v[a1] + 1.0) * 0.5);
                        uvs[2 * k + 1] = static_cast<float>(1.0 - (v[a2] + 1.0) * 0.5);
                    }
                    MaterialParams material;
                    const bool lit = hover == eCube && hovered == region;
                    material.red = material.green = lit ? 0.55f : 0.85f;
                    material.blue = lit ? 0.95f : 0.88f;
                    material.opacity = opacity;
                    material.texture = (p == 1 && q == 1) ? TextureID(2 * axis + (s > 0 ? 0 : 1)) : TEXTURE_NONE;
                    drawn = mRenderer->RenderGeometry(6, positions, uvs, material) && drawn;
                }
        }
    drawn = mRenderer->EndRender() && drawn;
    const Box2 view(Vector2(mWidth * 0.5, mHeight * 0.5), Vector2(mWidth * 0.5, mHeight * 0.5));
    if (!mRenderer->BeginRender(view, mOperations->GetCameraParameters(), eRenderOverlay)) return false;
    const bool locked = mOperations->GetApplicationParameters().selectionLocked;
    for (Hit icon : {eHomeIcon, eLockIcon, eMenuIcon}) {
        ResourceIcon2D i;
        i.bounds = IconRect(icon);
        i.opacity = opacity;
        i.texture = icon == eHomeIcon ? kHomeTexture : icon == eMenuIcon ? kMenuTexture : locked ? kLockedTexture : kLockTexture;
        drawn = mRenderer->Render(i) && drawn;
    }
    return mRenderer->EndRender() && drawn;
}

} // namespace Pivota
