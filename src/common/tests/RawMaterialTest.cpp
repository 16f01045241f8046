#include "common/objects/RawMaterialList.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Morvik::Objects;

namespace {

using platform::win::test::ScratchFolder;

// A 2 x 1 binary PPM: left pixel (10, 20, 30), right pixel (200, 100, 50).
std::filesystem::path writeTwoPixelImage(const ScratchFolder& scratch)
{
    const auto path = scratch.path() / "two-pixels.ppm";
    std::ofstream out(path, std::ios::binary);
    out << "P6\n2 1\n255\n";
    const unsigned char pixels[] = {10, 20, 30, 200, 100, 50};
    out.write(reinterpret_cast<const char*>(pixels), sizeof(pixels));
    return path;
}

void expectColor(const Vector4<unsigned short>& c, unsigned short r, unsigned short g, unsigned short b,
                 unsigned short a)
{
    EXPECT_EQ(c.x, r);
    EXPECT_EQ(c.y, g);
    EXPECT_EQ(c.z, b);
    EXPECT_EQ(c.w, a);
}

} // namespace

TEST(RawMaterial, DefaultsAndTexturedPreset)
{
    const RawMaterial material;
    EXPECT_EQ(material.ambient, Color3(0, 0, 0));
    EXPECT_EQ(material.diffuse, Color3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(material.opacity, 1.0f);
    EXPECT_EQ(material.shininess, 32.0f);
    EXPECT_EQ(material.getTexture(), nullptr);
    expectColor(material.getColor(0, 0), 204, 204, 204, 255);
    EXPECT_EQ(std::wstring(material.materialName()), L"");

    const RawMaterial textured = RawMaterial::CreateTexturedMaterial();
    EXPECT_EQ(textured.ambient, Color3(1, 1, 1));
    EXPECT_EQ(textured.diffuse, Color3(1, 1, 1));
    EXPECT_EQ(textured.specular, Color3(0, 0, 0));
    EXPECT_EQ(textured.shininess, 0.0f);
}

TEST(RawMaterial, SettersCopyTextAndEmptyOnNullOrEmpty)
{
    RawMaterial material;
    std::wstring name = L"Leaf";
    material.materialName(name.c_str());
    name[0] = L'X';
    EXPECT_EQ(std::wstring(material.materialName()), L"Leaf");
    for (const wchar_t* empty : {static_cast<const wchar_t*>(nullptr), L""}) {
        material.materialName(empty);
        ASSERT_NE(material.materialName(), nullptr);
        EXPECT_EQ(material.materialName()[0], L'\0');
    }
    material.displacementFactor(2.5f);
    material.displacementOffset(-1.0f);
    EXPECT_EQ(material.displacementFactor(), 2.5f);
    EXPECT_EQ(material.displacementOffset(), -1.0f);
}

TEST(RawMaterial, LoadsTextureOnlyWithATagAndReadsTexelsAsRgba)
{
    const ScratchFolder scratch;
    const auto path = writeTwoPixelImage(scratch);
    RawMaterial untagged;
    untagged.loadTexture(path.wstring());
    EXPECT_EQ(untagged.getTexture(), nullptr);

    RawMaterial material;
    material.textureTag(L"tex0");
    material.loadTexture(path.wstring());
    ASSERT_NE(material.getTexture(), nullptr);
    EXPECT_EQ(material.getTexture()->GetWidth(), 2u);
    expectColor(material.getColor(0, 0), 10, 20, 30, 255);
    expectColor(material.getColor(1, 0), 200, 100, 50, 255);

    // A failed load keeps the texture already held.
    const auto held = material.getTexture();
    material.loadTexture(L"/nonexistent/missing.png");
    EXPECT_EQ(material.getTexture(), held);

    material.unloadTexture();
    EXPECT_EQ(material.getTexture(), nullptr);
    EXPECT_NE(held, nullptr) << "the image lives on with its other holders";
}

TEST(RawMaterial, CopyAndAssignmentCarryMapsAndShareTheTexture)
{
    const ScratchFolder scratch;
    const auto path = writeTwoPixelImage(scratch);
    RawMaterial source;
    source.materialName(L"stone");
    source.textureTag(L"tex0");
    source.normalMapPath(L"normal.png");
    source.displacementMapPath(L"disp.png");
    source.aoMapPath(L"ao.png");
    source.luminanceNormalizeMapPath(L"lum.png");
    source.displacementFactor(0.5f);
    source.displacementOffset(0.25f);
    source.diffuse = Color3(0.1f, 0.2f, 0.3f);
    source.loadTexture(path.wstring());
    ASSERT_NE(source.getTexture(), nullptr);

    const RawMaterial copied(source);
    RawMaterial assigned;
    assigned = source;
    for (const RawMaterial* target : {&copied, static_cast<const RawMaterial*>(&assigned)}) {
        EXPECT_EQ(std::wstring(target->materialName()), L"stone");
        EXPECT_EQ(std::wstring(target->textureTag()), L"tex0");
        EXPECT_EQ(std::wstring(target->normalMapPath()), L"normal.png");
        EXPECT_EQ(std::wstring(target->displacementMapPath()), L"disp.png");
        EXPECT_EQ(std::wstring(target->aoMapPath()), L"ao.png");
        EXPECT_EQ(std::wstring(target->luminanceNormalizeMapPath()), L"lum.png");
        EXPECT_EQ(target->displacementFactor(), 0.5f);
        EXPECT_EQ(target->displacementOffset(), 0.25f);
        EXPECT_EQ(target->diffuse, Color3(0.1f, 0.2f, 0.3f));
        EXPECT_EQ(target->getTexture(), source.getTexture()) << "copies share the image";
    }
}

TEST(RawMaterialList, HoldsIndependentCopies)
{
    RawMaterialList list;
    RawMaterial material;
    material.materialName(L"a");
    list.push_back(material);
    list.push_back(list[0]);
    list[1].materialName(L"b");
    RawMaterialList copy(list);
    copy[0].materialName(L"c");
    EXPECT_EQ(std::wstring(list[0].materialName()), L"a");
    EXPECT_EQ(std::wstring(list[1].materialName()), L"b");
    EXPECT_EQ(std::wstring(copy[0].materialName()), L"c");
}
