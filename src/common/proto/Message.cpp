/*
 * Owns the header that the protocol messages share and reduces encoding and decoding to the
 * header's own. Derived classes call down to here first and handle their payload afterwards.
 */
#include "common/proto/Message.h"

#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

Message::Message() : m_header(std::make_shared<Header>())
{
    CORVANE_LOG(logTRACE) << "Message::Message( )";
}

Message::Message(uint8_t msgType, uint8_t flags)
    : m_header(std::make_shared<Header>(msgType, flags))
{
    CORVANE_LOG(logTRACE) << "Message::Message( 0x" << std::hex << unsigned(msgType) << ", 0x"
                          << unsigned(flags) << " )";
}

Message::Message(const Message& other) : m_header(other.m_header)
{
    CORVANE_LOG(logTRACE) << "Message::Message( const Message& )";
}

// Rebinds the pointer and leaves the old header untouched, so earlier copies that still hold it do
// not change.
Message& Message::operator=(const Message& other)
{
    CORVANE_LOG(logTRACE) << "Message::operator=( const Message& )";
    m_header = other.m_header;
    return *this;
}

Message::~Message()
{
    CORVANE_LOG(logTRACE) << "Message::~Message( )";
}

HeaderPtr Message::getHeader() const
{
    CORVANE_LOG(logTRACE) << "Message::getHeader( )";
    CORVANE_ASSERT(m_header);
    return m_header;
}

// Writes the header alone. A class with a payload appends its bytes after this call, since bytes
// put in the packet before it would be lost.
void Message::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "Message::encode( Corvane::UTIL::PacketPtr& )";
    getHeader()->encode(packet);
}

bool Message::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "Message::decode( const Corvane::UTIL::PacketPtr& )";
    // The header is read in place, so copies sharing it see the new values too.
    return getHeader()->decode(packet);
}

std::ostream& operator<<(std::ostream& os, const Message& message)
{
    return os << "Corvane::PROTO::Message( " << *message.getHeader() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
