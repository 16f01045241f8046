#pragma once

#include <cstddef>

// The scene library's only allocation entry points. Four process-wide hook
// slots route every allocation; an empty slot means the C runtime serves
// that kind. Hooks are installed before the first allocation and never
// changed while library memory is alive.
namespace didido {

using FbxMallocProc = void* (*)(size_t size);
using FbxCallocProc = void* (*)(size_t count, size_t size);
using FbxReallocProc = void* (*)(void* memory, size_t size);
using FbxFreeProc = void (*)(void* memory);

void FbxSetMallocHandler(FbxMallocProc handler);
void FbxSetCallocHandler(FbxCallocProc handler);
void FbxSetReallocHandler(FbxReallocProc handler);
void FbxSetFreeHandler(FbxFreeProc handler);

FbxMallocProc FbxGetMallocHandler();
FbxCallocProc FbxGetCallocHandler();
FbxReallocProc FbxGetReallocHandler();
FbxFreeProc FbxGetFreeHandler();

FbxMallocProc FbxGetDefaultMallocHandler();
FbxCallocProc FbxGetDefaultCallocHandler();
FbxReallocProc FbxGetDefaultReallocHandler();
FbxFreeProc FbxGetDefaultFreeHandler();

// Never returns null: running out of memory stops the process.
void* FbxMalloc(size_t size);
void* FbxCalloc(size_t count, size_t size);
// Passes a null result through; the old block then stays valid.
void* FbxRealloc(void* memory, size_t size);
void FbxFree(void* memory);

char* FbxStrDup(const char* text);
char16_t* FbxStrDupWide(const char16_t* text);

// Text conversions. Each first nulls *target; a null source allocates
// nothing and leaves *size untouched. The caller frees *target with FbxFree.
// Wide text is UTF-16 on every platform (16-bit units); the "ANSI" code page
// is taken as UTF-8 here, the only 8-bit encoding this system keeps.
void FbxUTF8ToWidechar(const char* source, char16_t*& target, size_t* size = nullptr);
void FbxWideCharToUTF8(const char16_t* source, char*& target, size_t* size = nullptr);
void FbxWideCharToAnsi(const char16_t* source, char*& target, size_t* size = nullptr);
void FbxAnsiToWidechar(const char* source, char16_t*& target, size_t* size = nullptr);
void FbxAnsiToUTF8(const char* source, char*& target, size_t* size = nullptr);
void FbxUTF8ToAnsi(const char* source, char*& target, size_t* size = nullptr);

// Clean-up helpers of the library's release paths.
void FbxFreeIfSet(void* memory);
void FbxFreeWideAndReset(char16_t*& memory);

} // namespace didido
