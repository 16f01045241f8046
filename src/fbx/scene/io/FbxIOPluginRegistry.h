#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxIOPluginRegistry {
public:
    void FillReaderOptions(FbxIOSettings& settings);
    void FillWriterOptions(FbxIOSettings& settings);
    static void CreateReader(FbxManager* manager, int importer, const char* format);
    void ReaderIsFBX();
    void RegisterReader();
    void RegisterWriter();
    void RegisterReaderModule();
    void RegisterWriterModule();
    int GetReaderFormatCount();
    int GetWriterFormatCount();
    FbxString GetReaderFormatExtension();
    FbxString GetWriterFormatExtension();
    FbxString GetReaderFormatDescription();
    FbxString GetWriterFormatDescription(int index);
    int GetWritableVersions(int index);
    void WriterIsFBX(int index);
    void ReaderIsInternal();
    void WriterIsInternal(int index);
    void FindReaderByExtension();
    void FindWriterByExtension();
    void FindReaderByDescription();
    void FindWriterByDescription(const char* text);
    void FindReaderFormatForFileName();
    void FindWriterFormatForFileName(const char* fileName, const char* formatInt);
    int GetNativeReaderFormat();
    int GetNativeWriterFormat();
    static void CreateWriter(FbxManager* manager, int exporter, int index);
};

} // namespace didido
