#include "io/MeshIOService.h"

#include "common/util/FileUtil.h"
#include "io/ObjFileLoader.h"
#include "io/PlyFileLoader.h"
#include "io/StlFileLoader.h"
#include "io/VxmPackageLoader.h"
#include "io/VxmPackageWriter.h"
#include "io/detail/WriteTarget.h"
#include "kernel/tasks/Dispatch.h"

#include <cwctype>

namespace Morvik::IO {

namespace {

using Objects::FileUtil;

std::wstring lowerCaseExtension(const std::wstring& path)
{
    std::wstring extension = FileUtil::GetFileExtension(path);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return extension;
}

void report(const MeshIOService::StatusCallback& callback, MeshStatus status)
{
    if (callback) callback(status);
}

void explain(const MeshIOService::ReasonCallback& callback, const std::wstring& reason)
{
    if (callback && !reason.empty()) callback(reason);
}

// The words of a loader or writer that has any.
template <class T>
void explainBy(const MeshIOService::ReasonCallback& callback, const std::shared_ptr<T>& speaker)
{
    if (const auto* text = dynamic_cast<const IErrorText*>(speaker.get())) explain(callback, text->errorText());
}

} // namespace

// The FBX bridge is not part of this build: "fbx" finds neither a loader nor a
// writer and is answered with FormatNotSupported.
std::shared_ptr<IFileLoader> MeshIOService::createFileLoader(const std::wstring& path)
{
    const std::wstring extension = lowerCaseExtension(path);
    if (extension == L"vxm" || extension == L"lmv") return std::make_shared<VxmPackageLoader>();
    if (extension == L"obj") return std::make_shared<ObjFileLoader>();
    if (extension == L"stl" || extension == L"stlb" || extension == L"stla") return std::make_shared<StlFileLoader>();
    if (extension == L"ply") return std::make_shared<PlyFileLoader>();
    return {};
}

std::shared_ptr<IFileWriter> MeshIOService::createFileWriter(const std::wstring& path)
{
    if (lowerCaseExtension(path) == L"vxm") return std::make_shared<VxmPackageWriter>();
    return {};
}

bool MeshIOService::loadMeshSynchronously(const std::wstring& path, ModelCallback modelCallback,
                                          GroupCallback groupCallback, StatusCallback statusCallback,
                                          ReasonCallback reasonCallback)
{
    if (!FileUtil::FileExists(path)) {
        report(statusCallback, NotFound);
        return false;
    }
    if (!FileUtil::FileIsReadable(path)) {
        report(statusCallback, NotReadable);
        return false;
    }
    std::shared_ptr<IFileLoader> loader = createFileLoader(path);
    if (!loader) {
        report(statusCallback, FormatNotSupported);
        return false;
    }
    MeshStatus status = LoadFailed;
    std::shared_ptr<Objects::Model> model = loader->LoadStream(path, status);
    if (!model) {
        explainBy(reasonCallback, loader);
        report(statusCallback, status);
        return false;
    }
    if (modelCallback) modelCallback(model);

    std::shared_ptr<Objects::Group> lastGroup;
    while (!loader->EndOfStream()) {
        lastGroup = loader->ReadGroup();
        if (!lastGroup) {
            explainBy(reasonCallback, loader);
            report(statusCallback, LoadFailed);
            return false;
        }
        if (groupCallback) groupCallback(lastGroup);
    }
    loader->UnloadStream();
    explainBy(reasonCallback, loader);
    const bool complete = lastGroup && lastGroup->isLast;
    report(statusCallback, complete ? LoadComplete : LoadIncomplete);
    return complete;
}

std::shared_ptr<Objects::Model> MeshIOService::loadMeshSynchronously(const std::wstring& path)
{
    std::shared_ptr<Objects::Model> model;
    MeshStatus finalStatus = LoadFailed;
    loadMeshSynchronously(
        path, [&model](std::shared_ptr<Objects::Model> m) { model = std::move(m); },
        [&model](std::shared_ptr<Objects::Group> group) {
            if (model) model->nodes.push_back(std::move(group));
        },
        [&finalStatus](MeshStatus s) { finalStatus = s; });
    return finalStatus == LoadComplete ? model : nullptr;
}

void MeshIOService::loadMeshAsynchronously(const std::wstring& path, ModelCallback modelCallback,
                                           GroupCallback groupCallback, StatusCallback statusCallback)
{
    QBCore::dispatchAsync(
        [path, modelCallback, groupCallback, statusCallback]() {
            loadMeshSynchronously(path, modelCallback, groupCallback, statusCallback);
        },
        QBCore::EQualityOfService_High);
}

bool MeshIOService::writeMeshSynchronously(std::wstring path, std::wstring thumbnailPath,
                                           ModelProducer modelProducer, GroupProducer groupProducer,
                                           StatusCallback statusCallback, ReasonCallback reasonCallback)
{
    if (!modelProducer || !groupProducer || path.empty() || !FileUtil::FileIsWritable(path)) {
        explain(reasonCallback, detail::whyNotWritable(path));
        report(statusCallback, WriteRefused);
        return false;
    }
    MeshStatus status = WriteFailed;
    std::shared_ptr<IFileWriter> writer = createFileWriter(path);
    if (!writer) {
        report(statusCallback, FormatNotSupported);
        return false;
    }
    std::shared_ptr<Objects::Model> model = modelProducer();
    if (!model) {
        report(statusCallback, NotFound);
        return false;
    }
    if (!writer->WriteStream(model, path, status)) {
        explainBy(reasonCallback, writer);
        report(statusCallback, status);
        return false;
    }
    if (!thumbnailPath.empty() && writer->supportsThumbnail()) writer->writeThumbnailPNG(thumbnailPath);

    bool groupFailed = false;
    for (;;) {
        std::shared_ptr<Objects::Group> group = groupProducer();
        if (!group) break;
        if (!writer->WriteGroup(group, status)) {
            groupFailed = true;
            break;
        }
        if (group->isLast) break;
    }
    writer->CloseStream(status);
    // A file that misses a group is not a complete write, whatever the close says.
    if (groupFailed && status == WriteComplete) status = WriteFailed;
    if (status != WriteComplete) explainBy(reasonCallback, writer);
    report(statusCallback, status);
    return status == WriteComplete;
}

bool MeshIOService::writeMeshSynchronously(const std::wstring& path, std::shared_ptr<Objects::Model> model)
{
    std::size_t next = 0;
    auto groupProducer = [model, &next]() -> std::shared_ptr<Objects::Group> {
        if (!model || next >= model->nodes.size()) return {};
        std::shared_ptr<Objects::Group> group = model->nodes[next++];
        if (group) group->isLast = (next == model->nodes.size());
        return group;
    };
    MeshStatus finalStatus = WriteFailed;
    writeMeshSynchronously(
        path, std::wstring(), [model]() { return model; }, groupProducer,
        [&finalStatus](MeshStatus s) { finalStatus = s; });
    return finalStatus == WriteComplete;
}

void MeshIOService::writeMeshAsynchronously(const std::wstring& path, const std::wstring& thumbnailPath,
                                            ModelProducer modelProducer, GroupProducer groupProducer,
                                            StatusCallback statusCallback)
{
    QBCore::dispatchAsync(
        [path, thumbnailPath, modelProducer, groupProducer, statusCallback]() {
            writeMeshSynchronously(path, thumbnailPath, modelProducer, groupProducer, statusCallback);
        },
        QBCore::EQualityOfService_High);
}

std::shared_ptr<unsigned char> MeshIOService::getThumbnailData(const std::wstring& path, std::uint64_t& size)
{
    if (path.empty() || !FileUtil::FileExists(path) || !FileUtil::FileIsReadable(path)) return {};
    std::shared_ptr<IFileLoader> loader = createFileLoader(path);
    if (!loader || !loader->supportsThumbnail()) return {};
    return loader->getThumbnailData(path, size);
}

bool MeshIOService::hasThumbnail(const std::wstring& path)
{
    if (path.empty() || !FileUtil::FileExists(path) || !FileUtil::FileIsReadable(path)) return false;
    std::shared_ptr<IFileLoader> loader = createFileLoader(path);
    if (!loader || !loader->supportsThumbnail()) return false;
    return loader->hasThumbnail(path);
}

} // namespace Morvik::IO
