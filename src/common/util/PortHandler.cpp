#include "common/util/PortHandler.h"

#include "common/util/Log.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread_time.hpp>

namespace Corvane {
namespace UTIL {

PortHandler::PortHandler(const CommPortPtr& port) : m_port(port), m_stop(false), m_running(false)
{
    CORVANE_LOG(logCTOR) << "PortHandler::PortHandler( const Corvane::UTIL::CommPortPtr& )";
}

PortHandler::~PortHandler()
{
    CORVANE_LOG(logCTOR) << "PortHandler::~PortHandler( )";
    // The reader may be calling processByte of a derived part that no longer
    // exists: the derived destructor should have stopped it.
    CORVANE_ASSERT(!m_running);
}

void PortHandler::start()
{
    CORVANE_LOG(logTRACE) << "PortHandler::start( )";
    boost::mutex::scoped_lock lock(m_mutex);
    CORVANE_ASSERT(!m_running);
    m_stop = false;
    m_running = true;
    if (!m_port->open()) {
        m_running = false;
        return;
    }
    m_readerThread = std::make_shared<boost::thread>(&PortHandler::reader, this);
    m_writerThread = std::make_shared<boost::thread>(&PortHandler::writer, this);
}

void PortHandler::stop()
{
    CORVANE_LOG(logTRACE) << "PortHandler::stop( )";
    boost::mutex::scoped_lock lock(m_mutex);
    if (!m_running || m_stop)
        return;
    m_stop = true;
    m_readerThread->interrupt();
    m_readerThread->join();
    m_writerThread->interrupt();
    m_writerThread->join();
    m_port->close();
    m_running = false;
}

void PortHandler::write(const PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "PortHandler::write( const Corvane::UTIL::PacketPtr& )";
    m_writeQ.push(packet);
}

void PortHandler::reader()
{
    CORVANE_LOG(logTRACE) << "PortHandler::reader( )";
    try {
        while (!m_stop) {
            const int r = m_port->getc();
            if (m_stop)
                break;
            // An idle line and a received 0xFF look the same to the handler.
            processByte(r == -1 ? 0xFF : static_cast<uint8_t>(r));
        }
    } catch (const boost::thread_interrupted&) {
        // stop() interrupted a wait inside processByte.
    }
    CORVANE_LOG(logTRACE) << "PortHandler::reader( ) - returns";
}

void PortHandler::writer()
{
    CORVANE_LOG(logTRACE) << "PortHandler::writer( )";
    try {
        while (!m_stop) {
            PacketPtr packet;
            const boost::system_time deadline =
                boost::get_system_time() + boost::posix_time::seconds(1);
            if (m_writeQ.wait_and_pop(packet, deadline) && !m_stop)
                writeOne(packet);
        }
    } catch (const boost::thread_interrupted&) {
        // stop() ends the wait.
    }
    CORVANE_LOG(logTRACE) << "PortHandler::writer( ) - returns";
}

// The port logs its own failures; a packet that fails is not tried again.
void PortHandler::writeOne(const PacketPtr& packet)
{
    CORVANE_LOG(logDEBUG4) << "PortHandler::writer( ) - took a packet off the queue";
    if (packet)
        m_port->write(packet);
}

}  // namespace UTIL
}  // namespace Corvane
