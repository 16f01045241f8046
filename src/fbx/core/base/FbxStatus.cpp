#include "fbx/core/base/FbxStatus.h"

#include <cstdarg>
#include <cstdio>

namespace didido {
namespace {

const char* DefaultMessage(int code)
{
    switch (code) {
    case FbxStatus::eFailure: return "Unknown error";
    case FbxStatus::eInsufficientMemory: return "Insufficient memory";
    case FbxStatus::eInvalidParameter: return "Invalid parameter";
    case FbxStatus::eIndexOutOfRange: return "Index out of range";
    case FbxStatus::ePasswordError: return "Invalid password";
    case FbxStatus::eInvalidFileVersion: return "Unsupported file version";
    case FbxStatus::eInvalidFile: return "Invalid file";
    case FbxStatus::eSceneCheckFail: return "Malformed scene";
    default: return nullptr;
    }
}

} // namespace

FbxStatus FbxStatus::FromCode(int code)
{
    FbxStatus status;
    status.mCode = code;
    return status;
}

void FbxStatus::Clear()
{
    mCode = eSuccess;
    mMessage.Clear();
}

void FbxStatus::SetCode(int code)
{
    Clear();
    if (code == eSuccess)
        return;
    const char* message = DefaultMessage(code);
    mCode = code;
    mMessage = message ? message : DefaultMessage(eFailure);
}

void FbxStatus::SetCodeWithMessage(int code, const char* format, ...)
{
    if (!format || !*format) {
        SetCode(code);
        return;
    }
    char buffer[kMaxMessageLength + 1];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (written < 0)
        buffer[0] = 0;
    mCode = code;
    mMessage = buffer;
}

} // namespace didido
