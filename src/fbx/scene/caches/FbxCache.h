#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCache : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCache(FbxManager* manager, const char* name);
    ~FbxCache() override;
    static FbxCache* Create(FbxManager* manager, const char* name);
    static FbxCache* CreateInContainer(FbxObject* container, const char* name);
    void ConstructProperties(bool forceSet) override;
    void CacheOpenState();
    void BeginWriteAt();
    void EndWriteAt();
    void CloseFile();
    int GetDataTypeElementSize();
    int GetDataTypeComponentCount();
    bool IsFloatDataType();
    void Construct(const FbxObject* from) override;
    void Destruct(bool recursive) override;
    void SetCacheFileName(const char* value);
    FbxString GetCacheFileName();
    void SetCacheFileFormat();
    int GetCacheFileFormat();
    void OpenFileForRead();
    void OpenFileForWrite(int multiChannel);
    bool IsOpen();
    int GetChannelCount();
    FbxString GetChannelName();
    int GetChannelIndex();
    int GetChannelDataType();
    int GetChannelInterpretation();
    int GetChannelSamplingType();
    double GetChannelSamplingRate();
    int GetChannelSampleCount();
    int GetChannelPointCount();
    FbxTimeSpan GetAnimationRange();
    double GetSamplingFrameRate();
    int GetCacheTimePerFrame();
    int GetFileDistribution();
    int GetCacheDataFileCount();
    void EnableMultiChannelFetching();
    int GetNextTimeWithData();
    int GetDataCount();
    FbxTime GetDataTime();
    int GetPC2SampleCount(int value, int theHeaderSSample);
    int GetPC2ValueCount(int value, const FbxVector4& theHeaderSPoint);
    int GetPC2StartFrame(double value, int theHeaderSStart);
    void OpenFile();
    FbxString GetCacheDataFileName(int index, const char* relativeName, const char* absoluteName);
    void Read(int threeTypedForms);
    void AddChannel();
    void Write(int threeTypedForms);
    void ConvertFromPC2ToMultiChannel(const char* fileDistribution, double frameRate, const char* binaryFormat, FbxStatus* statusBool);
    void ConvertFromMultiChannelToPC2(double frameRate, int channelIndex, FbxStatus* statusBool);
    void ReadSamples(FbxTime time, int channel, int returnsAPointerTo, int thePointerOutputIs);
    void EnsureScratchBuffers(int elementSize, int components, int points, char* bufferWanted);
    void Read(int pc2Form, int sampleIndex, int s, const FbxVector4& pointCountN);
    void Write(int pc2Form, int sampleIndex, int s);
    void ConvertFromPC2ToMultiChannel(const char* fileDistribution, double frameRate, const char* binaryFormat);
    void ConvertFromMultiChannelToPC2(double frameRate, int channelIndex);
};

} // namespace didido
