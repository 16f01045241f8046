// Throughput of the zip64 engine: writing and reading one large entry,
// deflated and stored, in memory so that the figures are the engine's.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace norvel::platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Mesh-like data: floats with repeating structure.
Bytes sampleData(std::size_t size)
{
    std::mt19937 random(7);
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; i += 4) {
        const float value = static_cast<float>(random() % 1000) * 0.01f;
        std::memcpy(&bytes[i], &value, std::min<std::size_t>(4, size - i));
    }
    return bytes;
}

std::shared_ptr<Bytes> writeArchive(const Bytes& data, int method)
{
    auto file = std::make_shared<Bytes>();
    std::unique_ptr<zip64::IZipArchive> archive(
        zip64::createZipArchive(static_cast<core::IDataIOStream*>(new core::MemoryDataIOStream(file)), true));
    archive->open(zip64::IZipArchive::eCreate, false, {}, false);
    archive->createEntry("mesh.bin", method, 6);
    core::IDataWriteStream* writer =
        archive->openEntryForWrite("mesh.bin", nullptr, 0, method, 6, zip64::IZipEntry::eAppend, 0, 0);
    writer->write(data.data(), data.size());
    archive->closeEntryWriter(writer);
    archive->commit(false);
    return file;
}

void BM_WriteEntry(benchmark::State& state)
{
    const Bytes data = sampleData(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeArchive(data, static_cast<int>(state.range(1))));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BM_ReadEntry(benchmark::State& state)
{
    const Bytes data = sampleData(static_cast<std::size_t>(state.range(0)) << 20);
    const auto file = writeArchive(data, static_cast<int>(state.range(1)));
    Bytes out(1 << 20);
    for (auto _ : state) {
        std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
            static_cast<core::IDataReadStream*>(new core::MemoryDataIOStream(file)), true));
        archive->open(zip64::IZipArchive::eOpen, false, {}, false);
        core::IDataReadStream* reader = archive->openEntryForRead("mesh.bin", 0, false, {});
        while (reader->read(out.data(), out.size()) > 0) {
        }
        archive->closeEntryReader(reader);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

} // namespace

// Arguments: MiB of data, compression method (0 stored, 8 deflated).
BENCHMARK(BM_WriteEntry)->Args({64, 0})->Args({64, 8})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEntry)->Args({64, 0})->Args({64, 8})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
