#pragma once
// Internal to the task queues: owns the threads of every queue's workers, so
// that none is still running while the application object and the process's
// static objects are torn down.

class QThread;

namespace QBCore {

class WorkerThreadRegistry {
public:
    // Takes ownership of a started worker thread; threads that have finished
    // since the last call are deleted.
    static void adopt(QThread* thread);

    // Ends the event loop of every worker thread and waits for the threads
    // (each at most kShutDownWaitMs; a thread still running a task then is
    // left to the end of the process). Runs when the application object is
    // destroyed and at process exit; later adoptions start over.
    static void shutDown();

    static constexpr unsigned long kShutDownWaitMs = 5000;
};

} // namespace QBCore
