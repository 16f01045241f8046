#include "io/detail/MtlReader.h"

#include "io/detail/FileText.h"
#include "io/detail/InFilePath.h"
#include "io/detail/MappedFile.h"
#include "io/detail/ObjLines.h"
#include "io/detail/TextNumbers.h"

namespace Morvik::IO::detail {

namespace {

// MTL text has no line continuation: a backslash is part of its line (in a
// texture name it separates folders). A line ends at a line feed or a NUL.
template <class Fn>
void forEachMtlLine(const char* p, const char* end, Fn&& fn)
{
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '\n' && *stop != '\0') ++stop;
        fn(std::string_view(p, static_cast<std::size_t>(stop - p)));
        p = stop < end ? stop + 1 : end;
    }
}

bool readColor(std::string_view rest, Objects::Color3& color)
{
    const char* p = rest.data();
    const char* end = p + rest.size();
    float rgb[3];
    for (float& c : rgb)
        if (!readFloat(p, end, c)) return false;
    color = Objects::Color3(rgb[0], rgb[1], rgb[2]);
    return true;
}

void readNumber(std::string_view rest, float& value)
{
    const char* p = rest.data();
    float v;
    if (readFloat(p, p + rest.size(), v)) value = v;
}

} // namespace

std::wstring resolveNamedFile(const std::wstring& directory, const std::wstring& name, std::wstring& notes)
{
    std::wstring resolved;
    if (resolveInFilePath(directory, name, resolved)) return resolved;
    std::wstring lastElement = name;
    const std::size_t separator = lastElement.find_last_of(L"/\\");
    if (separator != std::wstring::npos) lastElement.erase(0, separator + 1);
    if (lastElement == L".." || lastElement == L"." || !resolveInFilePath(directory, lastElement, resolved)) {
        notes += L"\"" + name + L"\" names no file beside the model and is ignored; ";
        return {};
    }
    notes += L"\"" + name + L"\" points outside the model's folder; \"" + lastElement + L"\" beside it is used; ";
    return resolved;
}

bool readMtlLibrary(const std::wstring& path, const std::wstring& textureDirectory,
                    std::vector<Objects::RawMaterial>& materials, std::wstring& notes)
{
    MappedFile file;
    if (!file.open(path)) return false;
    Objects::RawMaterial working;
    auto finish = [&]() {
        if (working.materialName()[0] != L'\0') materials.push_back(working);
    };
    forEachMtlLine(file.data(), file.data() + file.size(), [&](std::string_view line) {
        std::string_view rest;
        const std::string_view word = firstWord(line, rest);
        if (word == "newmtl") {
            finish();
            working = Objects::RawMaterial();
            std::string_view after;
            working.materialName(wideFromFileText(firstWord(rest, after)).c_str());
        } else if (word == "Kd") {
            readColor(rest, working.diffuse);
        } else if (word == "Ka") {
            readColor(rest, working.ambient);
        } else if (word == "Ks") {
            readColor(rest, working.specular);
        } else if (word == "map_Kd") {
            const std::string_view name = trimmed(rest);
            if (!name.empty())
                working.textureTag(resolveNamedFile(textureDirectory, wideFromFileText(name), notes).c_str());
        } else if (word == "Tr" || word == "d") {
            readNumber(rest, working.opacity);
        } else if (word == "Ns") {
            readNumber(rest, working.shininess);
        }
    });
    finish();
    return true;
}

} // namespace Morvik::IO::detail
