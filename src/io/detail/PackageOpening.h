#pragma once
// The one way this library opens a model package file through the package
// service.

#include "io/VdpResources.h"

#include <cstdint>
#include <string>

namespace Morvik::IO::detail {

// The package at `path` (cleaned first) in the package service's `mode`, or
// null when the service refuses it. A damaged file may raise the service's
// exception: callers decide whether that is an error text or a failure.
PackagePtr openModelPackage(const std::wstring& path, std::uint32_t mode);

// `path` cleaned as package files are named to the package service.
std::wstring cleanPackagePath(const std::wstring& path);

} // namespace Morvik::IO::detail
