#pragma once
// Helpers for tests that run under the QCoreApplication event loop.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace QBCoreTest {

// Serves the main thread's events until the condition holds or the limit
// passes; returns whether it holds. The limit only guards against a hang.
inline bool serveEventsUntil(const std::function<bool()>& condition, int limitMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

inline bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace QBCoreTest
