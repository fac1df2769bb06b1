#include "common/hid/LINUX/HidrawPlatform.h"

#include "common/util/Log.h"

#include <boost/chrono.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <hidapi/hidapi.h>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace Corvane {
namespace HID {

namespace {

// hidapi keeps per-handle state that its read and write both touch, so one
// handle must not serve two threads at once. The reading thread gets a handle
// of its own; writers share the other one under a lock. The kernel gives every
// open node its own copy of the input reports, so the writing handle's copies
// are simply never read.
class HidrawDevice : public HidDevice {
public:
    HidrawDevice(hid_device* reader, hid_device* writer) : m_reader(reader), m_writer(writer) {}
    ~HidrawDevice() override
    {
        hid_close(m_reader);
        hid_close(m_writer);
    }
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;

    int readReport(uint8_t* buffer, size_t size, int timeoutMs) override
    {
        return hid_read_timeout(m_reader, buffer, size, timeoutMs);
    }

    int writeReport(const uint8_t* data, size_t size) override
    {
        boost::mutex::scoped_lock lock(m_writeMutex);
        return hid_write(m_writer, data, size);
    }

private:
    hid_device* m_reader;
    hid_device* m_writer;
    boost::mutex m_writeMutex;
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd != -1)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A wait looks for a stop request at least this often.
const int C_WAIT_SLICE_MS = 100;
// How long the folder must stay quiet after a node event before the wait ends,
// so that udev has set the new node's permissions when it is opened.
const int C_SETTLE_MS = 200;

bool isHidrawEvent(const inotify_event& event)
{
    return (event.mask & IN_Q_OVERFLOW) != 0 ||
           (event.len > 0 && std::strncmp(event.name, "hidraw", 6) == 0);
}

// Reads every event queued on the watch; true when one concerns a hidraw node.
bool drainEvents(int watch)
{
    bool found = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0)
            return found;
        for (ssize_t at = 0; at < n;) {
            const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
            found = found || isHidrawEvent(*event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int watchFolder(const std::string& folder)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return -1;
    if (::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO) < 0) {
        ::close(watch);
        return -1;
    }
    return watch;
}

}  // namespace

HidrawPlatform::HidrawPlatform(const std::string& nodeFolder) : m_watch(watchFolder(nodeFolder))
{
    CORVANE_LOG(UTIL::logTRACE) << "HidrawPlatform::HidrawPlatform( '" << nodeFolder << "' )";
    // Once, before any handle exists, as hidapi asks of threaded programs.
    hid_init();
}

HidrawPlatform::~HidrawPlatform()
{
    CORVANE_LOG(UTIL::logTRACE) << "HidrawPlatform::~HidrawPlatform( )";
    if (m_watch >= 0)
        ::close(m_watch);
}

void HidrawPlatform::waitForArrival(int timeoutMs)
{
    CORVANE_LOG(UTIL::logTRACE) << "HidrawPlatform::waitForArrival( " << timeoutMs << " )";
    if (m_watch < 0) {
        HidPlatform::waitForArrival(timeoutMs);
        return;
    }
    using Clock = boost::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + boost::chrono::milliseconds(timeoutMs);
    const auto remainingMs = [&deadline] {
        return static_cast<int>(
            boost::chrono::duration_cast<boost::chrono::milliseconds>(deadline - Clock::now())
                .count());
    };
    // Events from before the wait count too: a node may have appeared since
    // the last open attempt.
    bool arrived = drainEvents(m_watch);
    while (!arrived && remainingMs() > 0)
        arrived = nodeEventsWithin(remainingMs());
    while (arrived && remainingMs() > 0 && nodeEventsWithin(std::min(C_SETTLE_MS, remainingMs()))) {
    }
}

// True when a hidraw node event came within timeoutMs; looks for a stop
// request between slices.
bool HidrawPlatform::nodeEventsWithin(int timeoutMs)
{
    for (int left = timeoutMs; left > 0; left -= C_WAIT_SLICE_MS) {
        boost::this_thread::interruption_point();
        pollfd ready = {m_watch, POLLIN, 0};
        if (::poll(&ready, 1, std::min(left, C_WAIT_SLICE_MS)) > 0 && drainEvents(m_watch))
            return true;
    }
    boost::this_thread::interruption_point();
    return false;
}

std::vector<std::string> HidrawPlatform::enumerate(unsigned int vendorId, unsigned int productId)
{
    CORVANE_LOG(UTIL::logTRACE) << "HidrawPlatform::enumerate( 0x" << std::hex << vendorId << ", 0x"
                                << productId << " )";
    std::vector<std::string> paths;
    hid_device_info* devices = hid_enumerate(static_cast<unsigned short>(vendorId),
                                             static_cast<unsigned short>(productId));
    for (const hid_device_info* info = devices; info; info = info->next) {
        if (info->path)
            paths.push_back(info->path);
    }
    hid_free_enumeration(devices);
    return paths;
}

HidPlatform::DescriptorResult HidrawPlatform::readDescriptor(const std::string& path,
                                                             std::vector<uint8_t>& descriptor)
{
    CORVANE_LOG(UTIL::logTRACE) << "HidrawPlatform::readDescriptor( '" << path
                                << "', std::vector<uint8_t>& )";
    descriptor.clear();
    FileDescriptor node(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (node.get() == -1)
        return NODE_REFUSED;
    int size = 0;
    if (::ioctl(node.get(), HIDIOCGRDESCSIZE, &size) == -1 || size < 0 ||
        size > HID_MAX_DESCRIPTOR_SIZE)
        return DESCRIPTOR_UNREADABLE;
    hidraw_report_descriptor raw = {};
    raw.size = static_cast<__u32>(size);
    if (::ioctl(node.get(), HIDIOCGRDESC, &raw) == -1)
        return DESCRIPTOR_UNREADABLE;
    descriptor.assign(raw.value, raw.value + raw.size);
    return DESCRIPTOR_READ;
}

HidDevicePtr HidrawPlatform::open(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "HidrawPlatform::open( '" << path << "' )";
    hid_device* reader = hid_open_path(path.c_str());
    if (!reader)
        return HidDevicePtr();
    hid_device* writer = hid_open_path(path.c_str());
    if (!writer) {
        hid_close(reader);
        return HidDevicePtr();
    }
    return HidDevicePtr(new HidrawDevice(reader, writer));
}

}  // namespace HID
}  // namespace Corvane
