#pragma once

// Writes and reads archives through the engine, and runs Info-ZIP's tools.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zip64test {

using Bytes = std::vector<std::uint8_t>;

struct EntrySpec {
    std::string name;
    Bytes data;
    int method = 8; // 0 stored, 8 deflated
};

std::filesystem::path scratchFolder(const std::string& name);
Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes patternBytes(std::size_t size, unsigned seed);

// Writes a new archive with the engine.
void writeArchive(const std::filesystem::path& path, const std::vector<EntrySpec>& entries);
// Reads every entry with the engine, in directory order; raises on any fault.
std::vector<std::pair<std::string, Bytes>> readArchive(const std::filesystem::path& path);
// Runs a shell command; returns its exit status.
int run(const std::string& command);

} // namespace zip64test
