#pragma once

#include <cstdint>

namespace Kpx::Graphics {

class IIntersection;
class NodeState;
class SelectionContext;

// Called for every hit recorded; may abort the traversal through the node
// state.
struct SelectionCallbacks {
    void (*onHit)(SelectionContext* context, IIntersection* hit, NodeState* state, void* user) = nullptr;
    void* user = nullptr;
};

// The settings of a pick.
//  level   1 one hit per node (its nearest face), 2 one hit per face;
//  type    1 everything in the region, 3 only what is visible there;
//  hint    0 exact, 1 may stop early on large areas (no effect here);
//  output  0 hits in traversal order, 2 nearest first.
// A hardware pick (IsHWPick) is done on the CPU and means visible only.
class SelectionContext {
public:
    enum ELevel { eLevelNode = 1, eLevelFace = 2 };
    enum EType { eTypeAll = 1, eTypeVisible = 3 };
    enum EOutput { eOutputArea = 0, eOutputPoint = 2 };

    virtual ~SelectionContext() = default;

    int SelectionLevel() const { return mLevel; }
    void SelectionLevel(int level) { mLevel = level; }
    int SelectionType() const { return mType; }
    void SelectionType(int type) { mType = type; }
    int SelectionHint() const { return mHint; }
    void SelectionHint(int hint) { mHint = hint; }
    int SelectionOutput() const { return mOutput; }
    void SelectionOutput(int output) { mOutput = output; }
    bool IsCullBackFace() const { return mCullBackFace; }
    void IsCullBackFace(bool on) { mCullBackFace = on; }
    bool IsFirstHit() const { return mFirstHit; }
    void IsFirstHit(bool on) { mFirstHit = on; }
    bool IsHWPick() const { return mHWPick; }
    void IsHWPick(bool on) { mHWPick = on; }
    bool IsPerspective() const { return mPerspective; }
    void IsPerspective(bool on) { mPerspective = on; }
    const SelectionCallbacks& SelectionCB() const { return mCallbacks; }
    void SelectionCB(const SelectionCallbacks& cb) { mCallbacks = cb; }
    // Only what is visible counts.
    bool VisibleOnly() const { return mType == eTypeVisible || mHWPick; }

private:
    int mLevel = eLevelFace;
    int mType = eTypeAll;
    int mHint = 0;
    int mOutput = eOutputArea;
    bool mCullBackFace = false, mFirstHit = false, mHWPick = false, mPerspective = true;
    SelectionCallbacks mCallbacks;
};

} // namespace Kpx::Graphics
