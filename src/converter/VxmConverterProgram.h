#pragma once
// The command line of the converter: option parsing, the questions about an
// existing model package, unit handling, and the one conversion call.

#include "converter/ConverterServices.h"

#include <ostream>
#include <string>
#include <vector>

namespace Converter {

class VxmConverterProgram {
public:
    static constexpr int ExitSuccess = 0;
    static constexpr int ExitFailure = -1;

    explicit VxmConverterProgram(ConverterServices services);

    // `arguments` without the program name. Returns the exit code.
    int run(const std::vector<std::wstring>& arguments, std::ostream& out, std::ostream& err) const;

private:
    ConverterServices m_services;
};

} // namespace Converter
