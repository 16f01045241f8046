#pragma once

#include <string>
#include <string_view>

namespace Morvik::GIS::detail {

// Writes the content to a new file beside the target and renames it over the
// target once it is complete and flushed, so the target holds either its old
// content or the new one, never a part. The new file keeps the mode of the
// file it replaces. False (and the target untouched) when any step fails.
bool replaceFileContent(const std::string& path, std::string_view content);

} // namespace Morvik::GIS::detail
