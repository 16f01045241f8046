#include "fbx/core/io/FbxMotionBaseOptions.h"

#include "fbx/core/io/FbxIOSettings.h"
#include "fbx/scene/scene/FbxScene.h"

namespace didido {

const char* FbxMotionBaseOptions::FrameRatePath() const
{
    return mIsExport ? "Export|AdvOptGrp|FileFormat|Motion_Base|MotionFrameRate"
                     : "Import|AdvOptGrp|FileFormat|Motion_Base|MotionFrameRate";
}

const char* FbxMotionBaseOptions::SceneOwnedPath() const
{
    return mIsExport ? "Export|AdvOptGrp|FileFormat|Motion_Base|MotionASFSceneOwned"
                     : "Import|AdvOptGrp|FileFormat|Motion_Base|MotionASFSceneOwned";
}

void FbxMotionBaseOptions::Reset(bool isExport)
{
    mIsExport = isExport;
    mTimeMode = FbxTime::GetGlobalTimeMode();
    if (!mSettings)
        return;
    mSettings->SetDoubleValue(FrameRatePath(), FbxTime::GetFrameRate(mTimeMode));
    const bool owned = mSettings->GetBoolValue(SceneOwnedPath(), true);
    if (owned && mSkeletonScene) {
        static_cast<FbxObject*>(mSkeletonScene)->Destroy(false);
        mSkeletonScene = nullptr;
    }
}

bool FbxMotionBaseOptions::SetFrameRate(int timeMode, double customRate)
{
    double rate;
    if (timeMode != FbxTime::eDefaultMode) {
        mTimeMode = timeMode;
        rate = FbxTime::GetFrameRate(timeMode);
    } else if (customRate != 0.0) {
        mTimeMode = FbxTime::ConvertFrameRateToTimeMode(customRate, 0.001);
        rate = customRate;
    } else {
        mTimeMode = FbxTime::GetGlobalTimeMode();
        rate = FbxTime::GetFrameRate(mTimeMode);
    }
    return mSettings && mSettings->SetDoubleValue(FrameRatePath(), rate);
}

FbxTime FbxMotionBaseOptions::GetFramePeriod() const
{
    if (mTimeMode != FbxTime::eDefaultMode)
        return FbxTime(FbxTime::GetOneFrameValue(mTimeMode));
    const double rate = mSettings ? mSettings->GetDoubleValue(FrameRatePath(), 0.0) : 0.0;
    // A missing or zero rate has no frame length: answer 0 rather than
    // dividing by zero.
    if (!(rate > 0.0))
        return FbxTime(0);
    FbxTime period;
    period.SetSecondDouble(1.0 / rate);
    return period;
}

bool FbxMotionBaseOptions::SetSkeletonScene(FbxScene* scene, bool owned)
{
    mSkeletonScene = scene;
    return mSettings && mSettings->SetBoolValue(SceneOwnedPath(), owned);
}

} // namespace didido
