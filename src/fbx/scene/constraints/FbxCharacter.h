#pragma once

#include <cstdint>

#include "fbx/scene/constraints/FbxConstraint.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxCharacter : public FbxConstraint {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxCharacter(FbxManager* manager, const char* name);
    ~FbxCharacter() override;
    static FbxCharacter* Create(FbxManager* manager, const char* name);
    void InitTypedProperty(bool itsBoolAndThree);
    int GetGroupCount(int group);
    int GetGroupEntry(int group, int index);
    FbxString GetGroupEntryName(int group, int index);
    int GetGroupEntryVersion(int group, int index);
    bool FindGroupIndexById(int id, int groupOut, int indexOut);
    bool GetIdByName(const char* name, int idOut);
    bool GetNameById(int id, const char* nameOut);
    bool SetCharacterLink(int id, int link, int updateproperty);
    bool GetCharacterLink(int id, int* linkOutOrNull);
    int GetCharacterLinkPtr(int id);
    void ConstructProperties(bool forceSet) override;
    FbxObject& Copy(const FbxObject& object) override;
    FbxObject* Clone(int cloneType = eDeepClone, FbxObject* container = nullptr, FbxCloneSet* cloneSet = nullptr) const override;
    void Construct(const FbxObject* from) override;
    void Destruct(bool recursive) override;
    bool GetTypeFlagList();
    bool ConnectNotify(const FbxConnectEvent& event) override;
    static FbxCharacter* CreateInContainer(FbxObject* container, const char* name);
    void SetInput(int type, FbxObject* object);
    int GetInputType();
    int GetInputObject();
    int GetControlSet();
    void Reset();
    void AsCharacter(FbxObject* object);
    void AsNode(FbxObject* object);
    int GetParameterCount();
    void FindParameterInfo(const char* parameterName);
    bool IsLegacyVersion();
    void SetVersionAndConvert(int version);
    void ConvertLegacyProperty(const FbxProperty& property);
};

} // namespace didido
