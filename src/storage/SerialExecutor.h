#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zelvo {

// One worker thread that runs posted jobs one after another, in the order they were posted. Destruction runs the
// jobs already posted, then joins the thread.
class SerialExecutor {
public:
    explicit SerialExecutor(QString threadName);
    ~SerialExecutor();

    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    void post(std::function<void()> job);

    bool isWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    QString m_name;
    std::thread m_thread;
};

} // namespace zelvo
