#pragma once

#include "platform/pivota/Pivota/Camera.h"
#include "platform/pivota/Pivota/Icons.h"

namespace Pivota {

class CameraOperations;
class Navbox;
class Renderer;

// The settings of a navigation cube; the cube owns one and dialogs edit it
// in place. Only derived records (such as one holding the defaults) are
// made directly.
class NavboxParameters {
public:
    enum Location { TopRight = 0, BottomRight = 1, TopLeft = 2, BottomLeft = 3 };
    enum Size { Automatic = 0, Tiny = 1, Small = 2, Medium = 3, Large = 4 };

    virtual ~NavboxParameters() = default;

    std::int32_t cubeSize = Automatic;
    std::int32_t location = TopRight;
    float inactiveOpacity = 0.5f;
    bool cubeShown = true;
    bool ucsMenuShown = false;
    bool compassShown = false;
    // After a drag on the cube, go to the nearest standard view.
    bool snapToClosestView = true;
    // Degrees.
    float northAngle = 0.0f;
    // Seconds of a view change (0: at once).
    float viewTransitionTime = 0.5f;
    // A view change frames the scene.
    bool fitToView = true;
    bool keepUpright = true;
    bool orientToUCS = false;

protected:
    NavboxParameters() = default;
    NavboxParameters(const NavboxParameters&) = default;
    NavboxParameters& operator=(const NavboxParameters&) = default;
};

// A user coordinate system: axes the cube can orient itself to.
struct UCS {
    Vector3 origin;
    Vector3 xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};
};

// What the cube's menu and dialog work through.
class NavboxHost {
public:
    virtual ~NavboxHost() = default;
    virtual CameraOperations* GetCameraOperations() const = 0;
    virtual Navbox* GetNavbox() const = 0;
    // Runs after the cube locked to the selection.
    virtual void afterSelectionLock() {}
};

// The navigation cube: 26 regions (6 faces, 12 edges, 8 corners) shown in
// a corner of the view, turned as the camera is, with home, lock and menu
// icons beside it. Clicking a region goes to its standard view (a
// transition shot), dragging on the cube orbits the camera, the icons go
// home, lock the cube to the selection and open the renderer's menu.
//
// The cube's axes are the world's: x = front × up (right), y = front,
// z = up (or the active UCS's axes when the cube is oriented to it). A
// region is named by its offset (i, j, k) in {−1, 0, 1}³ from the cube's
// centre; its standard view looks from that side towards the centre, so
// the front view (0, −1, 0) looks along the world's front.
class Navbox {
public:
    struct Region {
        int i = 0, j = 0, k = 0;
        bool IsValid() const { return i != 0 || j != 0 || k != 0; }
        friend bool operator==(const Region& a, const Region& b) { return a.i == b.i && a.j == b.j && a.k == b.k; }
    };
    // What lies under a point: nothing, a cube region or an icon.
    enum Hit { eNothing = 0, eCube = 1, eHomeIcon = 2, eLockIcon = 3, eMenuIcon = 4 };

    Navbox();
    virtual ~Navbox();

    bool Create();
    void Destroy();
    bool IsCreated() const { return mCreated; }
    // Draws the cube (own view) and its icons (overlay); false when not
    // created, hidden, or without renderer or camera operations.
    bool Draw();
    void SetPivota(CameraOperations* operations) { mOperations = operations; }
    void SetRenderer(Renderer* renderer) { mRenderer = renderer; }
    // The cube's up follows the orbit up direction instead of the world's.
    void AlignToOrbitUpDirection() { mAlignToOrbitUp = true; }
    void SetActiveUCS(const UCS& ucs) { mUCS = ucs; }
    const UCS& GetActiveUCS() const { return mUCS; }
    void SetViewportSize(int width, int height);
    // Cursor position, y counted from the top (for hover).
    void SetViewportMousePosition(int x, int y);

    // Mouse input with y counted from the bottom; true when the cube used
    // the event.
    bool OnMouseMove(int x, int y);
    bool OnLeftMouseDown(int x, int y);
    bool OnLeftMouseUp(int x, int y);

    void GoToHomeView();
    // Locks (while something is selected) or unlocks the cube to the
    // selection.
    void LockToCurrentSelection(bool lock);
    // The view looks along one of the cube's axes.
    bool ViewOnPrincipalAxis() const;

    NavboxParameters& Parameters() { return *mParameters; }
    const NavboxParameters& Parameters() const { return *mParameters; }

    // Geometry of the cube on screen (window pixels, y from the top):
    // its square and the icons below it.
    Box2 CubeRect() const;
    Box2 IconRect(Hit icon) const;
    // What lies under a window point (y from the top), with the region.
    Hit HitTest(double x, double y, Region& region) const;
    // The camera that shows a region's standard view (the scene framed
    // when the settings ask for it); false without camera operations.
    bool StandardView(const Region& region, CameraParameters& out) const;
    // The camera the cube is drawn with (the main camera's orientation, in
    // cube space, at a fixed distance).
    CameraParameters CubeCamera() const;

private:
    void axes(Vector3& right, Vector3& front, Vector3& up) const;
    void goTo(const Region& region);
    int sidePixels() const;

    CameraOperations* mOperations = nullptr;
    Renderer* mRenderer = nullptr;
    NavboxParameters* mParameters;
    UCS mUCS;
    bool mCreated = false;
    bool mAlignToOrbitUp = false;
    int mWidth = 1, mHeight = 1;
    int mMouseX = -1, mMouseY = -1;
    // A press on the cube: where, on what, and whether it became a drag.
    bool mPressed = false, mDragging = false;
    Hit mPressedHit = eNothing;
    Region mPressedRegion;
    int mPressX = 0, mPressY = 0;
};

} // namespace Pivota
