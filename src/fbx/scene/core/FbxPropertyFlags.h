#pragma once

#include <cstdint>

namespace didido {

// A property's flag values and its override mask (the bits this entry sets
// itself instead of inheriting).
class FbxPropertyFlags {
public:
    enum EFlags : uint32_t {
        eNone = 0,
        eStatic = 0x1,       // part of its class's definition
        eAnimatable = 0x2,
        eAnimated = 0x4,
        eImported = 0x8,     // carried along when a definition is copied
        eUserDefined = 0x10,
        eHidden = 0x20,
        eNotSavable = 0x40,
        eUIDisabled = 0x8000,
        eUIGroup = 0x10000,
        eUIBoolGroup = 0x20000,
        eUIExpanded = 0x40000,
        eUITopLevelMark = 0x80000,
        eUIPanel = 0x100000,
        eUIAutoScaleMark = 0x200000,
        eUIHidden = 0x400000,
        eAllFlags = 0x7fffff,
    };

    FbxPropertyFlags() = default;
    explicit FbxPropertyFlags(uint32_t flags) : mFlags(flags), mMask(flags) {}

    bool SetFlags(uint32_t mask, uint32_t values)
    {
        mMask |= mask;
        mFlags = values | (mFlags & ~mask);
        return true;
    }
    bool ModifyFlag(uint32_t flag, bool value)
    {
        mMask |= flag;
        mFlags = value ? (mFlags | flag) : (mFlags & ~flag);
        return true;
    }
    uint32_t GetFlags() const { return mFlags; }
    uint32_t GetMask() const { return mMask; }
    uint32_t GetMergedFlags(uint32_t inherited) const { return (inherited & ~mMask) | mFlags; }
    bool IsInherited(uint32_t flag) const { return (mMask & flag) == 0; }
    bool SetMask(uint32_t flag)
    {
        mMask |= flag;
        return true;
    }
    bool UnsetMask(uint32_t flag)
    {
        mMask &= ~flag;
        return true;
    }
    bool Equal(const FbxPropertyFlags& other, uint32_t flag) const { return (flag & mFlags) == (flag & other.mFlags); }

private:
    uint32_t mFlags = 0;
    uint32_t mMask = 0;
};

} // namespace didido
