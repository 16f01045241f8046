#include "common/objects/CameraInfoList.h"
#include "common/objects/ShotParametersList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::Objects;

TEST(CameraInfo, DefaultsAndIndependentCopies)
{
    CameraInfo camera;
    EXPECT_TRUE(camera.cameraMatrix.IsIdentity());
    EXPECT_TRUE(camera.auxMatrix.IsIdentity());
    EXPECT_EQ(camera.position, Vector3<float>(0, 0, 0));
    EXPECT_EQ(camera.imageWidth, 0.0f);
    EXPECT_FALSE(camera.isPerspective || camera.matchesPhoto);
    EXPECT_EQ(camera.auxValues[3], 0u);
    EXPECT_TRUE(camera.name.empty());

    camera.name = VxmBasicString<wchar_t>(L"IMG_0001.JPG");
    camera.auxValues[2] = 42;
    camera.verticalFieldOfView = 0.7f;
    CameraInfoList list;
    list.push_back(camera);
    CameraInfo copy = list[0];
    copy.name = VxmBasicString<wchar_t>(L"other");
    EXPECT_EQ(std::wstring(list[0].name.c_str()), L"IMG_0001.JPG");
    EXPECT_EQ(list[0].auxValues[2], 42u);
    EXPECT_EQ(list[0].verticalFieldOfView, 0.7f);
}

TEST(ShotParameters, MatricesCompareWithinToleranceFloatsExactly)
{
    ShotParameters a;
    a.targetDistance = 10.0f;
    ShotParameters b = a;
    b.viewMatrix.m13 += 5e-6f;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b.targetDistance = std::nextafter(10.0f, 11.0f);
    EXPECT_TRUE(a != b);

    ShotParameters notANumber;
    notANumber.shotTime = std::nanf("");
    EXPECT_FALSE(notANumber == notANumber);

    ShotParametersList list;
    list.resize(2, a);
    ShotParameters assigned;
    assigned = list[1];
    EXPECT_TRUE(assigned == a);
}
