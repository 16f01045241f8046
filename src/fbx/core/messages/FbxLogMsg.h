#pragma once

#include <cstdint>

#include "fbx/core/messages/FbxMessage.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLogMsg : public FbxMessage {
public:
    bool GetText(char* buffer, int sizeInt, const FbxVector4& tableTranslationTableHandle);
    const char* GetCategory();
    static void CreateDebug();
    static void CreateFatal();
    static void CreateProgress();
    static void CreateBeginOp();
    static void CreateEndOp();
    static void CreateJournal();
    static void CreateInvalidImages();
    static void CreateRendererCrash();
    static void CreateInsufficientDisk();
    static void CreateInsufficientMemory();
    static void CreatePluginError();
    static void Create(int classname);
    static void SetCategoryName(int classname, int category);
    void RemoveCategoryName(int classname);
    static void CreateError(const char* text, int id);
    static void CreateWarning(const char* text, int id);
    static void CreateInfo(const char* text, int id);
    void SetArgument(const char* name, double value);
};

} // namespace didido
