#pragma once

namespace didido {

class FbxIOSettings;

// The standard option tree every settings object is born with, in build
// order.
void AddImportGroups(FbxIOSettings& settings);
void AddImportOptions(FbxIOSettings& settings);
void AddImportFileFormatGroup(FbxIOSettings& settings);
void AddExportGroups(FbxIOSettings& settings);
void AddExportOptions(FbxIOSettings& settings);
void AddExportFileFormatGroup(FbxIOSettings& settings);

} // namespace didido
