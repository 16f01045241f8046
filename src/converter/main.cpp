// vxmconverter: converts a model file into a model package or another model
// format, and answers questions about an existing model package.

#include "converter/VxmConverterProgram.h"

#include "platform/win/TextCodec.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Arguments are the operating system's bytes, UTF-8 as a rule; bytes that
    // are not become replacement characters instead of ending the program.
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(platform::win::fromOsText(argv[i]));
    const Converter::VxmConverterProgram program(Converter::defaultConverterServices());
    const int code = program.run(arguments, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
