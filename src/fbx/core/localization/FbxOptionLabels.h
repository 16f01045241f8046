#pragma once

#include "fbx/core/base/FbxString.h"

namespace didido {

class FbxProperty;

// Labels of one option in the six user-interface languages (0 English,
// then German, French, Japanese, Korean, Chinese), kept as the option's user
// data.
class FbxOptionLabels {
public:
    static constexpr int kLanguageCount = 6;
    FbxString mLabels[kLanguageCount];

    static void AttachLabelRecord(FbxProperty& option);
    static void DetachLabelRecord(FbxProperty& option);
    static void DetachLabelRecords(FbxProperty& option);
    static FbxOptionLabels* GetLabelRecord(const FbxProperty& option);
    // Probes the language keys below the base key path; 0 when none exists.
    static int DetectLanguageIndex(const char* baseKeyPath);
    // Read-only probe of a settings key.
    static bool RegistryKeyExists(const char* keyPath);
    static const char* GetMergeModeDescription(int index);
};

} // namespace didido
