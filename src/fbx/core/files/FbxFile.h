#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxFile {
public:
    bool Close();
    bool OpenStream(FbxStream* stream, int data);
    bool Open(const char* path, int mode, int binary);
    void Seek(int offset64BitSigned, int originInt);
    void Tell();
    int Read(char* buffer, int size);
    void ReadString(char* buffer, int size, bool stopatwhitespaceBool);
    int Write(int data, int size);
    bool Print(const char* format, int value);
    bool Truncate(int size64Bit);
    bool EndOfFile();
    int GetSize();
    bool IsOpen();
    bool IsStream();
    FbxString GetFilePathName();
    int GetFileMode();
    int GetError();
    void ClearError();
};

} // namespace didido
