#include "converter/ConverterServices.h"

#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "io/VxmPackageLoader.h"
#include "platform/converter_algo/VxmConverterUtil.h"
#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"

namespace Converter {

namespace {

using Morvik::IO::VxmPackageLoader;
using Morvik::Objects::FileUtil;
using Morvik::Objects::Util;

// A file answers questions about packages only when it is a package whose
// header can be read; anything else is an error, never a made-up answer.
bool checkReadablePackage(const std::wstring& path, std::string& error)
{
    const std::string shown = "\"" + Util::ConvertToChar(path) + "\"";
    if (!FileUtil::FileIsReadable(path)) {
        error = shown + " cannot be read";
        return false;
    }
    if (!VxmPackageLoader::isVxmPackage(path)) {
        error = shown + " is not a model package";
        return false;
    }
    if (!VxmPackageLoader::getFileVersion(path).IsValid()) {
        error = shown + " is not a model package: it has no readable model header";
        return false;
    }
    return true;
}

} // namespace

ConverterServices defaultConverterServices()
{
    ConverterServices services;
    services.convert = [](ConversionRequest& r) {
        return VxmConverterUtil::createMeshFormat(r.format, r.input, r.cameras, r.output, r.unitType, r.scale,
                                                  r.upVector, r.origin, r.targetCS, r.cloudRecon);
    };
    services.fileVersion = [](const std::wstring& path, std::string& version, std::string& error) {
        if (!checkReadablePackage(path, error)) return false;
        version = VxmPackageLoader::getFileVersion(path).ToString();
        return true;
    };
    services.geographicCS = [](const std::wstring& path, std::wstring& code, std::string& error) {
        if (!checkReadablePackage(path, error)) return false;
        code = VxmPackageLoader::getGeographicCS(path);
        return true;
    };
    services.isValidCoordinateSystem = [](const std::wstring& code) {
        return Norvel::Esmira::Utility::LMSpatialReferenceUtils::isValidCoordinateSystem(code) ==
               Norvel::Esmira::Common::LM_SUCCESS;
    };
    return services;
}

} // namespace Converter
