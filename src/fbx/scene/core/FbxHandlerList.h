#pragma once

namespace didido {

// Base of the event handlers an object owns.
class FbxEventHandler {
public:
    virtual ~FbxEventHandler();
    virtual int GetHandlerEventType() const = 0;
    virtual void FunctionCall(const void* event) = 0;

private:
    friend class FbxHandlerList;
    FbxEventHandler* mNext = nullptr;
    FbxEventHandler* mPrevious = nullptr;
};

// Circular, doubly linked list of the handlers an object owns; the list
// pointer stays null until the first handler is appended.
class FbxHandlerList {
public:
    static void Append(FbxHandlerList*& list, FbxEventHandler* handler);
    // Destroys and frees the handler when it is in the list.
    static void Remove(FbxHandlerList* list, FbxEventHandler* handler);
    // Destroys every handler, first to last, then the list; nulls the pointer.
    static void Destroy(FbxHandlerList*& list);
    static bool IsEmpty(const FbxHandlerList* list);
    int GetCount() const;
    FbxEventHandler* GetFirst() const { return mHead.mNext == &mHead ? nullptr : mHead.mNext; }
    FbxEventHandler* GetNext(const FbxEventHandler* handler) const;

private:
    struct Head final : FbxEventHandler {
        int GetHandlerEventType() const override { return 0; }
        void FunctionCall(const void*) override {}
    };
    FbxHandlerList();
    Head mHead;
};

} // namespace didido
