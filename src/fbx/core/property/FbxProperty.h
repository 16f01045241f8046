#pragma once

#include <cstdint>

#include "fbx/core/base/FbxString.h"
#include "fbx/core/property/FbxPropertyHandle.h"
#include "fbx/scene/core/FbxTime.h"

namespace didido {

class FbxAnimCurve;
class FbxAnimCurveNode;
class FbxAnimEvaluator;
class FbxAnimLayer;
class FbxAnimStack;
class FbxBlob;
class FbxCriteria;
class FbxDataType;
class FbxDateTime;
class FbxDistance;
class FbxHalfFloat;
class FbxMatrix4x4;
class FbxObject;
class FbxPropertyValue;
class FbxVector2;
class FbxVector4;
struct FbxVector3;

// A typed property of an object: one handle, owning nothing. Reads and
// writes tell the owning object (once its creation has finished), which may
// refuse them.
class FbxProperty {
public:
    enum ENotify { eBeforeSet = 0, eAfterSet = 1, eBeforeGet = 2 };
    enum EInheritType { eOverride = 0, eInherit = 1, eDeleted = 2 };
    // Connection type bits the core connect operations supply by default.
    static constexpr int kDefaultConnectionType = 0x6;

    FbxProperty() = default;
    explicit FbxProperty(const FbxPropertyHandle& handle) : mHandle(handle) {}
    static FbxProperty FromHandle(const FbxPropertyHandle& handle) { return FbxProperty(handle); }
    const FbxPropertyHandle& GetHandle() const { return mHandle; }

    static FbxProperty CreateChild(const FbxProperty& parent, const FbxDataType& type, const char* name,
                                   const char* label = nullptr, bool checkForDuplicate = true,
                                   bool* wasFound = nullptr);
    static FbxProperty CreateOnObject(FbxObject* object, const FbxDataType& type, const char* name,
                                      const char* label = nullptr, bool checkForDuplicate = true,
                                      bool* wasFound = nullptr);
    static FbxProperty CreateChildLike(const FbxProperty& parent, const FbxProperty& model,
                                       bool checkForDuplicate = true);
    static FbxProperty CreateOnObjectLike(FbxObject* object, const FbxProperty& model, bool checkForDuplicate = true);
    bool Destroy();
    void DestroyRecursively();
    void DestroyChildren();

    bool IsValid() const { return mHandle.IsValid(); }
    bool Equals(const FbxProperty& other) const { return mHandle == other.mHandle; }
    bool NotEquals(const FbxProperty& other) const { return mHandle != other.mHandle; }
    bool Less(const FbxProperty& other) const { return mHandle.Less(other.mHandle); }
    bool Greater(const FbxProperty& other) const { return mHandle.Greater(other.mHandle); }
    bool operator==(const FbxProperty& other) const { return Equals(other); }
    bool operator!=(const FbxProperty& other) const { return NotEquals(other); }

    FbxDataType GetPropertyDataType() const;
    FbxString GetName() const;
    const char* GetNameAsCStr() const;
    FbxString GetHierarchicalName() const;
    FbxString GetLabel(bool returnNameIfEmpty = false) const;
    void SetLabel(const FbxString& label);
    FbxObject* GetFbxObject() const;
    void SetUserTag(int tag);
    int GetUserTag() const;
    void SetUserDataPtr(void* data);
    void* GetUserDataPtr() const;

    bool ModifyFlag(uint32_t flags, bool value);
    bool GetFlag(uint32_t flags) const;
    uint32_t GetFlags() const;
    int GetFlagInheritType(uint32_t flags) const;
    bool SetFlagInheritType(uint32_t flags, int type);
    bool ModifiedFlag(uint32_t flags) const;

    bool IsValueInherited() const;
    bool IsValueModified() const;
    bool SetValueInheritType(int type);
    bool IsValueFromClassDefault() const;

    bool SupportsLimits() const;
    bool SetMinLimit(double value);
    bool SetMaxLimit(double value);
    bool HasMinLimit() const;
    bool HasMaxLimit() const;
    double GetMinLimit() const;
    double GetMaxLimit() const;
    bool SetLimits(double minimum, double maximum);

    int AddEnumValue(const char* text);
    void InsertEnumValue(int index, const char* text);
    void SetEnumValue(int index, const char* text);
    void RemoveEnumValue(int index);
    int GetEnumCount() const;
    const char* GetEnumValue(int index) const;

    bool Set(const void* value, int type, bool checkEquality = true);
    bool Get(void* value, int type) const;
    bool NotifyBeforeSet();
    bool NotifyAfterSet();
    bool NotifyBeforeGet() const;

    // Typed access: getters start from a zero value that stays when the read
    // is refused or not convertible; setters write with the equality check.
    bool GetTyped(int8_t& value) const;
    bool GetTyped(uint8_t& value) const;
    bool GetTyped(int16_t& value) const;
    bool GetTyped(uint16_t& value) const;
    bool GetTyped(uint32_t& value) const;
    bool GetTyped(int64_t& value) const;
    bool GetTyped(uint64_t& value) const;
    bool GetTyped(FbxHalfFloat& value) const;
    bool GetTyped(bool& value) const;
    bool GetTyped(int& value) const;
    bool GetTyped(float& value) const;
    bool GetTyped(double& value) const;
    bool GetTyped(FbxVector2& value) const;
    bool GetTyped(FbxVector3& value) const;
    bool GetTyped(FbxVector4& value) const;
    bool GetTyped(FbxMatrix4x4& value) const;
    bool GetTyped(FbxTime& value) const;
    bool GetTyped(FbxBlob& value) const;
    bool GetTyped(FbxDistance& value) const;
    bool GetTyped(FbxDateTime& value) const;
    FbxString GetStringValue() const;
    FbxString GetString() const { return GetStringValue(); }
    bool GetBool() const;
    int GetInt() const;
    double GetDouble() const;
    FbxVector3 GetDouble3() const;
    FbxTime GetTime() const;

    bool SetTyped(int8_t value);
    bool SetTyped(uint8_t value);
    bool SetTyped(int16_t value);
    bool SetTyped(uint16_t value);
    bool SetTyped(uint32_t value);
    bool SetTyped(int64_t value);
    bool SetTyped(uint64_t value);
    bool SetTyped(const FbxHalfFloat& value);
    bool SetTyped(bool value);
    bool SetTyped(int value);
    bool SetTyped(float value);
    bool SetTyped(double value);
    bool SetTyped(const FbxVector2& value);
    bool SetTyped(const FbxVector3& value);
    bool SetTyped(const FbxVector4& value);
    bool SetTyped(const FbxMatrix4x4& value);
    bool SetTyped(const FbxString& value);
    bool SetTyped(const char* value);
    bool SetTyped(const FbxTime& value);
    bool SetTyped(const FbxBlob& value);
    bool SetTyped(const FbxDistance& value);
    bool SetTyped(const FbxDateTime& value);

    bool ValueEquals(const FbxProperty& other) const;
    bool CopyValue(const FbxProperty& other);

    FbxProperty GetParent() const;
    FbxProperty GetChild() const;
    FbxProperty GetSibling() const;
    FbxProperty GetFirstDescendent() const;
    FbxProperty GetNextDescendent(const FbxProperty& current) const;
    FbxProperty Find(const char* name, bool caseSensitive = true) const;
    FbxProperty FindOfType(const char* name, const FbxDataType& type, bool caseSensitive = true) const;
    FbxProperty FindHierarchical(const char* path, bool caseSensitive = true) const;

    // Connections between properties.
    bool ConnectSrc(const FbxProperty& source, int type = 0);
    bool ConnectDst(const FbxProperty& destination, int type = 0);
    bool DisconnectSrc(const FbxProperty& source);
    bool DisconnectDst(const FbxProperty& destination);
    bool DisconnectAllSrc();
    bool DisconnectAllDst();
    bool DisconnectAllSrcMatching(const FbxCriteria& criteria);
    bool DisconnectAllDstMatching(const FbxCriteria& criteria);
    bool IsConnectedSrc(const FbxProperty& property) const;
    bool IsConnectedDst(const FbxProperty& property) const;
    int GetSrcCount() const;
    int GetSrcCountMatching(const FbxCriteria& criteria) const;
    FbxProperty GetSrc(int index) const;
    FbxProperty GetSrcMatching(const FbxCriteria& criteria, int index) const;
    int GetDstCount() const;
    int GetDstCountMatching(const FbxCriteria& criteria) const;
    FbxProperty GetDst(int index) const;
    FbxProperty GetDstMatching(const FbxCriteria& criteria, int index) const;
    FbxProperty FindSrc(const FbxCriteria& criteria, const char* name, int startIndex = 0) const;
    FbxProperty FindDst(const FbxCriteria& criteria, const char* name, int startIndex = 0) const;
    void ClearConnectCache();

    // Connections with objects (through their root properties).
    bool ConnectSourceObject(FbxObject* object, int type = 0);
    bool DisconnectSourceObject(FbxObject* object);
    bool IsConnectedSourceObject(const FbxObject* object) const;
    bool ConnectDestinationObject(FbxObject* object, int type = 0);
    bool DisconnectDestinationObject(FbxObject* object);
    bool IsConnectedDestinationObject(const FbxObject* object) const;
    bool DisconnectAllSourceObjects();
    bool DisconnectAllDestinationObjects();
    bool DisconnectAllSourceObjectsMatching(const FbxCriteria& criteria);
    bool DisconnectAllDestinationObjectsMatching(const FbxCriteria& criteria);
    int GetSourceObjectCount() const;
    int GetSourceObjectCountMatching(const FbxCriteria& criteria) const;
    FbxObject* GetSourceObject(int index = 0) const;
    FbxObject* GetSourceObjectMatching(const FbxCriteria& criteria, int index = 0) const;
    FbxObject* FindSourceObjectNamed(const char* name, int startIndex = 0) const;
    FbxObject* FindSourceObject(const FbxCriteria& criteria, const char* name, int startIndex = 0) const;
    FbxObject* FindSourceObjectByName(const char* name) const { return FindSourceObjectNamed(name, 0); }
    int GetDestinationObjectCount() const;
    int GetDestinationObjectCountMatching(const FbxCriteria& criteria) const;
    FbxObject* GetDestinationObject(int index = 0) const;
    FbxObject* GetDestinationObjectMatching(const FbxCriteria& criteria, int index = 0) const;
    FbxObject* FindDestinationObjectNamed(const char* name, int startIndex = 0) const;
    FbxObject* FindDestinationObject(const FbxCriteria& criteria, const char* name, int startIndex = 0) const;

    // Connections with plain properties.
    bool ConnectSourceProperty(const FbxProperty& property);
    bool ConnectDestinationProperty(const FbxProperty& property);
    bool DisconnectSourceProperty(const FbxProperty& property);
    bool DisconnectDestinationProperty(const FbxProperty& property);
    bool IsConnectedSourceProperty(const FbxProperty& property) const;
    bool IsConnectedDestinationProperty(const FbxProperty& property) const;
    int GetSourcePropertyCount() const;
    FbxProperty GetSourceProperty(int index) const;
    FbxProperty FindSourceProperty(const char* name, int startIndex = 0) const;
    int GetDestinationPropertyCount() const;
    FbxProperty GetDestinationProperty(int index) const;
    FbxProperty FindDestinationProperty(const char* name, int startIndex = 0) const;

    // Animation.
    FbxAnimEvaluator* GetAnimationEvaluator() const;
    FbxPropertyValue& EvaluateValue(const FbxTime& time = FbxTime(FbxTime::kInfinite), bool force = false);
    bool EvaluateTyped(void* out, int type, const FbxTime& time = FbxTime(FbxTime::kInfinite), bool force = false);
    FbxAnimCurveNode* GetCurveNode(FbxAnimLayer* layer, bool create = false);
    FbxAnimCurveNode* GetCurveNodeOnDefaultLayer(bool create = false);
    FbxAnimCurveNode* GetCurveNodeOnStack(FbxAnimStack* stack, bool create = false);
    FbxAnimCurveNode* CreateCurveNode(FbxAnimLayer* layer);
    FbxAnimCurve* GetCurve(FbxAnimLayer* layer, const char* curveNodeName, const char* channelName,
                           bool create = false);
    FbxAnimCurve* GetCurve(FbxAnimLayer* layer, bool create = false);
    bool IsAnimated(FbxAnimLayer* layer = nullptr) const;

private:
    FbxPropertyHandle mHandle;
};

// The property type that object classes use for their member properties.
using FbxTypedProperty = FbxProperty;

} // namespace didido
