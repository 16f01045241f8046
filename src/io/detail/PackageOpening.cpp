#include "io/detail/PackageOpening.h"

#include "platform/vdp/package/PackageService.h"

#include <QDir>
#include <QString>

namespace Morvik::IO::detail {

namespace pkg = norvel::platform::package;

std::wstring cleanPackagePath(const std::wstring& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdWString(path))).toStdWString();
}

PackagePtr openModelPackage(const std::wstring& path, std::uint32_t mode)
{
    pkg::IServiceBroker* broker = pkg::services::provider::zip::Broker();
    pkg::IOpenService* service = broker ? broker->getOpenService() : nullptr;
    if (!service) return {};
    norvel::platform::core::memory::SharedPtr<pkg::ILocator> locator(pkg::CreatePackageLocator(cleanPackagePath(path)));
    pkg::Semantics semantics;
    semantics.mode = mode;
    PackagePtr package;
    if (!service->openPackage(package, locator.get(), semantics)) return {};
    return package;
}

} // namespace Morvik::IO::detail
