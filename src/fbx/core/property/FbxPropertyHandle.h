#pragma once

#include <cstdint>

namespace didido {

class FbxConnectionFilter;
class FbxObject;
class FbxPropertyPage;

// Names one property: a page and a signed id (-1 invalid). Every operation is
// carried out by the page; an invalid handle makes each a no-op with a
// neutral result (false, 0, null, empty text or an invalid handle).
class FbxPropertyHandle {
public:
    FbxPropertyHandle() = default;
    FbxPropertyHandle(FbxPropertyPage* page, int id) : mPage(page), mId(id) {}
    static FbxPropertyHandle FromPage(FbxPropertyPage* page, int id) { return FbxPropertyHandle(page, id); }

    bool Equals(const FbxPropertyHandle& other) const { return mPage == other.mPage && mId == other.mId; }
    bool NotEquals(const FbxPropertyHandle& other) const { return !Equals(other); }
    bool Less(const FbxPropertyHandle& other) const;
    bool Greater(const FbxPropertyHandle& other) const;
    bool operator==(const FbxPropertyHandle& other) const { return Equals(other); }
    bool operator!=(const FbxPropertyHandle& other) const { return !Equals(other); }
    bool IsValid() const { return mPage != nullptr && mId != -1; }
    FbxPropertyPage* GetPage() const { return mPage; }
    int GetId() const { return mId; }

    // Page life.
    static FbxPropertyHandle Create();
    static FbxPropertyHandle CreateInstance(const FbxPropertyHandle& parent);
    static FbxPropertyHandle CreateWithType(const char* name, int type);
    static FbxPropertyHandle CreateWithTypePage(const char* name, const FbxPropertyHandle& typeInfo);
    // Id 0 destroys the page, any other id the property; the handle becomes
    // invalid. True when something was destroyed.
    bool Destroy();
    void SetFbxObject(FbxObject* object);
    FbxObject* GetFbxObject() const;
    bool HasInstanceSource() const;
    FbxObject* GetInstanceSource() const;
    bool HasInstances() const;
    int GetInstanceCount() const;
    FbxObject* GetInstance(int index) const;
    bool PushPropertiesToParentInstance();

    // Description (read through the instance chain; writes change the
    // shared definition wherever it lives).
    const char* GetName() const;
    const char* GetLabel() const;
    bool SetLabel(const char* label);
    int GetType() const;
    FbxPropertyHandle GetTypeInfo() const;
    int GetUserTag() const;
    bool SetUserTag(int tag);
    void* GetUserDataPtr() const;
    bool SetUserDataPtr(void* data);

    bool HasMin() const { return HasLimit(0); }
    bool GetMin(void* out, int outType) const { return GetLimit(0, out, outType); }
    bool SetMin(const void* in, int inType) { return SetLimit(0, in, inType); }
    bool HasLimit1() const { return HasLimit(1); }
    bool GetLimit1(void* out, int outType) const { return GetLimit(1, out, outType); }
    bool SetLimit1(const void* in, int inType) { return SetLimit(1, in, inType); }
    bool HasMax() const { return HasLimit(2); }
    bool GetMax(void* out, int outType) const { return GetLimit(2, out, outType); }
    bool SetMax(const void* in, int inType) { return SetLimit(2, in, inType); }
    bool HasLimit3() const { return HasLimit(3); }
    bool GetLimit3(void* out, int outType) const { return GetLimit(3, out, outType); }
    bool SetLimit3(const void* in, int inType) { return SetLimit(3, in, inType); }
    bool HasLimit(int index) const;
    bool GetLimit(int index, void* out, int outType) const;
    bool SetLimit(int index, const void* in, int inType);

    int AddEnumValue(const char* text);
    void InsertEnumValue(int index, const char* text);
    void SetEnumValue(int index, const char* text);
    void RemoveEnumValue(int index);
    int GetEnumCount() const;
    const char* GetEnumValue(int index) const;

    // Tree.
    FbxPropertyHandle Add(const char* name, const FbxPropertyHandle& typeInfo);
    FbxPropertyHandle AddWithType(const char* name, int type);
    FbxPropertyHandle GetParent() const;
    FbxPropertyHandle GetChild() const;
    FbxPropertyHandle GetSibling() const;
    FbxPropertyHandle GetFirstDescendent() const;
    FbxPropertyHandle GetNextDescendent(const FbxPropertyHandle& current) const;
    bool IsChildOf(const FbxPropertyHandle& other) const;
    bool IsDescendentOf(const FbxPropertyHandle& other) const;
    FbxPropertyHandle Find(const char* name, bool caseSensitive) const;
    FbxPropertyHandle FindOfType(const char* name, const FbxPropertyHandle& typeInfo, bool caseSensitive) const;
    FbxPropertyHandle FindHierarchical(const char* path, const char* separators, bool caseSensitive) const;
    FbxPropertyHandle FindHierarchicalOfType(const char* path, const FbxPropertyHandle& typeInfo,
                                             const char* separators, bool caseSensitive) const;
    void BeginNameLookup();
    void EndNameLookup();

    // Flags.
    uint32_t GetFlags() const;
    bool ModifyFlags(uint32_t bits, bool value);
    // 1 inherited, 0 overridden.
    int GetFlagsInheritType(uint32_t bits, bool deep) const;
    bool SetFlagsInheritType(uint32_t bits, int type);

    // Values.
    bool Get(void* out, int outType) const;
    bool Set(const void* in, int inType, bool checkEquality);
    bool GetDefaultValue(void* out, int outType) const;
    bool IsValueInherited(bool deep) const;
    // 0 override (copy the inherited value in), 1 inherit again; 2 refused.
    bool SetValueInheritType(int type);

    // Connections.
    bool ConnectSrc(const FbxPropertyHandle& source, int type);
    int GetSrcCount(FbxConnectionFilter* filter) const;
    FbxPropertyHandle GetSrc(FbxConnectionFilter* filter, int index) const;
    bool DisconnectSrc(const FbxPropertyHandle& source);
    bool IsConnectedSrc(const FbxPropertyHandle& source) const;
    bool ConnectDst(const FbxPropertyHandle& destination, int type);
    int GetDstCount(FbxConnectionFilter* filter) const;
    FbxPropertyHandle GetDst(FbxConnectionFilter* filter, int index) const;
    bool DisconnectDst(const FbxPropertyHandle& destination);
    bool IsConnectedDst(const FbxPropertyHandle& destination) const;
    void ClearConnectCache();
    void WipeAllConnections();

private:
    FbxPropertyPage* mPage = nullptr;
    int mId = -1;
};

} // namespace didido
