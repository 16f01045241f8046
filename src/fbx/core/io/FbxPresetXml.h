#pragma once

namespace didido {

class FbxString;

// Element helpers of the preset files over the XML library's nodes (kept as
// opaque pointers so that this header needs no XML headers). Names holding
// a blank are refused.
FbxString* GetAttributeText(void* element, const char* name);
FbxString* GetElementText(void* element);
void* FindChildElement(void* element, const char* name);
void* AddChildElement(void* element, const char* name, const char* content = nullptr);
void* SetAttributeText(void* element, const char* name, const char* value = nullptr);

} // namespace didido
