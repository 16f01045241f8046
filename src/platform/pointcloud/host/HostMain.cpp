// The stand-in for the point-cloud desktop program, used by the tests of
// import plug-ins: loads one plug-in and imports each file named on the
// command line with the same plug-in instance, the way the program imports
// several files in one session.
//
//   pointcloud_host --plugin LIBRARY [--points] FILE...
//
// Standard output, one line each:
//   plugin <major>.<minor>.<revision>
//   filetype <extension> <description>
//   file <path> scans <count>
//   scan <index> name <name> cartesian <0|1> estimate <count> points <count>
//   point x y z nx ny nz r g b a          (with --points, after its scan line)
// Warnings of the plug-in go to the error output as "warning: <text>".
// Exit code 0 when every file was imported, 1 when one was refused or could
// not be opened, 2 for a command-line or plug-in loading error.

#include "platform/pointcloud/host/ImportPluginLibrary.h"
#include "platform/win/TextCodec.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace Norvel::Esmira::Zkt;

// File names reach the plug-in as wide text, and its texts are printed as
// UTF-8; damaged text is shown with U+FFFD rather than refused.
std::wstring widen(const std::string& text) { return platform::win::fromOsText(text); }
std::string narrow(const std::wstring& text) { return platform::win::toOsText(text); }

std::string number(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

class PrintingSink : public ImportMessageSink {
public:
    void warning(const std::wstring& text) override { std::fprintf(stderr, "warning: %s\n", narrow(text).c_str()); }
};

std::wstring extensionWithDot(const std::wstring& path)
{
    const auto dot = path.find_last_of(L'.');
    const auto slash = path.find_last_of(L'/');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    return path.substr(dot);
}

void printPoint(const PointNode& point)
{
    std::printf("point %s %s %s %s %s %s %u %u %u %u\n", number(point.x).c_str(), number(point.y).c_str(),
                number(point.z).c_str(), number(point.nx).c_str(), number(point.ny).c_str(), number(point.nz).c_str(),
                point.r, point.g, point.b, point.a);
}

bool importFile(IImportPlugin& plugin, const std::string& file, bool printPoints, ImportMessageSink& sink)
{
    const std::wstring path = widen(file);
    if (!plugin.canImport(path)) {
        std::fprintf(stderr, "error: the plug-in does not import %s\n", file.c_str());
        return false;
    }
    IImportPluginFileParser* parser = plugin.getFileParser(extensionWithDot(path));
    if (parser == nullptr) {
        std::fprintf(stderr, "error: the plug-in has no parser for %s\n", file.c_str());
        return false;
    }
    parser->setMessageSink(&sink);
    if (!parser->openFile(path)) {
        std::fprintf(stderr, "error: the plug-in cannot open %s\n", file.c_str());
        return false;
    }
    const int scanCount = parser->getScanCt();
    std::printf("file %s scans %d\n", file.c_str(), scanCount);
    for (int index = 0; index < scanCount; ++index) {
        const auto metadata = parser->getScanMetadata(index);
        if (!parser->beginScan(index)) {
            std::fprintf(stderr, "error: scan %d of %s cannot begin\n", index, file.c_str());
            parser->closeFile();
            return false;
        }
        const std::int64_t estimate = parser->estimatePointNumber();
        std::vector<PointNode> points;
        PointNode point;
        while (parser->readNextPoint(point))
            points.push_back(point);
        std::printf("scan %d name %s cartesian %d estimate %lld points %zu\n", index, narrow(metadata.name).c_str(),
                    static_cast<int>(metadata.cartesian), static_cast<long long>(estimate), points.size());
        if (printPoints)
            for (const auto& p : points)
                printPoint(p);
    }
    parser->closeFile();
    parser->setMessageSink(nullptr);
    return true;
}

int run(int argc, char** argv)
{
    std::string library;
    bool printPoints = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc)
            library = argv[++i];
        else if (std::strcmp(argv[i], "--points") == 0)
            printPoints = true;
        else
            files.emplace_back(argv[i]);
    }
    if (library.empty() || files.empty()) {
        std::fprintf(stderr, "usage: pointcloud_host --plugin LIBRARY [--points] FILE...\n");
        return 2;
    }

    Host::ImportPluginLibrary loaded(library);
    IImportPlugin& plugin = loaded.plugin();
    int major = 0, minor = 0, revision = 0;
    plugin.getCompatibleVersion(major, minor, revision);
    std::printf("plugin %d.%d.%d\n", major, minor, revision);
    for (const auto& info : plugin.getSupportFileInfo())
        std::printf("filetype %s %s\n", narrow(info.extension).c_str(), narrow(info.description).c_str());

    PrintingSink sink;
    bool allImported = true;
    for (const auto& file : files)
        allImported = importFile(plugin, file, printPoints, sink) && allImported;
    std::fflush(stdout);
    return allImported ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 2;
    }
}
