#pragma once

// The package service: a model package kept as nested groups of named
// resources in one zip64 archive (the project's own engine).
//
// Layout in the archive: a resource of group "a/b" named "r" is the entry
// "a/b/r"; a root resource is the entry "r". The entry "package.index" lists
// every group and every resource with the file name and MIME type it was
// created with (tab-separated lines: "group\t<path>" and
// "resource\t<entry>\t<file name>\t<mime>\t<compressed 0|1>"). A file without
// an index opens with groups taken from the entry paths.
//
// Opening reads the directory only; resource bytes are read from the file on
// demand. Resources written through getWriter are held until the package is
// saved. Saving writes a complete new archive beside the target and renames
// it over the target only when every resource was written: a failed save
// leaves the old file untouched and returns false.
//
// Entry names from a file are names inside the package: an entry whose name
// is absolute, holds "..", "\" or a NUL, or is empty makes the open fail, so
// that no name from a file can reach outside the package's own tree.
//
// Thread safety: one mutex per package guards its tree; resources of
// different groups may be created and written from several threads.

#include <cstdint>
#include <string>

#include "platform/vdp/core/IDataReadStream.h"
#include "platform/vdp/core/IDataWriter.h"
#include "platform/vdp/core/IEnumeration.h"
#include "platform/vdp/core/WideString.h"
#include "platform/vdp/core/memory/SharedPtr.h"

namespace norvel::platform::package {

using core::WideString;
using core::memory::SharedPtr;

class ILocator {
public:
    virtual ~ILocator() = default;
    virtual const std::wstring& path() const = 0;
};

// A new locator of a cleaned path; the caller holds it through a SharedPtr.
ILocator* CreatePackageLocator(const WideString& path);

struct CacheSettings {
    std::uint32_t size = 0;
};

// Open modes.
enum : std::uint32_t { eModeRead = 0, eModeNew = 1, eModeUpdate = 9, eModeUpdateItems = 0x101 };

struct Semantics {
    std::uint32_t mode = eModeRead;
    CacheSettings cache;
    std::uint32_t reserved = 0;
};

struct tZIPSettings {
    std::uint32_t pieces = 1;
    std::uint32_t pieceSize = 0xFFFFFFFF;
};

class IResource;
class IPackage;

// Compression choice of a resource (0 stored, otherwise deflated).
class ICompressor {
public:
    virtual ~ICompressor() = default;
    virtual void setCompression(int level) = 0;
};

class IEncoder {
public:
    virtual ~IEncoder() = default;
};

// A named resource of a group.
class IResource {
public:
    virtual ~IResource() = default;
    // A new read stream over the resource's bytes, opened; the caller deletes
    // it. False when the resource's entry cannot be found or its header is
    // damaged (LastPackageError says where). The stream's read raises
    // core::IOException when the stored data turns out damaged (bad deflate
    // data, a CRC-32 that does not match, bytes missing): damage is never
    // handed on as short data.
    virtual bool getReader(core::IDataReadStream*& reader, int reserved) = 0;
    // A new writer that replaces the resource's bytes; the caller deletes it.
    // The bytes reach the package when the writer is closed (or deleted).
    virtual bool getWriter(core::IDataWriter*& writer) = 0;
    virtual WideString getName() const = 0;      // the name it was created under
    virtual WideString getFileName() const = 0;  // property "name": the file name given at creation
    virtual WideString getMimeType() const = 0;
    // The size the archive states (or the bytes written). Deflated entries
    // are held to the largest size deflate can produce from their bytes, yet
    // the true size is only known by reading: cap allocations made from it.
    virtual std::uint64_t getSize() const = 0;
    // The compressor of the resource ("compressor"); null for other names.
    virtual ICompressor* getEncoder(const WideString& name) = 0;
};

// A group of resources and groups; a package is its root group.
class IPackage {
public:
    virtual ~IPackage() = default;
    virtual bool getPackage(const WideString& name, SharedPtr<IPackage>& group) = 0;
    virtual SharedPtr<IPackage> createPackage(const WideString& name, const WideString& unused) = 0;
    virtual bool removePackage(const WideString& name) = 0;
    virtual bool getResources(SharedPtr<core::IEnumeration<SharedPtr<IResource>>>& resources) = 0;
    virtual bool getResource(const WideString& name, SharedPtr<IResource>& resource) = 0;
    // Creates a resource, replacing one of the same name in this group.
    virtual SharedPtr<IResource> createResource(const WideString& name, const WideString& fileName,
                                                const WideString& mimeType, const WideString& unused, int, int) = 0;
    virtual bool removeResource(const WideString& name) = 0;
};

class IOpenService {
public:
    virtual ~IOpenService() = default;
    // False (and a message for LastPackageError) when the file cannot be
    // opened as a package.
    virtual bool openPackage(SharedPtr<IPackage>& package, ILocator* locator, const Semantics& semantics) = 0;
};

class ISaveService {
public:
    virtual ~ISaveService() = default;
    virtual bool savePackage(const SharedPtr<IPackage>& package) = 0;
    virtual bool savePackageAs(const SharedPtr<IPackage>& package, ILocator* locator) = 0;
};

class IServiceBroker {
public:
    virtual ~IServiceBroker() = default;
    virtual bool createNewPackage(SharedPtr<IPackage>& package, const Semantics& semantics) = 0;
    virtual IOpenService* getOpenService() = 0;
    virtual ISaveService* getSaveService() = 0;
};

bool SetupPiecing(const SharedPtr<IPackage>& package, const tZIPSettings& settings);

// Why the latest open or save on this thread failed (file and place).
std::wstring LastPackageError();

// Resolves an entry name inside folder, refusing absolute names and "..";
// empty result when the name would leave the folder.
std::wstring ResolveInsideFolder(const std::wstring& folder, const std::wstring& entryName);
bool IsSafeEntryName(const std::string& entryName);

namespace services::provider::zip {
IServiceBroker* Broker();
}

} // namespace norvel::platform::package

// The resource as the data side of the platform names it.
namespace norvel::platform::data::type::asset::v1 {
using IResource = ::norvel::platform::package::IResource;
}
