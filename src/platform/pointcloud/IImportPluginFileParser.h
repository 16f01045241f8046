#pragma once
// The reading side of an import plug-in. The point-cloud program opens one
// file, asks for its scans, and for each scan begins it and pulls its points
// one at a time. The order of the virtual functions is part of the binary
// contract with the program: new functions are only ever added at the end.

#include "platform/pointcloud/ImportMessageSink.h"
#include "platform/pointcloud/PointNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Norvel::Esmira::Zkt {

class IImportPluginFileParser {
public:
    // What the program shows and keeps of one scan; 224 bytes, laid out by
    // the program.
    struct ScanMetadata {
        std::wstring name;
        // Scan to project transform, 16 values row by row.
        double transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::int32_t scanKind = 0;
        std::uint8_t registered = 0;
        std::uint8_t structured = 0;
        std::uint8_t cartesian = 0;
        std::uint8_t reserved = 0;
        double scannerPosition[3] = {};
        double scannerDirection[3] = {};
        std::uint64_t acquisitionTime = 0;
    };

    virtual ~IImportPluginFileParser() = default;
    virtual bool openFile(const std::wstring& path) = 0;
    virtual bool closeFile() = 0;
    virtual int getScanCt() { return 1; }
    virtual ScanMetadata getScanMetadata(int index) = 0;
    virtual bool beginScan(int index) = 0;
    virtual bool readNextPoint(PointNode& point) = 0;
    virtual std::int64_t estimatePointNumber() = 0;
    // Later addition: where warnings go; null (the default) drops them.
    virtual void setMessageSink(ImportMessageSink* /*sink*/) {}
};

// The program reads the record field by field at these places.
static_assert(sizeof(std::wstring) == 32, "the scan name takes 32 bytes of the record");
static_assert(sizeof(IImportPluginFileParser::ScanMetadata) == 224, "ScanMetadata must stay 224 bytes");

} // namespace Norvel::Esmira::Zkt
