#pragma once
// Runs a job on a thread of its own while the caller does something else:
// the file work of a command next to the window work that only the caller's
// thread may do. When the system gives no thread, the job runs on the
// caller's thread once its result is asked for.

#include <future>
#include <system_error>
#include <utility>

namespace codec {

template <typename Job>
auto RunAside(Job job) -> std::future<decltype(job())> {
    try {
        return std::async(std::launch::async, job);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(job));
    }
}

}  // namespace codec
