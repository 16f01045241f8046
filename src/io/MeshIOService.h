#pragma once
// The one entry point through which the system reads and writes mesh files.
// It picks the loader or writer by the file's extension, drives it through the
// streaming protocol and hands the model and its groups to the caller's
// callbacks, on the calling thread or on the high-priority background queue.
// Exactly one status is reported per operation, and it comes last.

#include "common/objects/Group.h"
#include "common/objects/Model.h"
#include "io/IFileLoader.h"
#include "io/IFileWriter.h"
#include "io/MeshStatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvik::IO {

using FileLoaderList = std::vector<std::shared_ptr<IFileLoader>>;
using FileWriterList = std::vector<std::shared_ptr<IFileWriter>>;

class MeshIOService {
public:
    using ModelCallback = std::function<void(std::shared_ptr<Objects::Model>)>;
    using GroupCallback = std::function<void(std::shared_ptr<Objects::Group>)>;
    using StatusCallback = std::function<void(MeshStatus)>;
    using ModelProducer = std::function<std::shared_ptr<Objects::Model>()>;
    using GroupProducer = std::function<std::shared_ptr<Objects::Group>()>;
    // The loader's or writer's own words on the operation (why it failed, or
    // what a load had to leave out), called before the status when there are any.
    using ReasonCallback = std::function<void(const std::wstring&)>;

    MeshIOService() = delete;
    MeshIOService& operator=(const MeshIOService&) { return *this; }
    MeshIOService& operator=(MeshIOService&&) noexcept { return *this; }

    // True only when the load completed (LoadComplete). Empty callbacks are skipped.
    static bool loadMeshSynchronously(const std::wstring& path, ModelCallback modelCallback,
                                      GroupCallback groupCallback, StatusCallback statusCallback,
                                      ReasonCallback reasonCallback = {});
    // The model with its groups in its node list, or empty unless LoadComplete.
    static std::shared_ptr<Objects::Model> loadMeshSynchronously(const std::wstring& path);
    // Runs the three-callback load as one task of the high-priority
    // background queue; the callbacks run on that worker.
    static void loadMeshAsynchronously(const std::wstring& path, ModelCallback modelCallback,
                                       GroupCallback groupCallback, StatusCallback statusCallback);

    // True only when the final status is WriteComplete. Both producers are required.
    // A refused target (WriteRefused) is explained through `reasonCallback`
    // too: a folder, a read-only file, a missing or closed folder.
    static bool writeMeshSynchronously(std::wstring path, std::wstring thumbnailPath, ModelProducer modelProducer,
                                       GroupProducer groupProducer, StatusCallback statusCallback,
                                       ReasonCallback reasonCallback = {});
    // Writes the model and all of its nodes; the last node handed out carries
    // isLast and no earlier one does (marks left on earlier nodes, for
    // instance after nodes were appended to a loaded model, are cleared so
    // that every node is written).
    static bool writeMeshSynchronously(const std::wstring& path, std::shared_ptr<Objects::Model> model);
    static void writeMeshAsynchronously(const std::wstring& path, const std::wstring& thumbnailPath,
                                        ModelProducer modelProducer, GroupProducer groupProducer,
                                        StatusCallback statusCallback);

    // Empty, with `size` unchanged, unless the file exists, is readable and
    // its loader offers thumbnails.
    static std::shared_ptr<unsigned char> getThumbnailData(const std::wstring& path, std::uint64_t& size);
    static bool hasThumbnail(const std::wstring& path);

private:
    static std::shared_ptr<IFileLoader> createFileLoader(const std::wstring& path);
    static std::shared_ptr<IFileWriter> createFileWriter(const std::wstring& path);
};

} // namespace Morvik::IO
