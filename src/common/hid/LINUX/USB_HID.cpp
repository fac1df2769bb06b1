#include "common/hid/LINUX/USB_HID.h"

#include "common/hid/LINUX/HidPlatform.h"
#include "common/hid/LINUX/ReportDescriptor.h"
#include "common/util/Log.h"

namespace Corvane {
namespace HID {

using UTIL::Packet;
using UTIL::PacketPtr;

namespace {
// The report number hidraw expects before the data of an unnumbered report.
const uint8_t C_NO_REPORT_ID = 0;
}  // namespace

USB_HID::USB_HID() : m_open(false), m_lastOpenFailure(FAILURE_NONE)
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::USB_HID( )";
}

USB_HID::~USB_HID()
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::~USB_HID( )";
    close();
}

bool USB_HID::isOpen() const
{
    return m_open;
}

bool USB_HID::open(unsigned int vendorId, unsigned int productId)
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::open( 0x" << std::hex << vendorId << ", " << productId
                                << " )";
    CORVANE_ASSERT(!m_open);
    const HidPlatformPtr platform = HidPlatform::get();
    auto receiver = std::make_shared<Connection>();
    const OpenFailure failure = findReceiver(*platform, vendorId, productId, *receiver);
    if (failure != FAILURE_NONE)
        return refuseOpen(failure);
    receiver->device = platform->open(receiver->path);
    if (!receiver->device)
        return refuseOpen(FAILURE_REFUSED);

    m_lastOpenFailure = FAILURE_NONE;
    boost::mutex::scoped_lock lock(m_connectionMutex);
    m_connection = receiver;
    m_open = true;
    return true;
}

// A receiver may expose several interfaces; the one that takes output reports
// is the one the link speaks through. A node that refuses to open outweighs a
// descriptor without output reports: the refused one is likely the one wanted.
USB_HID::OpenFailure USB_HID::findReceiver(HidPlatform& platform, unsigned int vendorId,
                                           unsigned int productId, Connection& receiver) const
{
    const std::vector<std::string> paths = platform.enumerate(vendorId, productId);
    if (paths.empty())
        return FAILURE_ABSENT;
    bool refused = false;
    for (const std::string& path : paths) {
        std::vector<uint8_t> bytes;
        const HidPlatform::DescriptorResult result = platform.readDescriptor(path, bytes);
        if (result == HidPlatform::NODE_REFUSED)
            refused = true;
        if (result != HidPlatform::DESCRIPTOR_READ)
            continue;
        const ReportDescriptor descriptor(bytes.data(), bytes.size());
        if (descriptor.maxOutputReportSize() == 0)
            continue;
        receiver.path = path;
        receiver.reportIds = descriptor.usesReportIds();
        receiver.inputReportByteLength = descriptor.maxInputReportSize();
        receiver.outputReportByteLength = descriptor.maxOutputReportSize();
        return FAILURE_NONE;
    }
    return refused ? FAILURE_REFUSED : FAILURE_NO_REPORT_SIZES;
}

// The open is retried every few seconds while it fails: a cause is logged
// when it appears, not on every attempt.
bool USB_HID::refuseOpen(OpenFailure failure)
{
    if (failure != m_lastOpenFailure) {
        if (failure == FAILURE_REFUSED)
            UTIL::logFailedCheck("tIOReturn == kIOReturnSuccess", __FILE__, __LINE__);
        else if (failure == FAILURE_NO_REPORT_SIZES)
            UTIL::logFailedCheck("tCFTypeRef", __FILE__, __LINE__);
    }
    m_lastOpenFailure = failure;
    return false;
}

void USB_HID::close()
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::close( )";
    ConnectionPtr closing;
    {
        boost::mutex::scoped_lock lock(m_connectionMutex);
        m_open = false;
        closing.swap(m_connection);
    }
    // The device closes here unless a running read or write still holds it.
}

USB_HID::ConnectionPtr USB_HID::connection()
{
    boost::mutex::scoped_lock lock(m_connectionMutex);
    return m_connection;
}

bool USB_HID::read(const PacketPtr& packet, bool& lost)
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::read( const Corvane::UTIL::PacketPtr&, bool& )";
    CORVANE_ASSERT(packet);
    lost = false;
    if (!m_open)
        return false;
    PacketPtr queued;
    if (m_queue.try_pop(queued)) {
        *packet = *queued;
        return true;
    }
    const ConnectionPtr open = connection();
    if (!open)
        return false;
    uint8_t report[C_REPORT_BUFFER_SZ];
    const int n = readReport(*open, report, sizeof report);
    // A close from another thread during the wait ends this device's
    // notices: what it gave since then is not passed on.
    if (n == 0 || connection() != open)
        return false;
    if (n > 0) {
        queueReport(report, n);
    } else {
        close();
        lost = true;
    }
    return false;
}

// An unnumbered report is given the report id 0 in front, so that every
// packet starts with its report id.
int USB_HID::readReport(Connection& open, uint8_t* report, size_t size)
{
    const size_t idBytes = open.reportIds ? 0 : 1;
    report[0] = C_NO_REPORT_ID;
    const int n = open.device->readReport(report + idBytes, size - idBytes, C_READ_WAIT_MS);
    return n > 0 ? n + static_cast<int>(idBytes) : n;
}

void USB_HID::queueReport(const uint8_t* report, int n)
{
    m_queue.push(std::make_shared<Packet>(report, static_cast<unsigned long>(n)));
}

void USB_HID::waitForArrival(int timeoutMs)
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::waitForArrival( " << timeoutMs << " )";
    HidPlatform::get()->waitForArrival(timeoutMs);
}

bool USB_HID::write(const PacketPtr& packet)
{
    CORVANE_LOG(UTIL::logTRACE) << "USB_HID::write( const Corvane::UTIL::PacketPtr& )";
    CORVANE_ASSERT(packet);
    if (!m_open)
        return false;
    const ConnectionPtr open = connection();
    if (!open)
        return false;
    if (packet->size() != static_cast<unsigned long>(open->outputReportByteLength)) {
        UTIL::logFailedCheck("packet->size() == m_outputReportByteLength", __FILE__, __LINE__);
        return false;
    }
    Packet report(*packet);
    if (!open->reportIds) {
        // hidraw takes an unnumbered report behind a report number of 0.
        report = Packet(&C_NO_REPORT_ID, 1) + *packet;
    }
    return open->device->writeReport(report.data(), report.size()) ==
           static_cast<int>(report.size());
}

}  // namespace HID
}  // namespace Corvane
