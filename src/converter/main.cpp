// vxmconverter: converts a model file into a model package or another model
// format, and answers questions about an existing model package.

#include "converter/VxmConverterProgram.h"

#include "common/util/Util.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Morvik::Objects::Util::ConvertToWchar(std::string(argv[i])));
    const Converter::VxmConverterProgram program(Converter::defaultConverterServices());
    const int code = program.run(arguments, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
