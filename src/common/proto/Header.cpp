/*
 * Keeps the message header's fields and converts them to and from their five wire bytes. A new
 * header counts only itself in its total length; message constructors then raise that value
 * through setTotalLength, and encode writes whatever was set last. decode overwrites the stored
 * fields, including the version that construction filled in, while the header length is a constant
 * and is neither stored nor sent.
 */
#include "common/proto/Header.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

namespace {
// Given to newly built headers only. After a decode, getVersion returns the value from the packet
// instead.
constexpr uint8_t C_PROTO_VERSION = 1;
}

Header::Header()
    : m_version(C_PROTO_VERSION), m_totalLength(C_PROTO_HEADER_SZ), m_msgType(0), m_flags(0)
{
    CORVANE_LOG(logTRACE) << "Header::Header( )";
}

// The length covers just the header at this point, so a message with a payload has to call
// setTotalLength afterwards.
Header::Header(uint8_t msgType, uint8_t flags)
    : m_version(C_PROTO_VERSION),
      m_totalLength(C_PROTO_HEADER_SZ),
      m_msgType(msgType),
      m_flags(flags)
{
    CORVANE_LOG(logTRACE) << "Header::Header( 0x" << std::hex << unsigned(msgType) << ", 0x"
                          << unsigned(flags) << " )";
}

Header::Header(const Header& other)
    : m_version(other.m_version),
      m_totalLength(other.m_totalLength),
      m_msgType(other.m_msgType),
      m_flags(other.m_flags)
{
    CORVANE_LOG(logTRACE) << "Header::Header( const Header& )";
}

Header& Header::operator=(const Header& other)
{
    CORVANE_LOG(logTRACE) << "Header::operator=( const Header& )";
    m_version = other.m_version;
    m_totalLength = other.m_totalLength;
    m_msgType = other.m_msgType;
    m_flags = other.m_flags;
    return *this;
}

Header::~Header()
{
    CORVANE_LOG(logTRACE) << "Header::~Header( )";
}

uint8_t Header::getVersion() const
{
    // unsigned is needed for the 8-bit fields, which a stream would otherwise print as characters.
    // The 16-bit total length prints as a number without it.
    CORVANE_LOG(logTRACE) << "Header::getVersion( ) - returns 0x" << std::hex
                          << unsigned(m_version);
    return m_version;
}

uint8_t Header::getHeaderLength() const
{
    CORVANE_LOG(logTRACE) << "Header::getHeaderLength( ) - returns 0x" << std::hex
                          << unsigned(C_PROTO_HEADER_SZ);
    return static_cast<uint8_t>(C_PROTO_HEADER_SZ);
}

uint16_t Header::getTotalLength() const
{
    CORVANE_LOG(logTRACE) << "Header::getTotalLength( ) - returns 0x" << std::hex << m_totalLength;
    return m_totalLength;
}

uint8_t Header::getMsgType() const
{
    CORVANE_LOG(logTRACE) << "Header::getMsgType( ) - returns 0x" << std::hex
                          << unsigned(m_msgType);
    return m_msgType;
}

uint8_t Header::getFlags() const
{
    CORVANE_LOG(logTRACE) << "Header::getFlags( ) - returns 0x" << std::hex << unsigned(m_flags);
    return m_flags;
}

// Only records the number: no packet is resized, and the value is not compared with one.
void Header::setTotalLength(uint16_t totalLength)
{
    CORVANE_LOG(logTRACE) << "Header::setTotalLength( 0x" << std::hex << totalLength << " )";
    m_totalLength = totalLength;
}

void Header::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "Header::encode( Corvane::UTIL::PacketPtr& )";
    // The length is split by hand, low byte first, so the result does not depend on the byte order
    // of the machine. A total of 0x0123 becomes 0x23, 0x01. Listing the bytes also avoids the
    // padding that the class layout may contain.
    const uint8_t bytes[C_PROTO_HEADER_SZ] = {m_version, static_cast<uint8_t>(m_totalLength & 0xFF),
                                              static_cast<uint8_t>(m_totalLength >> 8), m_msgType,
                                              m_flags};
    // The caller's pointer is redirected to a new packet, so other holders of the old one still
    // see its contents. Payloads must therefore be appended after this call.
    packet = std::make_shared<UTIL::Packet>(bytes, C_PROTO_HEADER_SZ);
    CORVANE_ASSERT(packet->size() == C_PROTO_HEADER_SZ);
}

bool Header::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "Header::decode( const Corvane::UTIL::PacketPtr& )";
    if (!Wire::hasSize(packet, C_PROTO_HEADER_SZ, "Header::decode"))
        return false;
    // The fixed offsets below rely on the size check above having passed.
    const UTIL::Packet& bytes = *packet;
    m_version = static_cast<uint8_t>(Wire::littleEndian(bytes, 0, 1));
    // Reads two bytes from offset 1, the reverse of the split in encode: 0x23, 0x01 gives 0x23 +
    // 0x01 * 256 = 0x0123. The type therefore starts at offset 3.
    m_totalLength = static_cast<uint16_t>(Wire::littleEndian(bytes, 1, 2));
    m_msgType = static_cast<uint8_t>(Wire::littleEndian(bytes, 3, 1));
    m_flags = static_cast<uint8_t>(Wire::littleEndian(bytes, 4, 1));
    return true;
}

std::ostream& operator<<(std::ostream& os, const Header& header)
{
    return os << "Corvane::PROTO::Header( 0x" << std::hex << unsigned(header.getVersion()) << ", 0x"
              << unsigned(header.getHeaderLength()) << ", 0x" << header.getTotalLength() << ", 0x"
              << unsigned(header.getMsgType()) << ", 0x" << unsigned(header.getFlags()) << " )";
}

}  // namespace PROTO
}  // namespace Corvane
