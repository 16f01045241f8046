#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxVideo : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxVideo(FbxManager* manager, const char* name);
    ~FbxVideo() override;
    bool SetFileName(const char* name);
    const char* GetRelativeFileName() const;
    FbxString GetFileName() const;
    bool SetRelativeFileName(const char* name);
    static FbxVideo* Create(FbxManager* manager, const char* name);
    FbxObject& Copy(const FbxObject& object) override;
    bool GetTypeFlagList();
    bool ConnectNotify(const FbxConnectEvent& event) override;
    void SetOriginalFormat(bool value);
    int GetOriginalFormat();
    void SetOriginalFilename(const char* text);
    int GetOriginalFilename(const char* ofTheMember);
    void ResetMembers();
    FbxTexture* GetTexture(int index);
};

} // namespace didido
