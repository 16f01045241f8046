#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNotificationLog {
public:
    void Destroy(bool recursive = false);
    void SetListenerList(FbxListenerList* list);
    void Entry();
    void Detail();
    void SetLogger(int logger);
    void AddEntry(int code, int summary, int description, int level);
    int AddDetail(int code, const char* text);
    int GetEntryCount();
    int GetDetailCount();
    bool Output(int kind, int index, const char* keepOutOfThe);
    bool OutputById(int code, int kind, int keepOut);
    bool OutputMessage(int summary, int description, int level, int keepOut);
    bool OutputAccessor(int accessor, int keepOut);
    int GetSize();
};

} // namespace didido
