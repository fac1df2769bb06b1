#pragma once

#include "common/util/CommPort.h"
#include "common/util/ConcurrentQueue.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Corvane {
namespace UTIL {

// Owns a port while it runs: a reader thread hands every byte received to
// processByte, a writer thread drains the packets given to write.
//
// The reader calls processByte until the threads are stopped, so a concrete
// handler's destructor must call stop() before its own members go: by the
// time this destructor runs, that part of the object is gone. Reaching it
// while still running is a programming error.
class CORVANE_EXPORT PortHandler {
public:
    explicit PortHandler(const CommPortPtr& port);
    virtual ~PortHandler();
    PortHandler(const PortHandler&) = delete;
    PortHandler& operator=(const PortHandler&) = delete;

    // Opens the port and starts both threads; when the port does not open the
    // handler stays stopped. Starting a running handler is a programming error.
    void start();
    // Stops both threads and closes the port; nothing when not running.
    void stop();
    // Queues the packet for the writer; any thread, any time, also before start.
    void write(const PacketPtr& packet);

protected:
    // Runs on the reader thread for every byte read, and with 0xFF whenever
    // the port had none.
    virtual void processByte(uint8_t byte) = 0;

private:
    void reader();
    void writer();
    void writeOne(const PacketPtr& packet);

    CommPortPtr m_port;
    std::atomic<bool> m_stop;
    std::atomic<bool> m_running;
    boost::mutex m_mutex;
    std::shared_ptr<boost::thread> m_readerThread;
    std::shared_ptr<boost::thread> m_writerThread;
    ConcurrentQueue<PacketPtr> m_writeQ;
};

}  // namespace UTIL
}  // namespace Corvane
