#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimCurveNode : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimCurveNode(FbxManager* manager, const char* name);
    ~FbxAnimCurveNode() override;
    int GetChannelIndex(const char* channelName) const;
    FbxAnimCurve* GetCurve(unsigned int channel, unsigned int index = 0, const char* curveNodeName = nullptr) const;
    FbxAnimCurve* CreateCurveByName(const char* curveNodeName, const char* channelName);
    bool IsAnimated(bool recursive = false) const;
    unsigned int GetChannelsCount() const;
    FbxProperty GetChannel(unsigned int channel) const;
    bool ConnectToChannel(FbxAnimCurve* curve, unsigned int channel, bool inFront = false);
    bool SetChannelValue(int channelIndex, double value);
    static void CreateTypedCurveNode();
    static void CreateTypedCurveNode(int a1, int a2, int a3, int a4or16);
    void MapTransformName();
    static FbxAnimCurveNode* Create(FbxManager* manager, const char* name);
    FbxString GetChannelName();
    double GetChannelValue();
    void DisconnectFromChannel();
    int GetCurveCount(unsigned int channel, const char* curveNodeName = nullptr) const;
    bool IsComposite();
    void Evaluate();
    void SetTransformKind(int value);
    void RemoveExtraChannels();
    int GetAllCurvesOfStack();
    int GetCurvesOfObject();
    void FindNodeForName();
    void FindChildNodeByName();
    FbxAnimCurve* CreateCurve(const char* curveNodeName, unsigned int channel = 0);
    FbxTimeSpan GetAnimationInterval(const FbxTimeSpan& span);
    void ReleaseKFCurveGroup();
    void DetachKFCurves();
    void SyncChannelValues();
    void ClearTemporaryCurveFlag();
    void SetQuaternionInterpolation();
    void SetCurveDefaultValue(double value);
    int GetKFCurveGroup(int doNotCreate);
    void EvaluateChannels();
    int GetChannelBool();
    void SetChannelBool();
};

} // namespace didido
