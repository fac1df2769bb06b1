#pragma once

#include "common/proto/Header.h"
#include "common/proto/ProtoTypes.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// Base of every protocol message. Copies share one header; a message is not
// changed once it has been built or decoded, so one may sit in two queues.
class CORVANE_EXPORT Message {
public:
    Message();
    Message(uint8_t msgType, uint8_t flags);
    Message(const Message& other);
    Message& operator=(const Message& other);
    virtual ~Message();

    // The shared header itself, never empty.
    HeaderPtr getHeader() const;

    // Replaces `packet` by a new packet of exactly the message's bytes.
    virtual void encode(UTIL::PacketPtr& packet) const;
    // Refuses, with one level-0 line and nothing changed, a packet that is not
    // exactly the size of the message's class.
    virtual bool decode(const UTIL::PacketPtr& packet);

private:
    HeaderPtr m_header;
};

typedef std::shared_ptr<Message> MessagePtr;

CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const Message& message);

}  // namespace PROTO
}  // namespace Corvane
