#include "platform/converter_algo/VxmConverterUtil.h"

#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "io/MeshIOService.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlParser.h"
#include "platform/converter_algo/ModelPlacement.h"
#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"
#include "platform/win/OsPath.h"
#include "platform/win/TextCodec.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

using Morvik::IO::MeshIOService;
using Morvik::IO::MeshStatus;
using Morvik::Objects::FileUtil;
using Morvik::Objects::Model;
using Morvik::Objects::Util;

// The conversion's diagnostics go to the error output of the program that
// asked for it, one line each.
class Diagnostics {
public:
    explicit Diagnostics(const std::wstring& input) : m_input(Util::ConvertToChar(input)) {}
    bool fail(const std::string& reason) const
    {
        std::cerr << "cannot convert " << m_input << ": " << reason << std::endl;
        return false;
    }
    // What a conversion that goes on had to leave out.
    void note(const std::string& what) const { std::cerr << "note on " << m_input << ": " << what << std::endl; }

private:
    std::string m_input;
};

std::string inQuotes(const std::wstring& text)
{
    return "\"" + Util::ConvertToChar(text) + "\"";
}

// A reader's or writer's own words, without the separator their lists of
// notes end in.
std::string readable(const std::wstring& detail)
{
    std::string text = platform::win::toOsText(detail);
    while (!text.empty() && (text.back() == ' ' || text.back() == ';')) text.pop_back();
    return text;
}

// Those words after the general reason; they name the file and the place in it.
std::string withDetail(const std::string& reason, const std::wstring& detail)
{
    return detail.empty() ? reason : reason + " (" + readable(detail) + ")";
}

const char* describeLoadStatus(MeshStatus status)
{
    switch (status) {
    case Morvik::IO::NotFound: return "the file does not exist";
    case Morvik::IO::NotReadable: return "the file cannot be read";
    case Morvik::IO::FormatNotSupported: return "no reader for this file format";
    case Morvik::IO::VersionTooOld: return "the file's format version is too old";
    case Morvik::IO::VersionTooNew: return "the file's format version is too new";
    case Morvik::IO::LoadIncomplete: return "the file ends before its model is complete";
    default: return "the file is not a valid model";
    }
}

std::shared_ptr<Model> loadInput(const std::wstring& input, const Diagnostics& diagnostics)
{
    std::shared_ptr<Model> model;
    MeshStatus status = Morvik::IO::LoadFailed;
    std::wstring detail;
    const bool loaded = MeshIOService::loadMeshSynchronously(
        input, [&](std::shared_ptr<Model> header) { model = std::move(header); },
        [&](std::shared_ptr<Morvik::Objects::Group> group) {
            if (model && group) model->nodes.push_back(std::move(group));
        },
        [&](MeshStatus final) { status = final; }, [&](const std::wstring& reason) { detail = reason; });
    if (!loaded || !model) {
        diagnostics.fail(withDetail(describeLoadStatus(status), detail));
        return {};
    }
    if (!detail.empty()) diagnostics.note(readable(detail));
    return model;
}

bool attachCameras(Model& model, const std::wstring& cameras, const Diagnostics& diagnostics)
{
    if (!FileUtil::FileIsReadable(cameras))
        return diagnostics.fail("the camera file " + inQuotes(cameras) + " cannot be read");
    auto document = std::make_shared<CvexlDocument>();
    CvexlParser parser;
    if (!parser.ParseFile(cameras, document.get()))
        return diagnostics.fail("the camera file " + inQuotes(cameras) + " is not valid: " +
                                Util::ConvertToChar(parser.GetErrorText()));
    if (document->GetProject() == nullptr)
        return diagnostics.fail("the camera file " + inQuotes(cameras) + " holds no scene project");
    model.camerasDocument = std::move(document);
    return true;
}

bool sameExtension(const std::wstring& path, const std::wstring& format)
{
    return Util::CaseInsensitiveCompare(FileUtil::GetFileExtension(path), format);
}

bool samePlace(const std::wstring& first, const std::wstring& second)
{
    const std::filesystem::path a = platform::win::toOsPath(first), b = platform::win::toOsPath(second);
    std::error_code error;
    return a.lexically_normal() == b.lexically_normal() || std::filesystem::equivalent(a, b, error);
}

bool finite(const std::array<float, 3>& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Formats without a world matrix receive the up rotation in their vertices;
// their coordinates stay in the input's unit.
void turnVerticesUp(Model& model, const std::array<float, 3>& up)
{
    const auto rotation = ConverterAlgo::ModelPlacement::upRotation(up);
    for (const auto& group : model.nodes)
        if (auto* node = dynamic_cast<Morvik::Objects::Node*>(group.get()); node != nullptr && !node->mesh.isEmpty())
            node->mesh.transform(rotation);
}

// Writes every node of the model; the reason of a failure, empty on success.
std::string writeModel(const std::wstring& path, const std::shared_ptr<Model>& model)
{
    std::size_t next = 0;
    auto nextNode = [&]() -> std::shared_ptr<Morvik::Objects::Group> {
        if (next >= model->nodes.size()) return {};
        std::shared_ptr<Morvik::Objects::Group> group = model->nodes[next++];
        if (group) group->isLast = next == model->nodes.size();
        return group;
    };
    MeshStatus status = Morvik::IO::WriteFailed;
    std::wstring detail;
    MeshIOService::writeMeshSynchronously(
        path, std::wstring(), [&] { return model; }, nextNode, [&](MeshStatus final) { status = final; },
        [&](const std::wstring& reason) { detail = reason; });
    switch (status) {
    case Morvik::IO::WriteComplete: return {};
    case Morvik::IO::WriteRefused:
        return detail.empty() ? "the target cannot be written" : readable(detail);
    case Morvik::IO::FormatNotSupported: return "no writer for this file format";
    default: return withDetail("the writer could not complete the file", detail);
    }
}

} // namespace

bool VxmConverterUtil::createMeshFormat(const std::wstring& format, const std::wstring& input,
                                        const std::wstring& cameras, std::wstring& output,
                                        Norvel::Esmira::Common::UnitType unitType, float scale,
                                        const std::array<float, 3>& upVector, const std::array<double, 3>& origin,
                                        const std::wstring& targetCS, bool cloudRecon)
{
    const Diagnostics diagnostics(input);
    if (format.empty())
        return diagnostics.fail("the output format is unknown: give the output file an extension such as .vxm");
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return diagnostics.fail("the scale must be a positive number of millimetres");
    const float upLength = std::sqrt(upVector[0] * upVector[0] + upVector[1] * upVector[1] + upVector[2] * upVector[2]);
    if (!finite(upVector) || !(upLength > 1e-12f))
        return diagnostics.fail("the up vector must have a direction");
    if (!targetCS.empty() &&
        Norvel::Esmira::Utility::LMSpatialReferenceUtils::isValidCoordinateSystem(targetCS) !=
            Norvel::Esmira::Common::LM_SUCCESS)
        return diagnostics.fail("unknown target coordinate system " + inQuotes(targetCS));

    std::wstring target = output;
    if (target.empty()) {
        target = input;
        FileUtil::ReplaceExtension(target, format);
    } else if (!sameExtension(target, format)) {
        return diagnostics.fail("the output " + inQuotes(target) + " does not end in ." + Util::ConvertToChar(format));
    }
    if (samePlace(target, input))
        return diagnostics.fail("the output would replace the input; choose another output file");

    std::shared_ptr<Model> model = loadInput(input, diagnostics);
    if (!model) return false;
    if (!cameras.empty() && !attachCameras(*model, cameras, diagnostics)) return false;

    const bool package = Util::CaseInsensitiveCompare(format, L"vxm");
    if (package) {
        ConverterAlgo::ModelPlacement placement;
        placement.unitType = unitType;
        placement.millimetresPerUnit = scale;
        placement.upVector = upVector;
        placement.origin = origin;
        placement.targetCS = targetCS;
        placement.keepModelScale = FileUtil::hasVXMExtension(input);
        placement.source = cloudRecon ? ConverterAlgo::SourceCloudReconstruction
                                      : ConverterAlgo::sourceKindOfExtension(FileUtil::GetFileExtension(input));
        placement.applyTo(*model);
    } else {
        turnVerticesUp(*model, upVector);
    }

    if (const std::string problem = writeModel(target, model); !problem.empty())
        return diagnostics.fail("writing " + inQuotes(target) + " failed: " + problem);
    output = target;
    return true;
}
