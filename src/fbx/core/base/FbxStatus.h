#pragma once

#include "fbx/core/base/FbxString.h"

namespace didido {

// Result record of the scene library: a code (0 success) and a message.
class FbxStatus {
public:
    enum EStatusCode {
        eSuccess = 0,
        eFailure = 1,  // "Unknown error"
        eInsufficientMemory = 2,
        eInvalidParameter = 3,
        eIndexOutOfRange = 4,
        ePasswordError = 5,
        eInvalidFileVersion = 6,
        eInvalidFile = 7,
        eSceneCheckFail = 8,
    };
    static constexpr int kMaxMessageLength = 4096;

    FbxStatus() = default;
    static FbxStatus FromCode(int code);
    static FbxStatus CopyConstruct(const FbxStatus& other) { return other; }
    FbxStatus& Assign(const FbxStatus& other) { return *this = other; }

    void Clear();
    // Codes 1 to 8 get their default message. Any other non-zero code stays
    // a failure with the generic message, so it is never mistaken for success.
    void SetCode(int code);
    // printf-style; a null or empty format acts as SetCode. The message is
    // cut to kMaxMessageLength characters.
    void SetCodeWithMessage(int code, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    int GetCode() const { return mCode; }
    bool Error() const { return mCode != eSuccess; }
    const char* GetErrorString() const { return mMessage.Buffer(); }

private:
    int mCode = eSuccess;
    FbxString mMessage;
};

} // namespace didido
