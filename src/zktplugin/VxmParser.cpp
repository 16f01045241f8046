#include "zktplugin/VxmParser.h"

#include "common/objects/PointSampling.h"
#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "gis/SpatialReference.h"
#include "io/MeshIOService.h"
#include "io/VxmPackageLoader.h"
#include "platform/nvl/common/LMUnitService.h"
#include "platform/win/OsPath.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using Morvik::Objects::Matrix4;
using Morvik::Objects::Model;
using Morvik::Objects::Node;
using Morvik::Objects::RawMaterial;
using Morvik::Objects::Util;
using Morvik::Objects::Vector3;
using Norvel::Esmira::Common::LMUnitService;
using Norvel::Esmira::Zkt::PointNode;

// Points per square metre when the program's setting is not given.
constexpr float DefaultDensityPerSquareMetre = 100.0f;

Matrix4<float> uniformScale(double factor)
{
    return Matrix4<double>::Scale(Vector3<double>(factor, factor, factor), Vector3<double>(0.0, 0.0, 0.0)).toFloat();
}

std::wstring scanLabel(int index, const Node& node)
{
    return L"scan " + std::to_wstring(index) + L" (" + Util::ConvertToWchar(node.id.getString()) + L")";
}

} // namespace

VxmParser::VxmParser() = default;
VxmParser::VxmParser(const VxmParser& other) = default;
VxmParser& VxmParser::operator=(const VxmParser& other) = default;
VxmParser::~VxmParser() = default;

void VxmParser::setMessageSink(Norvel::Esmira::Zkt::ImportMessageSink* sink)
{
    m_sink = sink;
}

void VxmParser::warn(const std::wstring& text) const
{
    if (m_sink != nullptr) m_sink->warning(text);
}

void VxmParser::clear()
{
    m_model.reset();
    m_scans.clear();
    m_currentScan = 0;
    m_modelArea = 0.0f;
    m_points.clear();
    m_transform = Matrix4<float>();
    m_spatialReference.reset();
    m_openPath.clear();
    m_openFileTime = {};
    m_openFileSize = 0;
}

bool VxmParser::holds(const std::wstring& path) const
{
    if (!m_model) return false;
    std::error_code error;
    const std::filesystem::path file = platform::win::toOsPath(path);
    if (path != m_openPath && !std::filesystem::equivalent(file, platform::win::toOsPath(m_openPath), error))
        return false;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return false;
    const auto size = std::filesystem::file_size(file, error);
    return !error && time == m_openFileTime && size == m_openFileSize;
}

bool VxmParser::openFile(const std::wstring& path)
{
    // The program may import several files with one plug-in: only the file
    // already held, and unchanged since, is served from memory.
    if (holds(path)) return true;
    clear();
    std::error_code error;
    const std::filesystem::path file = platform::win::toOsPath(path);
    const auto fileTime = std::filesystem::last_write_time(file, error);
    const auto fileSize = std::filesystem::file_size(file, error);

    std::shared_ptr<Model> model = Morvik::IO::MeshIOService::loadMeshSynchronously(path);
    if (!model) {
        warn(L"cannot open " + path + L": it is not a readable model");
        return false;
    }
    m_model = std::move(model);
    m_openPath = path;
    m_openFileTime = fileTime;
    m_openFileSize = fileSize;
    m_modelArea = m_model->computeApproxUnitlessArea();
    buildScans();
    loadTextures(path);
    m_spatialReference = std::make_shared<Morvik::GIS::SpatialReference>(m_model->geographicCS,
                                                                         m_model->originInGeographicCS);
    placeInTargetSystem();
    return true;
}

void VxmParser::buildScans()
{
    // One scan per node identifier: its highest level of detail (the first
    // one listed among equals).
    for (const auto& group : m_model->nodes) {
        auto node = std::dynamic_pointer_cast<Node>(group);
        if (!node) continue;
        auto& kept = m_scans[node->id];
        if (!kept || kept->lodLevel < node->lodLevel) kept = std::move(node);
    }
}

void VxmParser::loadTextures(const std::wstring& path)
{
    for (auto& material : m_model->materials) {
        const std::wstring tag = material.textureTag();
        if (tag.empty() || material.getTexture()) continue;
        if (!Morvik::Objects::FileUtil::hasVXMExtension(path)) {
            // Loaders of loose model files name a texture by its resolved path.
            material.loadTexture(tag);
        } else if (const auto extracted = Morvik::IO::VxmPackageLoader::getTextureFileTemporary(path, tag)) {
            // The extracted copy is removed when the last holder lets go of it.
            material.loadTexture(*extracted);
        }
        if (!material.getTexture())
            warn(L"the texture \"" + tag + L"\" of material \"" + material.materialName() + L"\" cannot be read from " +
                 path + L"; its points are imported without colour");
    }
}

void VxmParser::placeInTargetSystem()
{
    // Model coordinates are millimetres after the model matrix; points leave
    // in metres, or in the target system's unit.
    const double millimetresPerMetre = LMUnitService::getUnitScale(Norvel::Esmira::Common::UNIT_MILLIMETER);
    m_transform = uniformScale(1.0 / millimetresPerMetre) * m_model->worldMatrix;
    if (m_spatialReference->isTargetCSValid()) {
        const auto unit = static_cast<Norvel::Esmira::Common::UnitType>(m_spatialReference->getTargetCSUnitCode());
        m_transform = uniformScale(LMUnitService::getUnitScale(unit)) * m_transform;
    }
}

bool VxmParser::closeFile()
{
    return true;
}

int VxmParser::getScanCt()
{
    return static_cast<int>(m_scans.size());
}

std::shared_ptr<Node> VxmParser::scanNode(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_scans.size()) return {};
    return std::next(m_scans.begin(), index)->second;
}

VxmParser::ScanMetadata VxmParser::getScanMetadata(int index)
{
    ScanMetadata metadata;
    const auto node = scanNode(index);
    if (!node) {
        // No such scan: nothing but zeros.
        std::fill(std::begin(metadata.transform), std::end(metadata.transform), 0.0);
        return metadata;
    }
    metadata.name = Util::ConvertToWchar(node->id.getString());
    metadata.scanKind = 0;
    metadata.registered = 1;
    metadata.structured = 0;
    metadata.cartesian = m_spatialReference && m_spatialReference->isTargetCSCartesian() ? 1 : 0;
    return metadata;
}

const RawMaterial* VxmParser::materialOf(const Node& node) const
{
    const std::wstring name = node.name.c_str();
    const auto found = std::find_if(m_model->materials.begin(), m_model->materials.end(),
                                    [&](const RawMaterial& material) {
                                        return Util::CaseInsensitiveCompare(material.materialName(), name);
                                    });
    return found != m_model->materials.end() ? &*found : nullptr;
}

float VxmParser::samplingDensity() const
{
    float density = Morvik::Objects::PointSampling::LMS_POINT_DENSITY_M2;
    if (density < 1.0f) density = DefaultDensityPerSquareMetre;
    density /= 1000000.0f;
    if (m_model) {
        const float scale = Matrix4<float>(m_model->worldMatrix).extractScale().x;
        density *= scale * scale;
    }
    if (m_modelArea > 0.0f)
        density = std::min(density, float(Morvik::Objects::PointSampling::MAX_POINTS) / m_modelArea);
    return density;
}

bool VxmParser::beginScan(int index)
{
    m_points.clear();
    m_currentScan = index;
    const auto node = scanNode(index);
    if (!node) return false;

    const RawMaterial* material = materialOf(*node);
    RawMaterial plain;
    if (material == nullptr) {
        warn(scanLabel(index, *node) + L": the model has no material named \"" + node->name.c_str() +
             L"\"; its points are imported without colour");
        material = &plain;
    }
    Morvik::Objects::PointSampling::sampleMesh(node->mesh, samplingDensity(), *material, m_points, m_transform);
    if (m_spatialReference->isTargetCSValid() && !m_points.empty()) transformToTargetSystem();
    return true;
}

void VxmParser::transformToTargetSystem()
{
    const Morvik::GIS::SpatialReference& reference = *m_spatialReference;
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, m_points.size(), 1),
        [&](const tbb::blocked_range<std::size_t>& range) {
            for (std::size_t i = range.begin(); i != range.end(); ++i) {
                PointNode& point = m_points[i];
                const auto position = reference.transformPoint(Vector3<double>(point.x, point.y, point.z));
                point.x = position.x;
                point.y = position.y;
                point.z = position.z;
                // Directions of a geographic target have no components; such
                // points keep a zero normal rather than one of NaNs.
                const auto direction = reference.transformVector(Vector3<double>(point.nx, point.ny, point.nz));
                const auto normal = direction.isZeroLength() ? Vector3<double>(0.0, 0.0, 0.0) : direction.normalize();
                point.nx = normal.x;
                point.ny = normal.y;
                point.nz = normal.z;
            }
        },
        tbb::auto_partitioner());
}

bool VxmParser::readNextPoint(PointNode& point)
{
    if (m_points.empty()) return false;
    point = m_points.back();
    m_points.pop_back();
    return true;
}

std::int64_t VxmParser::estimatePointNumber()
{
    const auto node = scanNode(m_currentScan);
    if (!node) return 0;
    return static_cast<std::int64_t>(node->mesh.computeSurfaceArea() * samplingDensity());
}
