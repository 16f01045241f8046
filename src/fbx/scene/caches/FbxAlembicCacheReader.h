#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxAlembicCacheReader {
public:
    FbxVector4 GetBytesPerPoint();
    int GetComponentCount();
    int GetPointCount();
    bool IsFloat();
    void Read();
    int GetChannelCount();
    void FindChannel();
    FbxString GetChannelName();
    int GetSampleCount();
    FbxTimeSpan GetTimeRange();
    void Open();
    void Close();
};

} // namespace didido
