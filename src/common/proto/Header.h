#pragma once

#include "common/proto/ProtoTypes.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// The 5 bytes in front of every message: version, total length (little-endian),
// message type and flags.
class CORVANE_EXPORT Header {
public:
    Header();
    Header(uint8_t msgType, uint8_t flags);
    Header(const Header& other);
    Header& operator=(const Header& other);
    virtual ~Header();

    uint8_t getVersion() const;
    uint8_t getHeaderLength() const;
    uint16_t getTotalLength() const;
    uint8_t getMsgType() const;
    uint8_t getFlags() const;
    void setTotalLength(uint16_t totalLength);

    // Replaces `packet` by a new packet of the 5 header bytes.
    void encode(UTIL::PacketPtr& packet) const;
    // Takes all four fields as they come from exactly 5 bytes; any other size
    // is refused with one level-0 line and the header stays as it was.
    bool decode(const UTIL::PacketPtr& packet);

private:
    uint8_t m_version;
    uint16_t m_totalLength;
    uint8_t m_msgType;
    uint8_t m_flags;
};

typedef std::shared_ptr<Header> HeaderPtr;

// Leaves the stream in hexadecimal mode.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const Header& header);

}  // namespace PROTO
}  // namespace Corvane
