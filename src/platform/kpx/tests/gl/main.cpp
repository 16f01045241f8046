#include <QGuiApplication>

#include <gtest/gtest.h>

// The GL device needs a QGuiApplication on the thread that draws.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
