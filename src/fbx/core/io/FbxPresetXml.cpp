// Option preset files: the settings tree as XML, one element per option.
#include "fbx/core/io/FbxPresetXml.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/base/FbxString.h"
#include "fbx/core/io/FbxIOSettings.h"
#include "fbx/core/localization/FbxOptionLabels.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/core/property/FbxDataType.h"
#include "fbx/scene/core/FbxPropertyFlags.h"
#include "fbx/scene/core/FbxTypes.h"
#include "platform/win/ReplacementFile.h"

namespace didido {
namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
bool HasBlank(const char* name) { return !name || std::strchr(name, ' ') != nullptr; }

FbxString* NewString(const char* text) { return new (FbxMalloc(sizeof(FbxString))) FbxString(text); }

void DeleteString(FbxString* text)
{
    if (text) {
        text->~FbxString();
        FbxFree(text);
    }
}

const char* Flag(const FbxProperty& option, uint32_t flag) { return option.GetFlag(flag) ? "1" : "0"; }

std::string Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string Decimal(long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

void WriteValue(xmlNodePtr element, const FbxProperty& option, const char* typeName)
{
    const std::string dt = typeName;
    if (dt == "Bool") {
        SetAttributeText(element, "v", option.GetBool() ? "1" : "0");
    } else if (dt == "Integer") {
        SetAttributeText(element, "v", Decimal(option.GetInt()).c_str());
        if (option.HasMinLimit())
            SetAttributeText(element, "min", Decimal(int(option.GetMinLimit())).c_str());
        if (option.HasMaxLimit())
            SetAttributeText(element, "max", Decimal(int(option.GetMaxLimit())).c_str());
    } else if (dt == "Number") {
        SetAttributeText(element, "v", Format("%g", option.GetDouble()).c_str());
        if (option.HasMinLimit())
            SetAttributeText(element, "min", Format("%g", option.GetMinLimit()).c_str());
        if (option.HasMaxLimit())
            SetAttributeText(element, "max", Format("%g", option.GetMaxLimit()).c_str());
    } else if (dt == "Time") {
        char buffer[100];
        option.GetTime().GetTimeString(buffer, sizeof buffer, FbxTime::eField);
        SetAttributeText(element, "v", buffer);
    } else if (dt == "KString" || dt == "Warning") {
        SetAttributeText(element, "v", option.GetStringValue().Buffer());
    } else if (dt == "Enum" || dt == "Alias") {
        const int selected = option.GetInt();
        if (selected >= 0) {
            const char* item = option.GetEnumValue(selected);
            SetAttributeText(element, "enumSelected", item ? item : "");
            SetAttributeText(element, "v", Decimal(selected).c_str());
        }
        for (int i = 0; i < option.GetEnumCount(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "enumItem_%d", i);
            SetAttributeText(element, name, option.GetEnumValue(i));
        }
    }
}

void WriteOption(xmlDocPtr document, xmlNodePtr parent, const FbxProperty& option)
{
    if (!option.IsValid() || option.GetFlag(FbxPropertyFlags::eNotSavable))
        return;
    const FbxString name = option.GetName();
    xmlNodePtr element;
    if (parent) {
        element = static_cast<xmlNodePtr>(AddChildElement(parent, name.Buffer()));
    } else {
        element = xmlNewDocNode(document, nullptr, X(name.Buffer()), nullptr);
        if (element)
            xmlDocSetRootElement(document, element);
    }
    if (!element)
        return;
    const bool group = option.GetFlag(FbxPropertyFlags::eUIGroup);
    const bool boolGroup = option.GetFlag(FbxPropertyFlags::eUIBoolGroup);
    const FbxDataType type = option.GetPropertyDataType();
    const char* typeName = type.Valid() ? type.GetName() : "";
    SetAttributeText(element, "UIH", Flag(option, FbxPropertyFlags::eUIHidden));
    SetAttributeText(element, "UID", Flag(option, FbxPropertyFlags::eUIDisabled));
    SetAttributeText(element, "UIG", Flag(option, FbxPropertyFlags::eUIGroup));
    if (std::strcmp(typeName, "Bool") == 0)
        SetAttributeText(element, "UIBG", Flag(option, FbxPropertyFlags::eUIBoolGroup));
    if (group || boolGroup)
        SetAttributeText(element, "UIX", Flag(option, FbxPropertyFlags::eUIExpanded));
    if (group)
        SetAttributeText(element, "UIP", Flag(option, FbxPropertyFlags::eUIPanel));
    SetAttributeText(element, "lbENU", option.GetLabel(true).Buffer());
    if (!group) {
        SetAttributeText(element, "dt", typeName);
        WriteValue(element, option, typeName);
    }
    for (FbxProperty child = option.GetChild(); child.IsValid(); child = child.GetSibling())
        WriteOption(document, element, child);
}

void ApplyFlag(FbxProperty& option, xmlNodePtr element, const char* attribute, uint32_t flag)
{
    if (FbxString* value = GetAttributeText(element, attribute)) {
        option.ModifyFlag(flag, value->EqualsCString("1"));
        DeleteString(value);
    }
}

void ReadEnumeration(FbxProperty& option, xmlNodePtr element, const FbxString& value)
{
    for (int i = 0;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "enumItem_%d", i);
        FbxString* item = GetAttributeText(element, name);
        if (!item)
            break;
        if (!FbxIOSettings::HasEnumText(option, item->Buffer()))
            option.AddEnumValue(item->Buffer());
        DeleteString(item);
    }
    int index = 0;
    option.Set(&index, eFbxInt, true);
    index = std::atoi(value.Buffer());
    option.Set(&index, eFbxInt, true);
    if (FbxString* selected = GetAttributeText(element, "enumSelected")) {
        for (int i = 0; i < option.GetEnumCount(); ++i)
            if (const char* item = option.GetEnumValue(i); item && std::strcmp(item, selected->Buffer()) == 0) {
                option.Set(&i, eFbxInt, true);
                break;
            }
        DeleteString(selected);
    }
}

void ReadValue(FbxProperty& option, xmlNodePtr element, const FbxString& dt, const FbxString& value)
{
    if (dt.EqualsCString("Warning") || dt.EqualsCString("KString") ||
        !(dt.EqualsCString("Bool") || dt.EqualsCString("Number") || dt.EqualsCString("Enum") ||
          dt.EqualsCString("Alias") || dt.EqualsCString("Integer") || dt.EqualsCString("Time") ||
          dt.EqualsCString("Presets") || dt.EqualsCString("Statistics") || dt.EqualsCString("Units"))) {
        option.Set(&value, eFbxString, true);
        return;
    }
    FbxString* minimum = GetAttributeText(element, "min");
    FbxString* maximum = GetAttributeText(element, "max");
    if (dt.EqualsCString("Integer")) {
        const int number = std::atoi(value.Buffer());
        option.Set(&number, eFbxInt, true);
        if (minimum)
            option.SetMinLimit(std::atoi(minimum->Buffer()));
        if (maximum)
            option.SetMaxLimit(std::atoi(maximum->Buffer()));
    } else if (dt.EqualsCString("Number")) {
        const double number = std::strtod(value.Buffer(), nullptr);
        option.Set(&number, eFbxDouble, true);
        if (minimum)
            option.SetMinLimit(std::strtod(minimum->Buffer(), nullptr));
        if (maximum)
            option.SetMaxLimit(std::strtod(maximum->Buffer(), nullptr));
    } else if (dt.EqualsCString("Bool")) {
        const bool flag = value.EqualsCString("1");
        option.Set(&flag, eFbxBool, true);
    } else if (dt.EqualsCString("Time")) {
        FbxTime time;
        time.SetTimeString(value.Buffer());
        option.Set(&time, eFbxTime, true);
    } else if (dt.EqualsCString("Enum") || dt.EqualsCString("Alias")) {
        ReadEnumeration(option, element, value);
    }
    DeleteString(minimum);
    DeleteString(maximum);
}

void ReadElement(FbxIOSettings& settings, xmlNodePtr node, const FbxProperty& parent)
{
    if (node->type != XML_ELEMENT_NODE)
        return;
    FbxProperty option = parent.Find(reinterpret_cast<const char*>(node->name), true);
    if (!option.IsValid())
        return;
    FbxString* dt = GetAttributeText(node, "dt");
    FbxString* value = GetAttributeText(node, "v");
    if (FbxString* label = GetAttributeText(node, "lbENU")) {
        if (FbxOptionLabels* record = FbxOptionLabels::GetLabelRecord(option))
            record->mLabels[0] = *label;
        DeleteString(label);
    }
    ApplyFlag(option, node, "UIG", FbxPropertyFlags::eUIGroup);
    ApplyFlag(option, node, "UIBG", FbxPropertyFlags::eUIBoolGroup);
    ApplyFlag(option, node, "UID", FbxPropertyFlags::eUIDisabled);
    ApplyFlag(option, node, "UIH", FbxPropertyFlags::eUIHidden);
    ApplyFlag(option, node, "UIX", FbxPropertyFlags::eUIExpanded);
    ApplyFlag(option, node, "UIP", FbxPropertyFlags::eUIPanel);
    if (value)
        ReadValue(option, node, dt ? *dt : FbxString(), *value);
    DeleteString(dt);
    DeleteString(value);
    for (xmlNodePtr child = node->children; child; child = child->next)
        ReadElement(settings, child, option);
}

bool SaveDocument(xmlDocPtr document, const FbxString& path)
{
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &text, &size, "utf-8", 1);
    const bool saved =
        text && size >= 0 &&
        platform::win::replaceFileContent(path.Buffer(), std::string_view(reinterpret_cast<char*>(text), size_t(size)));
    xmlFree(text);
    return saved;
}

bool WriteBranch(const FbxProperty& start, const FbxString& path)
{
    xmlDocPtr document = xmlNewDoc(X("1.0"));
    if (!document)
        return false;
    WriteOption(document, nullptr, start);
    const bool saved = xmlDocGetRootElement(document) && SaveDocument(document, path);
    xmlFreeDoc(document);
    return saved;
}

} // namespace

FbxString* GetAttributeText(void* element, const char* name)
{
    if (!element || !name)
        return nullptr;
    xmlChar* value = xmlGetProp(static_cast<xmlNodePtr>(element), X(name));
    if (!value)
        return nullptr;
    FbxString* text = NewString(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

FbxString* GetElementText(void* element)
{
    const auto* node = static_cast<xmlNodePtr>(element);
    if (!node || !node->children || node->children->type != XML_TEXT_NODE)
        return nullptr;
    return NewString(reinterpret_cast<const char*>(node->children->content));
}

void* FindChildElement(void* element, const char* name)
{
    if (!element || HasBlank(name))
        return nullptr;
    for (xmlNodePtr child = static_cast<xmlNodePtr>(element)->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), name) == 0)
            return child;
    return nullptr;
}

void* AddChildElement(void* element, const char* name, const char* content)
{
    if (!element || HasBlank(name))
        return nullptr;
    return xmlNewTextChild(static_cast<xmlNodePtr>(element), nullptr, X(name), content ? X(content) : nullptr);
}

void* SetAttributeText(void* element, const char* name, const char* value)
{
    if (!element || HasBlank(name))
        return nullptr;
    return xmlSetProp(static_cast<xmlNodePtr>(element), X(name), value ? X(value) : nullptr);
}

bool FbxIOSettings::WriteXMLFile(const FbxString& path) { return WriteBranch(mRootProperty, path); }

bool FbxIOSettings::WriteXmlBranchFile(const FbxString& path, const char* optionPath)
{
    const FbxProperty start = FindOption(optionPath);
    return start.IsValid() && WriteBranch(start, path);
}

bool FbxIOSettings::ReadXMLFile(const FbxString& path)
{
    // Preset files come from users: no network access and no external
    // entities while parsing.
    xmlDocPtr document = xmlReadFile(path.Buffer(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(document);
    if (!root) {
        xmlFreeDoc(document);
        return false;
    }
    const FbxProperty start = FindOption(reinterpret_cast<const char*>(root->name));
    if (start.IsValid()) {
        if (FbxString* label = GetAttributeText(root, "lbENU")) {
            if (FbxOptionLabels* record = FbxOptionLabels::GetLabelRecord(start))
                record->mLabels[0] = *label;
            DeleteString(label);
        }
        for (xmlNodePtr child = root->children; child; child = child->next)
            ReadElement(*this, child, start);
    }
    xmlFreeDoc(document);
    return true;
}

FbxString FbxIOSettings::GetDocumentsFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? FbxString(home).AppendCString("/Documents") : FbxString();
}

bool FbxIOSettings::ReadXmlFromDocuments(const FbxString& subFolder, const FbxString& fileName)
{
    return ReadXMLFile(GetDocumentsFolder().Append(subFolder).AppendCString("//").Append(fileName));
}

bool FbxIOSettings::WriteXmlBranchToDocuments(const FbxString& subFolder, const FbxString& fileName,
                                              const char* optionPath)
{
    if (!FindOption(optionPath).IsValid())
        return false;
    return WriteXmlBranchFile(GetDocumentsFolder().Append(subFolder).AppendCString("//").Append(fileName), optionPath);
}

} // namespace didido
