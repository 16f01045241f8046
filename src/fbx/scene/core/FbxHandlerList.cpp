#include "fbx/scene/core/FbxHandlerList.h"

namespace didido {

FbxEventHandler::~FbxEventHandler() = default;

FbxHandlerList::FbxHandlerList()
{
    mHead.mNext = &mHead;
    mHead.mPrevious = &mHead;
}

void FbxHandlerList::Append(FbxHandlerList*& list, FbxEventHandler* handler)
{
    if (!handler)
        return;
    if (!list)
        list = new FbxHandlerList;
    FbxEventHandler* last = list->mHead.mPrevious;
    handler->mPrevious = last;
    handler->mNext = &list->mHead;
    last->mNext = handler;
    list->mHead.mPrevious = handler;
}

void FbxHandlerList::Remove(FbxHandlerList* list, FbxEventHandler* handler)
{
    if (!list || !handler)
        return;
    for (FbxEventHandler* h = list->mHead.mNext; h != &list->mHead; h = h->mNext)
        if (h == handler) {
            h->mPrevious->mNext = h->mNext;
            h->mNext->mPrevious = h->mPrevious;
            delete h;
            return;
        }
}

void FbxHandlerList::Destroy(FbxHandlerList*& list)
{
    if (!list)
        return;
    FbxEventHandler* h = list->mHead.mNext;
    while (h != &list->mHead) {
        FbxEventHandler* next = h->mNext;
        delete h;
        h = next;
    }
    delete list;
    list = nullptr;
}

bool FbxHandlerList::IsEmpty(const FbxHandlerList* list) { return !list || list->mHead.mNext == &list->mHead; }

int FbxHandlerList::GetCount() const
{
    int count = 0;
    for (const FbxEventHandler* h = mHead.mNext; h != &mHead; h = h->mNext)
        ++count;
    return count;
}

FbxEventHandler* FbxHandlerList::GetNext(const FbxEventHandler* handler) const
{
    return handler && handler->mNext != &mHead ? handler->mNext : nullptr;
}

} // namespace didido
