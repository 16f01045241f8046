#pragma once
// Reads a model package as point scans: one scan per model chunk (the chunk
// of highest level of each identifier), sampled into points on request, with
// positions and normals in metres of the model, or in the model's target
// coordinate system when it has one.

#include "platform/pointcloud/IImportPluginFileParser.h"

#include "common/objects/Matrix4.h"
#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "platform/nvl/common/LMUUID.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Morvik::GIS {
class SpatialReference;
}

class VxmParser : public Norvel::Esmira::Zkt::IImportPluginFileParser {
public:
    VxmParser();
    VxmParser(const VxmParser& other);
    VxmParser& operator=(const VxmParser& other);
    ~VxmParser() override;

    // Opens the file unless it is the one already held, unchanged; a file
    // that cannot be loaded leaves the parser empty.
    bool openFile(const std::wstring& path) override;
    // The model stays held, so the same file can be read again quickly.
    bool closeFile() override;
    int getScanCt() override;
    ScanMetadata getScanMetadata(int index) override;
    bool beginScan(int index) override;
    // Hands out the points from the end of the array.
    bool readNextPoint(Norvel::Esmira::Zkt::PointNode& point) override;
    std::int64_t estimatePointNumber() override;
    void setMessageSink(Norvel::Esmira::Zkt::ImportMessageSink* sink) override;

    // Points per square unit of the model's coordinates.
    float samplingDensity() const;

private:
    void clear();
    bool holds(const std::wstring& path) const;
    void buildScans();
    void loadTextures(const std::wstring& path);
    void placeInTargetSystem();
    std::shared_ptr<Morvik::Objects::Node> scanNode(int index) const;
    const Morvik::Objects::RawMaterial* materialOf(const Morvik::Objects::Node& node) const;
    void transformToTargetSystem();
    void warn(const std::wstring& text) const;

    std::shared_ptr<Morvik::Objects::Model> m_model;
    std::map<Norvel::Esmira::Common::LMUUID, std::shared_ptr<Morvik::Objects::Node>> m_scans;
    std::int32_t m_currentScan = 0;
    float m_modelArea = 0.0f;
    std::vector<Norvel::Esmira::Zkt::PointNode> m_points;
    Morvik::Objects::Matrix4<float> m_transform;
    std::shared_ptr<Morvik::GIS::SpatialReference> m_spatialReference;
    std::wstring m_openPath;
    // What the file looked like when it was read; a changed file is read again.
    std::filesystem::file_time_type m_openFileTime{};
    std::uintmax_t m_openFileSize = 0;
    Norvel::Esmira::Zkt::ImportMessageSink* m_sink = nullptr;
};
