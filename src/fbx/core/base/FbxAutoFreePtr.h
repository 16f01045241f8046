#pragma once

#include "fbx/core/base/FbxMemory.h"

namespace didido {

// Owns a block from the allocation hooks and frees it on scope exit.
template <typename T>
class FbxAutoFreePtr {
public:
    explicit FbxAutoFreePtr(T* pointer = nullptr) : mPointer(pointer) {}
    FbxAutoFreePtr(const FbxAutoFreePtr&) = delete;
    FbxAutoFreePtr& operator=(const FbxAutoFreePtr&) = delete;
    ~FbxAutoFreePtr() { FbxFree(mPointer); }
    T* Get() const { return mPointer; }
    T* Release()
    {
        T* pointer = mPointer;
        mPointer = nullptr;
        return pointer;
    }
    void Reset(T* pointer = nullptr)
    {
        FbxFree(mPointer);
        mPointer = pointer;
    }

private:
    T* mPointer;
};

} // namespace didido
