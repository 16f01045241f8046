#pragma once

#include "fbx/scene/core/FbxTime.h"

namespace didido {

class FbxIOSettings;
class FbxScene;

// Options of the motion-file readers and writers for one direction, kept in
// the settings tree under "<Import|Export>|AdvOptGrp|FileFormat|Motion_Base".
class FbxMotionBaseOptions {
public:
    void Reset(bool isExport);
    bool SetFrameRate(int timeMode, double customRate = 0.0);
    // One frame of the time mode, or 1 / the frame-rate option as seconds;
    // 0 when no usable rate is set.
    FbxTime GetFramePeriod() const;
    bool SetSkeletonScene(FbxScene* scene, bool owned);
    FbxScene* GetSkeletonScene() const { return mSkeletonScene; }
    int GetTimeMode() const { return mTimeMode; }

    void Bind(FbxIOSettings* settings, bool isExport)
    {
        mSettings = settings;
        mIsExport = isExport;
    }

private:
    const char* FrameRatePath() const;
    const char* SceneOwnedPath() const;

    FbxIOSettings* mSettings = nullptr;
    bool mIsExport = false;
    int mTimeMode = 0;
    FbxScene* mSkeletonScene = nullptr;
};

} // namespace didido
