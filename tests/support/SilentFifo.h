#pragma once

// A named pipe that nobody writes to, for tests that a file path naming one
// is refused instead of read: reading it would wait for a writer forever.
//
//   Corvane::TEST::SilentFifo fifo(folder + "/notes.pelx");
//   EXPECT_TRUE(fifo.returnsWhileSilent([&] { ... load fifo.path() ... }));

#include <gtest/gtest.h>

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace Corvane {
namespace TEST {

class SilentFifo {
public:
    explicit SilentFifo(const std::string& path) : m_path(path)
    {
        EXPECT_EQ(0, ::mkfifo(path.c_str(), 0600)) << path;
    }
    ~SilentFifo() { ::unlink(m_path.c_str()); }
    SilentFifo(const SilentFifo&) = delete;
    SilentFifo& operator=(const SilentFifo&) = delete;

    const std::string& path() const { return m_path; }

    // Runs call on a thread of its own: true when it returned within the
    // bound. A call still waiting then is let go by a writer that opens the
    // pipe and closes it at once, so the test fails instead of hanging.
    bool returnsWhileSilent(const std::function<void()>& call,
                            boost::chrono::milliseconds bound = boost::chrono::seconds(5)) const
    {
        boost::thread caller(call);
        if (caller.try_join_for(bound))
            return true;
        while (!caller.try_join_for(boost::chrono::milliseconds(10))) {
            const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
        return false;
    }

private:
    std::string m_path;
};

}  // namespace TEST
}  // namespace Corvane
