#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxMultiChannelFile {
public:
    void AddChannel();
    void BeginWriteAt();
    static void CreateForWrite();
    void EndWriteAt();
    void FindChannel();
    void Finish();
    int GetChannelCount();
    int GetChannelDataType();
    FbxString GetChannelName();
    int GetChannelInterpretation();
    int GetChannelSampleCount();
    double GetChannelSamplingRate();
    FbxTime GetChannelStartTime();
    FbxTime GetChannelEndTime();
    FbxTime GetDataTime();
    int GetFileCount();
    int GetFileDistribution();
    FbxString GetFileName();
    int GetNextTimeWithData();
    int GetPointCount();
    int GetTimePerFrame();
    bool IsChannelRegular();
    void OpenForRead();
    void ReadData();
    void SetMultiChannelFetching();
    void WriteData();
};

} // namespace didido
