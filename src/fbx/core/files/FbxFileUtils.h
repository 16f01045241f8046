#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxFileUtils {
public:
    static void OpenFile(const char* path, int modetext);
    static void ReadLine(char* buffer, int size, const char* file);
    static bool Exists(const char* path);
    static void Size(const char* path);
    static bool IsReadOnly(const char* path);
    static FbxTime GetModificationTime(const char* path);
    static void SetModificationTime(const char* path, double secondsInt);
    static void SetTimes(const char* path, FbxTime times);
    static int GetStat(int statrecord, const char* path);
    static void Delete(const char* path);
    static void Rename(int oldpath, int newpath);
    static bool Copy(int destination, FbxObject* source);
    static int GetFileSize(const char* path);
    static bool SetFileTime(const char* path, FbxTime time);
};

} // namespace didido
