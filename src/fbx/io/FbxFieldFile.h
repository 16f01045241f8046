#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxFieldFile {
public:
    bool IsBinary();
    void FieldReadEnd();
    bool FieldReadBlockBegin();
    void FieldReadIntByName(const char* name, int aDefault);
    int FieldReadGetRemaining();
    void FieldReadChar();
    void FieldReadDouble();
    void FieldReadIntArray();
    void FieldReadFloatArray();
    void FieldReadDoubleArray();
    void FieldReadLongArray();
    void FieldReadRawIntArray(int* count);
    void FieldWriteBegin(const char* name);
    void FieldWriteEnd();
    void FieldWriteBlockBegin();
    void FieldWriteBlockEnd();
    void FieldWriteIntField(const char* name, int aInt);
    void FieldWriteCharField(const char* name, int character);
    void FieldWriteDoubleField(const char* name, double value);
    void FieldWriteChar(int character);
    void FieldWriteDouble(double value);
    void FieldWriteTime(FbxTime time);
    void FieldWriteFloatArray();
    void FieldWriteIntArray(int aSigned, int asciiD);
    void FieldWriteUIntArray(double asciiU);
    void FieldWriteLongArray(int count, int elements);
    void FieldWriteComment(const char* text);
    void FieldReadTime();
};

} // namespace didido
