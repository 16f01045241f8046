#include "fbx/core/base/FbxMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/TextCodec.h"

namespace didido {
namespace {

FbxMallocProc gMallocHandler = nullptr;
FbxCallocProc gCallocHandler = nullptr;
FbxReallocProc gReallocHandler = nullptr;
FbxFreeProc gFreeHandler = nullptr;

[[noreturn]] void OutOfMemory(size_t size)
{
    std::fprintf(stderr, "scene library: out of memory allocating %zu bytes\n", size);
    std::abort();
}

void* DefaultMalloc(size_t size) { return std::malloc(size); }
void* DefaultCalloc(size_t count, size_t size) { return std::calloc(count, size); }
void* DefaultRealloc(void* memory, size_t size) { return std::realloc(memory, size); }
void DefaultFree(void* memory) { std::free(memory); }

size_t WideLength(const char16_t* text)
{
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

// Copies UTF-16 text into a zero-filled buffer of `units` units (always
// leaving room for the terminator).
void CopyUtf16(const std::u16string& text, char16_t* target, size_t units)
{
    const size_t count = text.size() < units - 1 ? text.size() : units - 1;
    std::memcpy(target, text.data(), count * sizeof(char16_t));
    target[count] = 0;
}

std::u16string Utf8ToUtf16(const char* source)
{
    return platform::win::wideToUtf16Lenient(platform::win::utf8ToWideLenient(source));
}

std::string Utf16ToUtf8(const char16_t* source)
{
    return platform::win::wideToUtf8Lenient(platform::win::utf16ToWideLenient(source));
}

// Copies UTF-8 text into a buffer of `bytes` bytes, cutting only at a
// character boundary and always terminating.
void CopyUtf8(const std::string& text, char* target, size_t bytes)
{
    size_t count = text.size() < bytes - 1 ? text.size() : bytes - 1;
    while (count > 0 && count < text.size() && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(target, text.data(), count);
    target[count] = 0;
}

} // namespace

void FbxSetMallocHandler(FbxMallocProc handler) { gMallocHandler = handler; }
void FbxSetCallocHandler(FbxCallocProc handler) { gCallocHandler = handler; }
void FbxSetReallocHandler(FbxReallocProc handler) { gReallocHandler = handler; }
void FbxSetFreeHandler(FbxFreeProc handler) { gFreeHandler = handler; }

FbxMallocProc FbxGetMallocHandler() { return gMallocHandler; }
FbxCallocProc FbxGetCallocHandler() { return gCallocHandler; }
FbxReallocProc FbxGetReallocHandler() { return gReallocHandler; }
FbxFreeProc FbxGetFreeHandler() { return gFreeHandler; }

FbxMallocProc FbxGetDefaultMallocHandler() { return &DefaultMalloc; }
FbxCallocProc FbxGetDefaultCallocHandler() { return &DefaultCalloc; }
FbxReallocProc FbxGetDefaultReallocHandler() { return &DefaultRealloc; }
FbxFreeProc FbxGetDefaultFreeHandler() { return &DefaultFree; }

void* FbxMalloc(size_t size)
{
    void* memory = gMallocHandler ? gMallocHandler(size) : std::malloc(size);
    if (!memory)
        OutOfMemory(size);
    return memory;
}

void* FbxCalloc(size_t count, size_t size)
{
    void* memory = gCallocHandler ? gCallocHandler(count, size) : std::calloc(count, size);
    if (!memory)
        OutOfMemory(count * size);
    return memory;
}

void* FbxRealloc(void* memory, size_t size)
{
    return gReallocHandler ? gReallocHandler(memory, size) : std::realloc(memory, size);
}

void FbxFree(void* memory)
{
    if (gFreeHandler)
        gFreeHandler(memory);
    else
        std::free(memory);
}

char* FbxStrDup(const char* text)
{
    if (!text)
        return nullptr;
    const size_t bytes = std::strlen(text) + 1;
    char* copy = static_cast<char*>(FbxMalloc(bytes));
    std::memcpy(copy, text, bytes);
    return copy;
}

char16_t* FbxStrDupWide(const char16_t* text)
{
    if (!text)
        return nullptr;
    const size_t units = WideLength(text) + 1;
    char16_t* copy = static_cast<char16_t*>(FbxMalloc(units * sizeof(char16_t)));
    std::memcpy(copy, text, units * sizeof(char16_t));
    return copy;
}

void FbxUTF8ToWidechar(const char* source, char16_t*& target, size_t* size)
{
    target = nullptr;
    if (!source)
        return;
    // One UTF-16 unit never takes less than one UTF-8 byte, so source bytes
    // + 1 units always suffice.
    const size_t units = std::strlen(source) + 1;
    target = static_cast<char16_t*>(FbxCalloc(units, sizeof(char16_t)));
    CopyUtf16(Utf8ToUtf16(source), target, units);
    if (size)
        *size = units;
}

void FbxWideCharToUTF8(const char16_t* source, char*& target, size_t* size)
{
    target = nullptr;
    if (!source)
        return;
    const size_t bytes = (WideLength(source) + 1) * 8;
    target = static_cast<char*>(FbxMalloc(bytes));
    CopyUtf8(Utf16ToUtf8(source), target, bytes);
    if (size)
        *size = bytes;
}

void FbxWideCharToAnsi(const char16_t* source, char*& target, size_t* size)
{
    target = nullptr;
    if (!source)
        return;
    const size_t bytes = (WideLength(source) + 1) * 2;
    target = static_cast<char*>(FbxMalloc(bytes));
    CopyUtf8(Utf16ToUtf8(source), target, bytes);
    if (size)
        *size = bytes;
}

void FbxAnsiToWidechar(const char* source, char16_t*& target, size_t* size)
{
    target = nullptr;
    if (!source)
        return;
    const size_t units = std::strlen(source) + 1;
    target = static_cast<char16_t*>(FbxMalloc(units * sizeof(char16_t)));
    CopyUtf16(Utf8ToUtf16(source), target, units);
    if (size)
        *size = units;
}

void FbxAnsiToUTF8(const char* source, char*& target, size_t* size)
{
    target = nullptr;
    if (!source)
        return;
    // The 8-bit code page of this system is UTF-8: the text passes through
    // the wide form, which repairs malformed sequences.
    const std::string text = Utf16ToUtf8(Utf8ToUtf16(source).c_str());
    const size_t bytes = text.size() + 1;
    target = static_cast<char*>(FbxMalloc(bytes));
    std::memcpy(target, text.c_str(), bytes);
    if (size)
        *size = bytes;
}

void FbxUTF8ToAnsi(const char* source, char*& target, size_t* size)
{
    target = nullptr;
    if (!source)
        return;
    const size_t bytes = std::strlen(source) + 1;
    target = static_cast<char*>(FbxMalloc(bytes));
    CopyUtf8(Utf16ToUtf8(Utf8ToUtf16(source).c_str()), target, bytes);
    if (size)
        *size = bytes;
}

void FbxFreeIfSet(void* memory)
{
    if (memory)
        FbxFree(memory);
}

void FbxFreeWideAndReset(char16_t*& memory)
{
    FbxFreeIfSet(memory);
    memory = nullptr;
}

} // namespace didido
