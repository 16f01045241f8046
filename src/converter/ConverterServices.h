#pragma once
// What the converter program asks of the libraries below it, gathered so that
// its command-line handling can be run against stand-ins as well.

#include "converter/ConversionRequest.h"

#include <functional>
#include <string>

namespace Converter {

struct ConverterServices {
    // Runs the conversion; may change request.output. True when written.
    std::function<bool(ConversionRequest& request)> convert;
    // The package's file-format version text; false with a reason when the
    // file is not a readable model package.
    std::function<bool(const std::wstring& path, std::string& version, std::string& error)> fileVersion;
    // The package's geographic coordinate-system code (empty for none); false
    // with a reason when the file is not a readable model package.
    std::function<bool(const std::wstring& path, std::wstring& code, std::string& error)> geographicCS;
    // Whether the code names a coordinate system the catalogue knows.
    std::function<bool(const std::wstring& code)> isValidCoordinateSystem;
};

// The services over the conversion library, the model package reader and
// the coordinate-system catalogue.
ConverterServices defaultConverterServices();

} // namespace Converter
