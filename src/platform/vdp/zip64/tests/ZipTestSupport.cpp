#include "ZipTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/FileDataReadStream.h"
#include "platform/win/testing/ScratchFolder.h"

namespace zip64test {
using namespace norvel::platform;

std::filesystem::path scratchFolder(const std::string& name)
{
    // Each test case runs as a process of its own, in parallel with the
    // others, and the cases of one fixture ask for the same name: the folder
    // belongs to this process and goes when it ends.
    static const ::platform::win::test::ScratchFolder processFolder;
    const auto folder = processFolder.path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes patternBytes(std::size_t size, unsigned seed)
{
    // Compressible but not trivial: words from a small vocabulary.
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>("abcdefgh \n"[random() % 10]);
    return bytes;
}

void writeArchive(const std::filesystem::path& path, const std::vector<EntrySpec>& entries)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Create)),
        true));
    archive->open(zip64::IZipArchive::eCreate, false, {}, false);
    for (const EntrySpec& entry : entries) {
        archive->createEntry(entry.name, entry.method, 0);
        core::IDataWriteStream* writer =
            archive->openEntryForWrite(entry.name, nullptr, 0, entry.method, 0, zip64::IZipEntry::eAppend, 0, 0);
        if (!writer)
            throw std::runtime_error("entry writer did not open");
        if (!entry.data.empty())
            writer->write(entry.data.data(), entry.data.size());
        if (!archive->closeEntryWriter(writer))
            throw std::runtime_error("entry writer did not close");
    }
    archive->commit(false);
}

std::vector<std::pair<std::string, Bytes>> readArchive(const std::filesystem::path& path)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataReadStream*>(new core::FileDataReadStream(path.wstring(), 4096)), true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    std::vector<std::pair<std::string, Bytes>> result;
    std::unique_ptr<core::IEnumeration<const char*>> names(archive->enumerateEntries());
    for (; names->isValid(); names->next()) {
        const std::string name = names->current();
        core::IDataReadStream* reader = archive->openEntryForRead(name);
        if (!reader)
            throw std::runtime_error("entry reader did not open: " + name);
        Bytes data;
        std::uint8_t piece[7000];
        try {
            for (std::uint64_t got; (got = reader->read(piece, sizeof piece)) > 0;)
                data.insert(data.end(), piece, piece + got);
        } catch (...) {
            archive->closeEntryReader(reader);
            throw;
        }
        archive->closeEntryReader(reader);
        result.emplace_back(name, std::move(data));
    }
    return result;
}

int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    // The shell's status word: exit code in the second byte.
    return status == -1 ? -1 : (status >> 8) & 0xFF;
}

} // namespace zip64test
