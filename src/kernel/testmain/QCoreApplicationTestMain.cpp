// Test entry for the kernel libraries: runs every test inside a running
// QCoreApplication event loop, as the application does, so that queued
// deliveries to the main thread and the aboutToQuit shut-down take place.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    QTimer::singleShot(0, &app, [&] {
        result = RUN_ALL_TESTS();
        app.exit(result);
    });
    app.exec();
    return result;
}
