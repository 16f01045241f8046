#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxStream {
public:
    void ReadString(char* buffer, int size, int stopatwhitespace);
    int GetState();
    bool Open(int data);
    bool Close();
    bool Discard();
    int Write(int data, int sizeInt);
    int Read(char* buffer, int sizeInt);
    int GetReaderFormat();
    int GetWriterFormat();
    void Seek(int pointerTo64Bit, int pointerToIntOrigin);
    int GetPosition();
    void SetPosition(int offsetInt);
    int GetError();
    void ClearError();
};

} // namespace didido
