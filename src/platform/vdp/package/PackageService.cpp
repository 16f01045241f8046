#include "platform/vdp/package/PackageService.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/FileDataReadStream.h"
#include "platform/vdp/core/MemoryDataIOStream.h"
#include "platform/vdp/package/ResourceBuffer.h"
#include "platform/win/ContainedPath.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/TextCodec.h"

namespace norvel::platform::package {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr const char* kIndexEntry = "package.index";
thread_local std::wstring t_lastError;

std::string utf8(const std::wstring& text) { return ::platform::win::wideToUtf8Lenient(text); }
std::wstring wide(const std::string& text) { return ::platform::win::utf8ToWideLenient(text); }

std::unique_ptr<zip64::IZipArchive> openArchiveForReading(const std::wstring& path)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataReadStream*>(new core::FileDataReadStream(path, 65536)), true));
    archive->open(zip64::IZipArchive::eOpen, true, {}, false);
    return archive;
}

// A read stream over one entry that owns the archive it reads from.
class ArchiveEntryStream final : public core::IDataReadStream {
public:
    ArchiveEntryStream(std::unique_ptr<zip64::IZipArchive> archive, core::IDataReadStream* reader)
        : m_archive(std::move(archive)), m_reader(reader)
    {
    }
    ~ArchiveEntryStream() override { m_archive->closeEntryReader(m_reader); }
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool hasMoreData() override { return m_reader->hasMoreData(); }
    std::uint64_t read(void* d, std::uint64_t n) override { return m_reader->read(d, n); }
    bool fill(void* d, std::uint64_t n) override { return m_reader->fill(d, n); }
    std::uint64_t rseek(std::int64_t o, int origin) override { return m_reader->rseek(o, origin); }

private:
    std::unique_ptr<zip64::IZipArchive> m_archive;
    core::IDataReadStream* m_reader;
};

struct PackageState {
    std::mutex lock;
    std::wstring sourcePath; // file the unchanged resources are read from; empty for a new package
    std::uint32_t mode = eModeNew;
};

class Resource final : public IResource, public ICompressor {
public:
    Resource(std::shared_ptr<PackageState> state, std::wstring name, std::string entry, std::wstring fileName,
             std::wstring mime, bool compressed)
        : m_state(std::move(state)), m_name(std::move(name)), m_entry(std::move(entry)), m_fileName(std::move(fileName)),
          m_mime(std::move(mime)), m_compressed(compressed)
    {
    }

    bool getReader(core::IDataReadStream*& reader, int) override
    {
        reader = nullptr;
        std::shared_ptr<ResourceBuffer> data;
        std::wstring source;
        bool fresh = false;
        {
            std::lock_guard guard(m_state->lock);
            data = m_data;
            source = m_state->sourcePath;
            fresh = m_fresh;
        }
        if (data) {
            reader = ResourceBuffer::openReader(data);
            return true;
        }
        if (source.empty() || fresh) {
            auto stream = std::make_unique<core::MemoryDataIOStream>(std::make_shared<Bytes>(), m_name.value());
            stream->open();
            reader = stream.release();
            return true;
        }
        try {
            auto archive = openArchiveForReading(source);
            core::IDataReadStream* entry = archive->openEntryForRead(m_entry);
            if (!entry) {
                t_lastError = L"Package entry missing: " + wide(m_entry);
                return false;
            }
            reader = new ArchiveEntryStream(std::move(archive), entry);
            return true;
        } catch (const core::Exception& error) {
            t_lastError = wide(error.what());
            return false;
        }
    }

    bool getWriter(core::IDataWriter*& writer) override
    {
        writer = new Writer(this);
        return true;
    }

    WideString getName() const override { return m_name; }
    WideString getFileName() const override { return m_fileName; }
    WideString getMimeType() const override { return m_mime; }
    std::uint64_t getSize() const override
    {
        std::lock_guard guard(m_state->lock);
        return m_data ? m_data->size() : m_storedSize;
    }
    ICompressor* getEncoder(const WideString& name) override { return name.value() == L"compressor" ? this : nullptr; }
    void setCompression(int level) override { m_compressed = level != 0; }

    const std::string& entry() const { return m_entry; }
    bool compressed() const { return m_compressed; }
    std::shared_ptr<ResourceBuffer> data() const { return m_data; }
    void dropData() { m_data.reset(); m_fresh = false; }
    void setStoredSize(std::uint64_t size) { m_storedSize = size; }
    void markFresh() { m_fresh = true; }
    bool isFresh() const { return m_fresh; }

private:
    // Collects the new bytes apart and hands them to the resource when
    // closed; a write that could not be kept makes the close fail and leaves
    // the resource as it was.
    class Writer final : public core::IDataWriter {
    public:
        explicit Writer(Resource* owner) : m_owner(owner), m_bytes(std::make_shared<ResourceBuffer>()) {}
        ~Writer() override { closeForWrite(); }
        bool openForWrite() override { return true; }
        bool closeForWrite() override
        {
            if (m_owner && !m_failed) {
                std::lock_guard guard(m_owner->m_state->lock);
                m_owner->m_data = m_bytes;
            }
            m_owner = nullptr;
            return !m_failed;
        }
        bool canWrite() override { return m_owner != nullptr && !m_failed; }
        std::uint64_t write(const void* source, std::uint64_t count) override
        {
            if (!m_owner || !source || m_failed)
                return 0;
            if (!m_bytes->append(source, count)) {
                m_failed = true;
                return 0;
            }
            return count;
        }

    private:
        Resource* m_owner;
        std::shared_ptr<ResourceBuffer> m_bytes;
        bool m_failed = false;
    };

    std::shared_ptr<PackageState> m_state;
    WideString m_name;
    std::string m_entry;
    WideString m_fileName;
    WideString m_mime;
    bool m_compressed;
    std::shared_ptr<ResourceBuffer> m_data; // written, not yet saved
    bool m_fresh = false;          // created in memory: no bytes in the source file
    std::uint64_t m_storedSize = 0;
};

class Group final : public IPackage {
public:
    Group(std::shared_ptr<PackageState> state, std::string path) : m_state(std::move(state)), m_path(std::move(path)) {}

    bool getPackage(const WideString& name, SharedPtr<IPackage>& group) override
    {
        std::lock_guard guard(m_state->lock);
        auto found = m_groups.find(name.value());
        if (found == m_groups.end())
            return false;
        group = found->second;
        return true;
    }

    SharedPtr<IPackage> createPackage(const WideString& name, const WideString&) override
    {
        std::lock_guard guard(m_state->lock);
        return childGroup(name.value());
    }

    bool removePackage(const WideString& name) override
    {
        std::lock_guard guard(m_state->lock);
        return m_groups.erase(name.value()) != 0;
    }

    bool getResources(SharedPtr<core::IEnumeration<SharedPtr<IResource>>>& resources) override
    {
        std::lock_guard guard(m_state->lock);
        auto* list = new std::vector<SharedPtr<IResource>>();
        for (auto& [name, resource] : m_resources)
            list->push_back(resource);
        resources = SharedPtr<core::IEnumeration<SharedPtr<IResource>>>(
            new core::TContainerEnumeration<std::vector<SharedPtr<IResource>>>(list));
        return true;
    }

    bool getResource(const WideString& name, SharedPtr<IResource>& resource) override
    {
        std::lock_guard guard(m_state->lock);
        auto found = m_resources.find(name.value());
        if (found == m_resources.end())
            return false;
        resource = found->second;
        return true;
    }

    SharedPtr<IResource> createResource(const WideString& name, const WideString& fileName, const WideString& mime,
                                        const WideString&, int, int) override
    {
        std::lock_guard guard(m_state->lock);
        auto resource = addResource(name.value(), fileName.value(), mime.value(), true);
        resource->markFresh();
        return resource;
    }

    bool removeResource(const WideString& name) override
    {
        std::lock_guard guard(m_state->lock);
        return m_resources.erase(name.value()) != 0;
    }

    // Under the package lock.
    SharedPtr<Group> childGroup(const std::wstring& name)
    {
        auto& slot = m_groups[name];
        if (!slot) {
            const std::string child = m_path.empty() ? utf8(name) : m_path + "/" + utf8(name);
            slot = SharedPtr<Group>(new Group(m_state, child));
        }
        return slot;
    }

    SharedPtr<Resource> addResource(const std::wstring& name, const std::wstring& fileName, const std::wstring& mime,
                                    bool compressed)
    {
        const std::string entry = m_path.empty() ? utf8(name) : m_path + "/" + utf8(name);
        SharedPtr<Resource> resource(new Resource(m_state, name, entry, fileName, mime, compressed));
        m_resources[name] = resource;
        return resource;
    }

    template <class Visit>
    void walk(const Visit& visit, const std::string& parent = {}) const
    {
        for (auto& [name, group] : m_groups) {
            visit.group(parent, utf8(name), *group);
            group->walk(visit, group->m_path);
        }
        for (auto& [name, resource] : m_resources)
            visit.resource(m_path, *resource);
    }

    const std::string& path() const { return m_path; }
    std::shared_ptr<PackageState> state() const { return m_state; }

private:
    std::shared_ptr<PackageState> m_state;
    std::string m_path;
    std::map<std::wstring, SharedPtr<Group>> m_groups;
    std::map<std::wstring, SharedPtr<Resource>> m_resources;
};

class Locator final : public ILocator {
public:
    explicit Locator(std::wstring path) : m_path(std::move(path)) {}
    const std::wstring& path() const override { return m_path; }

private:
    std::wstring m_path;
};

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find('\t', start)) != std::string::npos; start = at + 1)
        fields.push_back(line.substr(start, at - start));
    fields.push_back(line.substr(start));
    return fields;
}

Bytes readEntry(zip64::IZipArchive& archive, const std::string& name)
{
    core::IDataReadStream* reader = archive.openEntryForRead(name);
    if (!reader)
        return {};
    Bytes bytes;
    std::uint8_t piece[16384];
    try {
        for (std::uint64_t got; (got = reader->read(piece, sizeof piece)) > 0;)
            bytes.insert(bytes.end(), piece, piece + got);
    } catch (...) {
        archive.closeEntryReader(reader);
        throw;
    }
    archive.closeEntryReader(reader);
    return bytes;
}

// Builds the tree of an opened archive. Raises on unsafe names.
void buildTree(zip64::IZipArchive& archive, Group& root)
{
    std::map<std::string, Group*> byPath{{"", &root}};
    std::vector<std::string> names;
    std::unique_ptr<core::IEnumeration<const char*>> entries(archive.enumerateEntries());
    for (; entries->isValid(); entries->next())
        names.emplace_back(entries->current());
    for (const std::string& name : names)
        if (!IsSafeEntryName(name))
            VDP_RAISE(IOException, L"Unsafe entry name in package: \"" + wide(name) + L"\"",
                      "norvel::platform::package::openPackage", "src/platform/vdp/package/PackageService");
    auto groupAt = [&](const std::string& path) -> Group* {
        if (auto found = byPath.find(path); found != byPath.end())
            return found->second;
        Group* group = root.childGroup(wide(path)).get();
        byPath[path] = group;
        return group;
    };
    auto sizeOf = [&](const std::string& entry) -> std::uint64_t {
        zip64::IZipEntry* zipEntry = archive.getEntry(entry.c_str());
        return zipEntry ? zipEntry->getUncompressedSize() : 0;
    };
    if (archive.hasEntry(kIndexEntry)) {
        const Bytes index = readEntry(archive, kIndexEntry);
        std::istringstream lines(std::string(index.begin(), index.end()));
        for (std::string line; std::getline(lines, line);) {
            const auto fields = splitTabs(line);
            if (fields.size() == 3 && fields[0] == "group") {
                Group* parent = groupAt(fields[1]);
                Group* child = parent->childGroup(wide(fields[2])).get();
                byPath[child->path()] = child;
            } else if (fields.size() == 6 && fields[0] == "resource") {
                if (!archive.hasEntry((fields[1].empty() ? fields[2] : fields[1] + "/" + fields[2]).c_str()))
                    VDP_RAISE(IOException, L"Package index names a missing entry: \"" + wide(fields[2]) + L"\"",
                              "norvel::platform::package::openPackage", "src/platform/vdp/package/PackageService");
                Group* group = groupAt(fields[1]);
                auto resource = group->addResource(wide(fields[2]), wide(fields[3]), wide(fields[4]), fields[5] == "1");
                resource->setStoredSize(sizeOf(resource->entry()));
            }
        }
        return;
    }
    for (const std::string& name : names) {
        const std::size_t slash = name.rfind('/');
        if (slash == name.size() - 1)
            continue; // a folder entry
        const std::string path = slash == std::string::npos ? "" : name.substr(0, slash);
        const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        auto resource = groupAt(path)->addResource(wide(leaf), wide(leaf), L"", true);
        resource->setStoredSize(sizeOf(name));
    }
}

class OpenService final : public IOpenService {
public:
    bool openPackage(SharedPtr<IPackage>& package, ILocator* locator, const Semantics& semantics) override
    {
        t_lastError.clear();
        if (!locator)
            return false;
        auto state = std::make_shared<PackageState>();
        state->sourcePath = locator->path();
        state->mode = semantics.mode;
        SharedPtr<Group> root(new Group(state, ""));
        try {
            auto archive = openArchiveForReading(locator->path());
            buildTree(*archive, *root);
        } catch (const core::Exception& error) {
            t_lastError = wide(error.what());
            return false;
        } catch (const std::bad_alloc&) {
            t_lastError = L"Out of memory while opening " + locator->path();
            return false;
        }
        package = root;
        return true;
    }
};

struct IndexWriter {
    std::string& text;
    void group(const std::string& parent, const std::string& name, const Group&) const
    {
        text += "group\t" + parent + "\t" + name + "\n";
    }
    void resource(const std::string& groupPath, const Resource& resource) const
    {
        text += "resource\t" + groupPath + "\t" + utf8(resource.getName().value()) + "\t" +
                utf8(resource.getFileName().value()) + "\t" + utf8(resource.getMimeType().value()) + "\t" +
                (resource.compressed() ? "1" : "0") + "\n";
    }
};

void copyInto(zip64::IZipArchive& target, const std::string& entry, int method, core::IDataReadStream& source)
{
    target.createEntry(entry, method, 0);
    core::IDataWriteStream* writer = target.openEntryForWrite(entry, nullptr, 0, method, 0, zip64::IZipEntry::eAppend, 0, 0);
    if (!writer)
        VDP_RAISE(IOException, L"Package entry could not be opened for writing: \"" + wide(entry) + L"\"",
                  "norvel::platform::package::savePackage", "src/platform/vdp/package/PackageService");
    std::vector<std::uint8_t> piece(1 << 20);
    try {
        for (std::uint64_t got; (got = source.read(piece.data(), piece.size())) > 0;)
            if (writer->write(piece.data(), got) != got)
                VDP_RAISE(IOException, L"Package entry was not written whole: \"" + wide(entry) + L"\"",
                          "norvel::platform::package::savePackage", "src/platform/vdp/package/PackageService");
    } catch (...) {
        target.closeEntryWriter(writer);
        throw;
    }
    if (!target.closeEntryWriter(writer))
        VDP_RAISE(IOException, L"Package entry could not be completed: \"" + wide(entry) + L"\"",
                  "norvel::platform::package::savePackage", "src/platform/vdp/package/PackageService");
}

bool saveTo(Group& root, const std::wstring& target)
{
    t_lastError.clear();
    const std::filesystem::path targetPath(::platform::win::toOsText(target));
    // The new archive is written beside the target and renamed over it only
    // when complete: a failed save leaves the old file as it was.
    ::platform::win::ReplacementFile replacement;
    if (!replacement.create(targetPath.string())) {
        t_lastError = L"No new package file can be written beside " + target;
        return false;
    }
    const std::filesystem::path temporary(replacement.writePath());
    std::shared_ptr<PackageState> state = root.state();
    std::lock_guard guard(state->lock);
    std::vector<Resource*> resources;
    std::string index;
    struct Collect {
        std::vector<Resource*>& list;
        IndexWriter index;
        void group(const std::string& p, const std::string& n, const Group& g) const { index.group(p, n, g); }
        void resource(const std::string& p, const Resource& r) const
        {
            index.resource(p, r);
            list.push_back(const_cast<Resource*>(&r));
        }
    } collect{resources, IndexWriter{index}};
    root.walk(collect);
    try {
        {
            std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
                static_cast<core::IDataIOStream*>(
                    new core::FileDataIOStream(::platform::win::fromOsText(temporary.string()),
                                               core::FileDataIOStream::Mode::Create)),
                true));
            archive->open(zip64::IZipArchive::eCreate, false, {}, false);
            std::unique_ptr<zip64::IZipArchive> source;
            for (Resource* resource : resources) {
                const int method = resource->compressed() ? 8 : 0;
                if (auto data = resource->data()) {
                    std::unique_ptr<core::IDataReadStream> bytes(ResourceBuffer::openReader(data));
                    copyInto(*archive, resource->entry(), method, *bytes);
                    continue;
                }
                if (state->sourcePath.empty() || resource->isFresh()) {
                    core::MemoryDataIOStream empty;
                    empty.open();
                    copyInto(*archive, resource->entry(), method, empty);
                    continue;
                }
                if (!source)
                    source = openArchiveForReading(state->sourcePath);
                core::IDataReadStream* reader = source->openEntryForRead(resource->entry());
                if (!reader)
                    VDP_RAISE(IOException, L"Package entry missing in the source file: \"" + wide(resource->entry()) + L"\"",
                              "norvel::platform::package::savePackage", "src/platform/vdp/package/PackageService");
                try {
                    copyInto(*archive, resource->entry(), method, *reader);
                } catch (...) {
                    source->closeEntryReader(reader);
                    throw;
                }
                source->closeEntryReader(reader);
            }
            core::MemoryDataIOStream indexStream(std::make_shared<Bytes>(index.begin(), index.end()));
            indexStream.open();
            copyInto(*archive, kIndexEntry, 8, indexStream);
            archive->commit(false);
        }
        if (!replacement.commit())
            VDP_RAISE(IOException, L"The saved package could not replace " + target,
                      "norvel::platform::package::savePackage", "src/platform/vdp/package/PackageService");
    } catch (const core::Exception& error) {
        t_lastError = wide(error.what());
        return false;
    } catch (const std::exception& error) {
        t_lastError = wide(error.what());
        return false;
    }
    state->sourcePath = target;
    for (Resource* resource : resources) {
        if (auto data = resource->data())
            resource->setStoredSize(data->size());
        resource->dropData();
    }
    return true;
}

class SaveService final : public ISaveService {
public:
    bool savePackage(const SharedPtr<IPackage>& package) override
    {
        auto* root = dynamic_cast<Group*>(package.get());
        if (!root || root->state()->sourcePath.empty()) {
            t_lastError = L"The package has no file yet; save it under a name first";
            return false;
        }
        if (root->state()->mode == eModeRead) {
            t_lastError = L"The package was opened for reading only";
            return false;
        }
        return saveTo(*root, root->state()->sourcePath);
    }
    bool savePackageAs(const SharedPtr<IPackage>& package, ILocator* locator) override
    {
        auto* root = dynamic_cast<Group*>(package.get());
        return root && locator && saveTo(*root, locator->path());
    }
};

class ZipBroker final : public IServiceBroker {
public:
    bool createNewPackage(SharedPtr<IPackage>& package, const Semantics& semantics) override
    {
        auto state = std::make_shared<PackageState>();
        state->mode = semantics.mode;
        package = SharedPtr<IPackage>(SharedPtr<Group>(new Group(state, "")));
        return true;
    }
    IOpenService* getOpenService() override { return &m_open; }
    ISaveService* getSaveService() override { return &m_save; }

private:
    OpenService m_open;
    SaveService m_save;
};

} // namespace

ILocator* CreatePackageLocator(const WideString& path)
{
    return new Locator(::platform::win::fromOsText(
        std::filesystem::path(::platform::win::toOsText(path.value())).lexically_normal().string()));
}

bool SetupPiecing(const SharedPtr<IPackage>& package, const tZIPSettings&) { return static_cast<bool>(package); }

std::wstring LastPackageError() { return t_lastError; }

bool IsSafeEntryName(const std::string& name)
{
    // Entry names use '/' only: a '\' would become a separator when the entry
    // is extracted on another system.
    return name.find('\\') == std::string::npos &&
           ::platform::win::isContainedRelativePath(::platform::win::fromOsText(name));
}

std::wstring ResolveInsideFolder(const std::wstring& folder, const std::wstring& entryName)
{
    const std::string name = ::platform::win::toOsText(entryName);
    if (!IsSafeEntryName(name))
        return {};
    const auto base = std::filesystem::path(::platform::win::toOsText(folder)).lexically_normal();
    const auto joined = (base / name).lexically_normal();
    const auto relative = joined.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..")
        return {};
    return ::platform::win::fromOsText(joined.string());
}

namespace services::provider::zip {
IServiceBroker* Broker()
{
    static ZipBroker broker;
    return &broker;
}
} // namespace services::provider::zip

} // namespace norvel::platform::package
