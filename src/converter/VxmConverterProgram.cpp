#include "converter/VxmConverterProgram.h"

#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "platform/nvl/common/LMUnitService.h"

#include <OpenMesh/Tools/Utils/Timer.hh>
#include <boost/program_options.hpp>


namespace po = boost::program_options;

namespace Converter {

namespace {

using Morvik::Objects::Util;
using Norvel::Esmira::Common::LMString;
using Norvel::Esmira::Common::LMUnitService;
using Norvel::Esmira::Common::UnitType;

constexpr const char* ConverterVersion = "3.9";
// Long options only, unambiguous prefixes accepted; the usual Unix style
// without short options.
constexpr int CommandLineStyle = po::command_line_style::unix_style ^ po::command_line_style::allow_short;
static_assert(CommandLineStyle == 1013);

// The feet-and-inches unit is named by a sample length (zero feet, zero
// inches) in the unit service's notation.
constexpr const wchar_t* FeetAndInchesName = L"ft-in";
constexpr const wchar_t* FeetAndInchesSample = L"0'-0\"";

struct ParsedOptions {
    po::variables_map map;
    std::wstring unitName = L"m";
    std::vector<double> origin;
    std::vector<float> upVector;
    ConversionRequest request;
};

po::options_description describeOptions(ParsedOptions& options)
{
    ConversionRequest& request = options.request;
    po::options_description description("VxmConverter options", 80, 40);
    description.add_options()
        ("help", "display help message")
        ("version", "display vxm converter version")
        ("fileversion", "display vxm file version")
        ("geographiccs", "display geographic CS of vxm")
        ("input", po::wvalue<std::wstring>(&request.input)->required(), "input file name (required)")
        ("output", po::wvalue<std::wstring>(&request.output), "output file name (optional)")
        ("units", po::wvalue<std::wstring>(&options.unitName),
         "unit type { \u00b5m, mm, cm, in, ft, ft-in, m } (optional; default = m)")
        ("scale", po::value<float>(&request.scale),
         "scale: the number of millimeters 1 coordinate unit represents (optional; default = extracted from unit "
         "type (e.g. if unit type is m and no scale is specified, 1 coordinate unit will be taken to represent 1000 "
         "millimeters))")
        ("targetcoordinatesystem", po::wvalue<std::wstring>(&request.targetCS),
         "target coordinate system code (optional; default = \"\")")
        ("originintargetcoordinatesystem", po::value<std::vector<double>>(&options.origin)->multitoken(),
         "coordinates of local coordinate system's origin in target coordinate system (optional; default = 0 0 0)")
        ("upvector", po::value<std::vector<float>>(&options.upVector)->multitoken(),
         "up vector (optional; default = 0 0 1)")
        ("cameras", po::wvalue<std::wstring>(&request.cameras), "camera file (optional)")
        ("cloudrecon", "specify that the reconstruction was done by the cloud service");
    return description;
}

UnitType lookUpUnit(std::wstring unitName)
{
    if (unitName == FeetAndInchesName)
        unitName = FeetAndInchesSample;
    double ignoredScale = 0.0;
    UnitType unit = Norvel::Esmira::Common::UNIT_METER;
    if (!LMUnitService::findUnitScaleAndType(LMString(unitName), ignoredScale, unit))
        throw po::invalid_option_value(unitName);
    return unit;
}

// Steps after the variable map is applied: units, scale, vectors, format.
void completeRequest(ParsedOptions& options)
{
    ConversionRequest& request = options.request;
    request.cloudRecon = options.map.count("cloudrecon") > 0;
    try {
        request.unitType = lookUpUnit(options.unitName);
    } catch (po::error_with_option_name& error) {
        error.set_option_name("units");
        error.set_prefix(po::command_line_style::allow_long);
        throw;
    }
    if (options.map.count("scale") == 0)
        request.scale = static_cast<float>(
            LMUnitService::convertUnits(1.0, request.unitType, Norvel::Esmira::Common::UNIT_MILLIMETER, 1));
    if (options.upVector.size() == 3)
        request.upVector = {options.upVector[0], options.upVector[1], options.upVector[2]};
    if (options.origin.size() == 3)
        request.origin = {options.origin[0], options.origin[1], options.origin[2]};
    request.format = request.output.empty() ? std::wstring(L"vxm")
                                            : Morvik::Objects::FileUtil::GetFileExtension(request.output);
}

// The timer writes its micro sign as a Latin-1 byte; every Latin-1 byte is
// the code point of the same value.
std::string latin1ToUtf8(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (const char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return Util::ConvertToChar(wide);
}

} // namespace

VxmConverterProgram::VxmConverterProgram(ConverterServices services) : m_services(std::move(services)) {}

int VxmConverterProgram::run(const std::vector<std::wstring>& arguments, std::ostream& out, std::ostream& err) const
{
    ParsedOptions options;
    const po::positional_options_description NoPositionalArguments;
    try {
        const po::options_description description = describeOptions(options);
        po::store(po::wcommand_line_parser(arguments)
                      .options(description)
                      .positional(NoPositionalArguments)
                      .style(CommandLineStyle)
                      .run(),
                  options.map);

        if (options.map.count("help")) {
            out << description << "\n";
            return ExitSuccess;
        }
        if (options.map.count("version")) {
            out << "VxmConverter version: " << ConverterVersion << "\n";
            return ExitSuccess;
        }
        po::notify(options.map);

        if (options.map.count("fileversion")) {
            std::string version;
            std::string error;
            if (!m_services.fileVersion(options.request.input, version, error)) {
                err << error << "\n";
                return ExitFailure;
            }
            out << "Vxm file version: " << version << "\n";
            return ExitSuccess;
        }
        if (options.map.count("geographiccs")) {
            std::wstring code;
            std::string error;
            if (!m_services.geographicCS(options.request.input, code, error)) {
                err << error << "\n";
                return ExitFailure;
            }
            out << (m_services.isValidCoordinateSystem(code) ? Util::ConvertToChar(code) : std::string()) << "\n";
            return ExitSuccess;
        }
        completeRequest(options);
    } catch (const po::required_option& error) {
        err << error.what() << "\n";
        return ExitFailure;
    } catch (const po::validation_error& error) {
        err << error.what() << "\n";
        return ExitFailure;
    } catch (...) {
        err << "Unknown error!" << "\n";
        return ExitFailure;
    }

    OpenMesh::Utils::Timer timer;
    timer.start();
    const bool converted = m_services.convert(options.request);
    timer.stop();
    out << "Total Time used: " << latin1ToUtf8(timer.as_string()) << "\n";
    return converted ? ExitSuccess : ExitFailure;
}

} // namespace Converter
