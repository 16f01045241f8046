#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxMessage {
public:
    void Destroy();
    FbxString GetTypeName();
    static void Create(int classname);
    void SetField(const char* name, const char* text);
    void SetFieldBytes(const char* name, int data, int size);
    bool GetField(const char* name, int outFbxstring);
    int GetFieldInt(const char* name, int out);
    double GetFieldDouble(const char* name, int out);
    bool GetFieldBool(const char* name, int out);
    bool GetFieldBytes(const char* name, int outdata, int outsize);
    bool IsOfClass(const char* name);
};

} // namespace didido
