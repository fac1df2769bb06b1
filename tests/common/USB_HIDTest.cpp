/*
 * Drives USB_HID through open, read, write, close and unplug against a simulated receiver, and
 * checks the default hidraw platform at the end. The main fixture first sets up a private log
 * folder and then installs the receiver as the process-wide platform that HidPlatform::get()
 * returns, so a test scripts the device side through m_receiver and the caller's side through
 * m_hid. Results are judged by return values, by the bytes that reach the receiver, by its count
 * of open devices and by counting lines in the log. A report needs two reads, one to queue it and
 * one to hand it out, which explains the paired reads in several tests. The last tests run reads,
 * writes and closes on several threads at once.
 */
#include "common/hid/LINUX/HidrawPlatform.h"
#include "common/hid/LINUX/USB_HID.h"

#include "support/SimulatedReceiver.h"
#include "support/TempLogFolder.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using Corvane::HID::HidPlatform;
using Corvane::HID::USB_HID;
using Corvane::TEST::SimulatedReceiver;
using Corvane::UTIL::Packet;
using Corvane::UTIL::PacketPtr;

namespace {

typedef std::vector<uint8_t> Bytes;

const unsigned int C_VENDOR = 0x047D;
const unsigned int C_PRODUCT = 0x1156;
// These texts are searched for as plain substrings of log lines, so they must match the asserted
// expressions letter by letter. After a rewording of an assertion, a check that expects a count of
// 0 would go on passing without testing anything.
const char* const C_REFUSED_LINE = "Assertion failed: tIOReturn == kIOReturnSuccess";
const char* const C_NO_SIZES_LINE = "Assertion failed: tCFTypeRef";
const char* const C_SIZE_LINE = "Assertion failed: packet->size() == m_outputReportByteLength";

// An input report of the receiver: report id 1, then n bytes counting up.
Bytes inputReport(uint8_t first, size_t n = 20)
{
    // The id byte comes on top of n: the default gives 21 bytes in all, and n = 63 gives 64.
    // Values wrap at 256 because of the cast.
    Bytes report(1, 0x01);
    for (size_t i = 0; i < n; ++i)
        report.push_back(static_cast<uint8_t>(first + i));
    return report;
}

// An output report of n bytes: report id 2, then zeros.
PacketPtr outputPacket(size_t n)
{
    // The size includes the id byte. A size of 0 is allowed, for the wrong-size test, and then
    // there is no first byte to replace.
    auto packet = std::make_shared<Packet>(n, 0x00);
    if (n > 0)
        packet->replace(0, 1, 1, 0x02);
    return packet;
}

Bytes bytesOf(const Packet& packet)
{
    return Bytes(packet.data(), packet.data() + packet.size());
}

class USB_HIDTest : public Corvane::TEST::TempLogFolder {
protected:
    // The log folder comes first, so that TMPDIR already points to it when the receiver and the
    // transport start to work.
    void SetUp() override
    {
        TempLogFolder::SetUp();
        m_receiver = SimulatedReceiver::install();
    }
    // Undoes SetUp in reverse order. The platform is shared by the whole process, so a receiver
    // left installed would reach later tests, among them the one that expects HidrawPlatform as
    // the default.
    void TearDown() override
    {
        SimulatedReceiver::uninstall();
        TempLogFolder::TearDown();
    }

    bool openReceiver() { return m_hid.open(C_VENDOR, C_PRODUCT); }

    // Reads until a report comes; a report is queued by one read and handed
    // out by the next.
    Bytes nextReport()
    {
        auto packet = std::make_shared<Packet>();
        bool lost = false;
        // A bounded loop, so that a lost report ends in a test failure instead of a hang. A read
        // that returns false is normal here, but one that reports a loss is not.
        for (int i = 0; i < 100; ++i) {
            if (m_hid.read(packet, lost))
                return bytesOf(*packet);
            EXPECT_FALSE(lost);
        }
        ADD_FAILURE() << "no report";
        // The empty result differs from any report the tests expect, so the caller's comparison
        // fails as well.
        return Bytes();
    }

    // Declared before m_hid and therefore destroyed after it: a transport that a test leaves open
    // still has its receiver when its destructor closes it.
    std::shared_ptr<SimulatedReceiver> m_receiver;
    USB_HID m_hid;
};

TEST_F(USB_HIDTest, ReadOnAClosedTransportTouchesNothing)
{
    // Both values are chosen to show a change: read must set lost to false even on a closed
    // transport, yet leave the three bytes alone. The count of 0 read calls shows that it returns
    // before it reaches the platform.
    auto packet = std::make_shared<Packet>(3, 0x55);
    bool lost = true;
    EXPECT_FALSE(m_hid.read(packet, lost));
    EXPECT_FALSE(lost);
    EXPECT_EQ(3u, packet->size());
    EXPECT_EQ(0, m_receiver->readCalls());
    // 57 is the size an open transport accepts, so the refusal comes from the closed state and not
    // from the length.
    EXPECT_FALSE(m_hid.write(outputPacket(57)));
}

TEST_F(USB_HIDTest, AbsentReceiverFailsQuietlyUntilPlugged)
{
    // An absent receiver is an ordinary state, so repeated attempts may fail without an error
    // line. The same transport object must then open once the device is there.
    EXPECT_FALSE(openReceiver());
    EXPECT_FALSE(openReceiver());
    EXPECT_FALSE(m_hid.isOpen());
    EXPECT_EQ(0, logCount("ERROR"));

    m_receiver->plug();
    EXPECT_TRUE(openReceiver());
    EXPECT_TRUE(m_hid.isOpen());
    EXPECT_EQ(1, m_receiver->openDevices());
}

TEST_F(USB_HIDTest, ReportsComeOutOnePerReadInOrderOfArrival)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    // Several arrive while nobody reads.
    m_receiver->send(inputReport(0x10));
    m_receiver->send(inputReport(0x20));
    m_receiver->send(inputReport(0x30, 63));
    EXPECT_EQ(inputReport(0x10), nextReport());
    EXPECT_EQ(inputReport(0x20), nextReport());
    EXPECT_EQ(inputReport(0x30, 63), nextReport());

    // Nothing more: a read waits, then gives up without a report.
    auto packet = std::make_shared<Packet>();
    // Starts as true to prove that a read which merely times out clears it.
    bool lost = true;
    EXPECT_FALSE(m_hid.read(packet, lost));
    EXPECT_FALSE(lost);
    EXPECT_TRUE(m_hid.isOpen());
}

TEST_F(USB_HIDTest, ReportLongerThanTheBufferIsCut)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    // 81 bytes with the id. What exceeds C_REPORT_BUFFER_SZ is dropped, and the bytes before it
    // arrive unchanged as one report.
    const Bytes sent = inputReport(0x00, 80);
    m_receiver->send(sent);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + USB_HID::C_REPORT_BUFFER_SZ), nextReport());
}

TEST_F(USB_HIDTest, WriteSendsExactlyTheOutputReportSize)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    PacketPtr report = outputPacket(57);
    // Overwrites bytes 1 to 5 and leaves the id in byte 0 and the total of 57 as they were. The
    // length is passed explicitly because the literal contains zero bytes, at which a C string
    // would end.
    report->replace(1, 5, Packet(reinterpret_cast<const uint8_t*>("\x01\x05\x00\x26\x00"), 5));
    EXPECT_TRUE(m_hid.write(report));
    ASSERT_EQ(1u, m_receiver->outputs().size());
    EXPECT_EQ(bytesOf(*report), m_receiver->outputs()[0]);
    EXPECT_EQ(0, logCount(C_SIZE_LINE));

    // One byte too few, one too many and none at all. Each is refused with one log line before
    // anything reaches the receiver, so the outputs stay at the single report from above.
    for (size_t wrongSize : {56u, 58u, 0u}) {
        SCOPED_TRACE(wrongSize);
        EXPECT_FALSE(m_hid.write(outputPacket(wrongSize)));
    }
    EXPECT_EQ(3, logCount(C_SIZE_LINE));
    EXPECT_EQ(1u, m_receiver->outputs().size());
    EXPECT_TRUE(m_hid.isOpen());
}

TEST_F(USB_HIDTest, WriteFailsUnlessTheWholeReportIsTaken)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    // A short write counts as a failure just like a refused one: the caller is not told that part
    // of the report was taken.
    for (auto reply : {SimulatedReceiver::WRITE_REFUSED, SimulatedReceiver::WRITE_SHORT}) {
        SCOPED_TRACE(reply);
        m_receiver->setWriteReply(reply);
        EXPECT_FALSE(m_hid.write(outputPacket(57)));
    }
    // A refused report is the caller's to act on; the transport stays open
    // and logs nothing of it.
    EXPECT_TRUE(m_hid.isOpen());
    EXPECT_EQ(0, logCount("ERROR"));
    m_receiver->setWriteReply(SimulatedReceiver::WRITE_ACCEPTED);
    EXPECT_TRUE(m_hid.write(outputPacket(57)));
}

TEST_F(USB_HIDTest, UnnumberedReportsCarryReportIdZero)
{
    // One 8-byte input and one 4-byte output report, no report ids.
    m_receiver->plug({0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0x95, 0x04, 0x91, 0x02});
    ASSERT_TRUE(openReceiver());
    // Eight bytes go in and nine come out, since a leading zero stands in for the id that the
    // device does not send.
    m_receiver->send({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8}), nextReport());

    // Without report ids the accepted packet size leaves out the id byte: 4 passes and 5 is
    // refused. The transport puts the zero in front itself, so the receiver sees 5 bytes. With
    // numbered reports the caller's packet already holds the id.
    EXPECT_FALSE(m_hid.write(std::make_shared<Packet>(5, 0xAA)));
    EXPECT_TRUE(m_hid.write(std::make_shared<Packet>(4, 0xAA)));
    ASSERT_EQ(1u, m_receiver->outputs().size());
    EXPECT_EQ(Bytes({0, 0xAA, 0xAA, 0xAA, 0xAA}), m_receiver->outputs()[0]);
}

TEST_F(USB_HIDTest, UnplugDuringAReadReportsTheLoss)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    // Written by the reader thread and checked by the test's thread, hence atomic.
    std::atomic<bool> lostSeen{false};
    boost::thread reader([&] {
        auto packet = std::make_shared<Packet>();
        bool lost = false;
        while (m_hid.isOpen()) {
            EXPECT_FALSE(m_hid.read(packet, lost));
            if (lost)
                lostSeen = true;
        }
    });
    // Unplugging only after a read has begun makes the loss hit a running read instead of the open
    // that precedes it.
    ASSERT_TRUE(m_receiver->waitForRead());
    m_receiver->unplug();
    reader.join();

    // The loss itself closes the transport: nobody called close, yet the reader's loop ended and
    // the device count fell to 0.
    EXPECT_TRUE(lostSeen);
    EXPECT_FALSE(m_hid.isOpen());
    EXPECT_EQ(0, m_receiver->openDevices());
    auto packet = std::make_shared<Packet>();
    // The loss is reported once. A later read finds a closed transport and sets lost back to
    // false.
    bool lost = true;
    EXPECT_FALSE(m_hid.read(packet, lost));
    EXPECT_FALSE(lost);
    EXPECT_FALSE(m_hid.write(outputPacket(57)));
    EXPECT_FALSE(openReceiver());
}

TEST_F(USB_HIDTest, CloseTwiceAndReopen)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    m_hid.close();
    EXPECT_FALSE(m_hid.isOpen());
    // A second close must be harmless and must not lower the device count again.
    m_hid.close();
    EXPECT_FALSE(m_hid.isOpen());
    EXPECT_EQ(0, m_receiver->openDevices());
    ASSERT_TRUE(openReceiver());
    EXPECT_EQ(1, m_receiver->openDevices());
    EXPECT_TRUE(m_hid.write(outputPacket(57)));
}

TEST_F(USB_HIDTest, ReportsQueuedBeforeACloseComeAfterTheNextOpen)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    m_receiver->send(inputReport(0x10));
    auto packet = std::make_shared<Packet>();
    bool lost = false;
    EXPECT_FALSE(m_hid.read(packet, lost));  // the report is queued
    m_hid.close();
    // A read while closed returns nothing but must not throw away the queued report.
    EXPECT_FALSE(m_hid.read(packet, lost));
    m_receiver->send(inputReport(0x20));  // nothing open: lost

    ASSERT_TRUE(openReceiver());
    // The first read after the reopen succeeds at once, because the report was queued before the
    // close.
    EXPECT_TRUE(m_hid.read(packet, lost));
    EXPECT_EQ(inputReport(0x10), bytesOf(*packet));
    // Two reads, because the first could merely queue a report and the second would hand it out.
    // Together they show that 0x20 did not get through.
    EXPECT_FALSE(m_hid.read(packet, lost));
    EXPECT_FALSE(m_hid.read(packet, lost));
    EXPECT_FALSE(lost);
}

TEST_F(USB_HIDTest, DestructorClosesTheDevice)
{
    m_receiver->plug();
    {
        // A local transport is used because the fixture's own lives until after the test body, too
        // late to check.
        USB_HID hid;
        ASSERT_TRUE(hid.open(C_VENDOR, C_PRODUCT));
        EXPECT_EQ(1, m_receiver->openDevices());
    }
    EXPECT_EQ(0, m_receiver->openDevices());
}

TEST_F(USB_HIDTest, OpeningAnOpenTransportIsAProgrammingError)
{
    // In this style the child process runs the test again from its start up to the death
    // statement, so the plugging and opening below happen there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    // EXPECT_DEATH matches the child's error output, so the assertion has to print its text there.
    EXPECT_DEATH(openReceiver(), "Assertion failed: !m_open");
}

TEST_F(USB_HIDTest, EmptyPacketPointerIsAProgrammingError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    bool lost = false;
    EXPECT_DEATH(m_hid.read(PacketPtr(), lost), "Assertion failed: packet");
    EXPECT_DEATH(m_hid.write(PacketPtr()), "Assertion failed: packet");
}

TEST_F(USB_HIDTest, FailedOpenLogsItsCause)
{
    struct OpenCase {
        const char* name;
        SimulatedReceiver::Access access;
        Bytes descriptor;
        const char* line;
    };
    const Bytes mouse = {0x75, 0x08, 0x95, 0x03, 0x81, 0x02};
    // Refusal of the node and refusal of the device share one log line. A missing descriptor, one
    // without an output report and a malformed one share the other.
    const std::vector<OpenCase> cases = {
        {"node refused", SimulatedReceiver::ACCESS_NODE_REFUSED,
         SimulatedReceiver::receiverDescriptor(), C_REFUSED_LINE},
        {"device refused", SimulatedReceiver::ACCESS_OPEN_REFUSED,
         SimulatedReceiver::receiverDescriptor(), C_REFUSED_LINE},
        {"no descriptor", SimulatedReceiver::ACCESS_NO_DESCRIPTOR,
         SimulatedReceiver::receiverDescriptor(), C_NO_SIZES_LINE},
        {"no output report", SimulatedReceiver::ACCESS_GRANTED, mouse, C_NO_SIZES_LINE},
        {"malformed descriptor",
         SimulatedReceiver::ACCESS_GRANTED,
         {0x75, 0x08, 0x95},
         C_NO_SIZES_LINE},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases, so the counts are compared as differences: the
        // second case starts with one refused line and must end with two. The ERROR count rising
        // by exactly one rules out an extra line for the same failure.
        const int before = logCount(c.line);
        const int errorsBefore = logCount("ERROR");
        m_receiver->plugInterfaces({{c.descriptor, c.access}});
        EXPECT_FALSE(openReceiver());
        EXPECT_FALSE(m_hid.isOpen());
        EXPECT_EQ(before + 1, logCount(c.line));
        EXPECT_EQ(errorsBefore + 1, logCount("ERROR"));
        EXPECT_EQ(0, m_receiver->openDevices());
        // The receiver goes away between the cases, so each cause is new.
        m_receiver->unplug();
        // This attempt finds no receiver, which makes the transport forget the last cause. Without
        // it a following case with the same cause could stay silent.
        EXPECT_FALSE(openReceiver());
    }
}

TEST_F(USB_HIDTest, AFailureIsLoggedAgainOnlyWhenItsCauseChanges)
{
    m_receiver->plugInterfaces(
        {{SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_NODE_REFUSED}});
    // Three attempts with one cause give one line. The counts below then follow the changes:
    // another cause logs its own line, a return to refusal makes the second refused line, and a
    // refusal after a successful open the third.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(openReceiver());
    EXPECT_EQ(1, logCount(C_REFUSED_LINE));

    m_receiver->plugInterfaces(
        {{SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_NO_DESCRIPTOR}});
    EXPECT_FALSE(openReceiver());
    EXPECT_FALSE(openReceiver());
    EXPECT_EQ(1, logCount(C_NO_SIZES_LINE));

    m_receiver->plugInterfaces(
        {{SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_NODE_REFUSED}});
    EXPECT_FALSE(openReceiver());
    EXPECT_EQ(2, logCount(C_REFUSED_LINE));

    // After a successful open the same cause is news again.
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    m_hid.close();
    m_receiver->plugInterfaces(
        {{SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_NODE_REFUSED}});
    EXPECT_FALSE(openReceiver());
    EXPECT_EQ(3, logCount(C_REFUSED_LINE));
}

TEST_F(USB_HIDTest, TakesTheInterfaceThatHasOutputReports)
{
    const Bytes inputOnly = {0x85, 0x01, 0x75, 0x08, 0x95, 0x07, 0x81, 0x02};
    struct InterfacesCase {
        const char* name;
        std::vector<SimulatedReceiver::Interface> interfaces;
    };
    const std::vector<InterfacesCase> cases = {
        {"input-only interface first",
         {{inputOnly, SimulatedReceiver::ACCESS_GRANTED},
          {SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_GRANTED}}},
        {"unreadable interface first",
         {{inputOnly, SimulatedReceiver::ACCESS_NODE_REFUSED},
          {SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_GRANTED}}},
    };
    // Neither kind of unsuitable interface may end the search. The accepted 57-byte write proves
    // that the interface with output reports was taken, and the final count shows that the skipped
    // ones leave no error behind.
    for (const InterfacesCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_receiver->plugInterfaces(c.interfaces);
        ASSERT_TRUE(openReceiver());
        EXPECT_TRUE(m_hid.write(outputPacket(57)));
        m_hid.close();
    }
    EXPECT_EQ(0, logCount("ERROR"));
}

TEST_F(USB_HIDTest, RefusedNodeOutweighsAnInterfaceWithoutOutput)
{
    // The interface without output comes first, so logging the first failure found would give the
    // wrong line.
    m_receiver->plugInterfaces(
        {{{0x75, 0x08, 0x95, 0x07, 0x81, 0x02}, SimulatedReceiver::ACCESS_GRANTED},
         {SimulatedReceiver::receiverDescriptor(), SimulatedReceiver::ACCESS_NODE_REFUSED}});
    EXPECT_FALSE(openReceiver());
    EXPECT_EQ(1, logCount(C_REFUSED_LINE));
    EXPECT_EQ(0, logCount(C_NO_SIZES_LINE));
}

// What a running read brings after another thread closed the transport is
// not passed on: neither a report nor a removal.
TEST_F(USB_HIDTest, ARunningReadDropsWhatComesAfterACloseFromAnotherThread)
{
    struct AfterClose {
        const char* name;
        std::function<void(SimulatedReceiver&)> event;
    };
    const std::vector<AfterClose> cases = {
        {"report", [](SimulatedReceiver& r) { r.send(inputReport(0x10)); }},
        {"removal", [](SimulatedReceiver& r) { r.unplug(); }},
    };
    for (const AfterClose& c : cases) {
        SCOPED_TRACE(c.name);
        m_receiver->plug();
        ASSERT_TRUE(openReceiver());
        std::atomic<bool> lostSeen{false};
        // The receiver counts reads over both cases, so the count is taken before the thread
        // starts and the wait below asks for one more.
        const int calls = m_receiver->readCalls();
        boost::thread reader([&] {
            auto packet = std::make_shared<Packet>();
            bool lost = false;
            while (m_hid.isOpen()) {
                EXPECT_FALSE(m_hid.read(packet, lost));
                lostSeen = lostSeen || lost;
            }
        });
        ASSERT_TRUE(m_receiver->waitForRead(calls + 1));
        // The close must come before the event, while the read is still running. The other order
        // would be an ordinary report or loss.
        m_hid.close();
        c.event(*m_receiver);
        reader.join();
        EXPECT_FALSE(lostSeen);
        EXPECT_EQ(0, m_receiver->openDevices());

        m_receiver->plug();
        ASSERT_TRUE(openReceiver());
        auto packet = std::make_shared<Packet>();
        bool lost = false;
        // A report that the interrupted read had queued would survive the close and come out here.
        EXPECT_FALSE(m_hid.read(packet, lost));
        EXPECT_FALSE(m_hid.read(packet, lost));
        m_hid.close();
    }
}

// The link keeper reads on its own thread while writers come from others and
// one of them closes after a failed write; the next pass opens again.
TEST_F(USB_HIDTest, CloseFromAnotherThreadDuringReadsAndWrites)
{
    m_receiver->plug();
    ASSERT_TRUE(openReceiver());
    std::atomic<bool> done{false};
    std::atomic<int> reopened{0};
    boost::thread linkThread([&] {
        auto packet = std::make_shared<Packet>();
        bool lost = false;
        while (!done) {
            if (!m_hid.isOpen()) {
                if (m_hid.open(C_VENDOR, C_PRODUCT))
                    ++reopened;
                // Goes back to the loop's condition, so that done is seen even while opening keeps
                // failing.
                continue;
            }
            m_hid.read(packet, lost);
            // The receiver is never unplugged in this test, so a close by another thread must not
            // look like a loss.
            EXPECT_FALSE(lost);
        }
    });
    std::vector<std::unique_ptr<boost::thread>> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back(new boost::thread([&] {
            while (!done) {
                // A write fails when the receiver refuses it and also when the transport is
                // closed, so this close often meets a transport that is already closed.
                if (!m_hid.write(outputPacket(57)))
                    m_hid.close();
                boost::this_thread::yield();
            }
        }));
    }
    for (int round = 0; round < 20; ++round) {
        // A read that began after the last close: the link thread reopened.
        ASSERT_TRUE(m_receiver->waitForRead(m_receiver->readCalls() + 1));
        m_receiver->send(inputReport(static_cast<uint8_t>(round)));
        m_hid.close();
        // The reply stays in force until the next round sets it. Rounds 0, 3, 6 and so on leave
        // the writers failing and closing while the link thread reopens.
        m_receiver->setWriteReply(round % 3 == 0 ? SimulatedReceiver::WRITE_REFUSED
                                                 : SimulatedReceiver::WRITE_ACCEPTED);
    }
    // Has to be set before the joins, since all three threads loop until they see it.
    done = true;
    linkThread.join();
    for (auto& writer : writers)
        writer->join();
    // Each of the 20 rounds closes, and each but the first waits for a read after the previous
    // close, which needs a reopen: at least 19. The last close may go unanswered, and the first
    // open is not counted.
    EXPECT_GE(reopened, 19);
    // Whichever thread came last, the state and the device count must agree, or a device was
    // leaked or closed twice.
    EXPECT_EQ(m_hid.isOpen() ? 1 : 0, m_receiver->openDevices());
}

class HidrawPlatformTest : public Corvane::TEST::TempLogFolder {};

TEST_F(HidrawPlatformTest, WithoutADeviceNothingOpens)
{
    Corvane::HID::HidrawPlatform platform;
    std::vector<uint8_t> descriptor;
    // A node that does not exist is reported in the same way as one that may not be opened.
    EXPECT_EQ(HidPlatform::NODE_REFUSED,
              platform.readDescriptor("/nonexistent/hidraw0", descriptor));
    // Not a hidraw node: it opens but has no report descriptor.
    EXPECT_EQ(HidPlatform::DESCRIPTOR_UNREADABLE, platform.readDescriptor("/dev/null", descriptor));
    EXPECT_FALSE(platform.open("/nonexistent/hidraw0"));
}

TEST_F(HidrawPlatformTest, IsTheDefaultPlatform)
{
    // Checked before the installation and after the removal, so uninstall has to bring back the
    // default and not leave the platform empty.
    EXPECT_TRUE(std::dynamic_pointer_cast<Corvane::HID::HidrawPlatform>(HidPlatform::get()));
    auto receiver = SimulatedReceiver::install();
    EXPECT_EQ(receiver, HidPlatform::get());
    SimulatedReceiver::uninstall();
    EXPECT_TRUE(std::dynamic_pointer_cast<Corvane::HID::HidrawPlatform>(HidPlatform::get()));
}

}  // namespace
