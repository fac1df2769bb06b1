#pragma once

#include "common/proto/Message.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

namespace Corvane {
namespace PROTO {

// Turns one received message into an object of the class its type code names.
class CORVANE_EXPORT MessageFactory {
public:
    virtual ~MessageFactory();

    // `packet` holds one whole message, header first, no report id. Gives a new
    // decoded message, or an empty pointer after one level-0 line when the
    // packet is shorter than a header, its type is not one the factory builds,
    // or its size is not that type's size. Never changes the packet.
    static MessagePtr newInstance(const UTIL::PacketPtr& packet);
};

}  // namespace PROTO
}  // namespace Corvane
