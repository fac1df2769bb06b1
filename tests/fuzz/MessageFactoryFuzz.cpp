// Feeds arbitrary bytes to the message factory as one received message.
// Whatever arrives, the factory must give either a message that encodes back
// to exactly the bytes it came from (but for the fixed tags of the greeting
// and the announcement) or nothing; it must never stop or read past the end.

#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenNewFull.h"
#include "common/proto/LinkConnect.h"
#include "common/proto/LinkDisconnect.h"
#include "common/proto/MessageFactory.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Log.h"
#include "common/util/Packet.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

using namespace Corvane;

namespace {

// Bytes 5 to 8 of these types are a tag that encode writes itself.
bool hasFixedTag(uint8_t type)
{
    return type == PROTO::C_PROTO_TYPE_HOST_HELO || type == PROTO::C_PROTO_TYPE_DONGLE_OLEH;
}

bool sameBytes(const UTIL::Packet& encoded, const uint8_t* data, size_t size, uint8_t type)
{
    if (encoded.size() != size)
        return false;
    for (size_t i = 0; i < size; ++i) {
        const bool tag = hasFixedTag(type) && i >= 5 && i < 9;
        if (!tag && encoded.data()[i] != data[i])
            return false;
    }
    return true;
}

template <class T>
void printAs(const PROTO::MessagePtr& message, std::ostream& os)
{
    if (const T* leaf = dynamic_cast<const T*>(message.get()))
        os << *leaf;
}

// Every printed form reads the decoded fields; the log shows them at level 6.
void printAll(const PROTO::MessagePtr& message)
{
    std::ostringstream os;
    os << *message;
    printAs<PROTO::DonglePenConfig>(message, os);
    printAs<PROTO::DonglePenNewFull>(message, os);
    printAs<PROTO::LinkConnect>(message, os);
    printAs<PROTO::LinkDisconnect>(message, os);
    printAs<PROTO::PenEvent>(message, os);
    printAs<PROTO::PenCoordinate>(message, os);
    printAs<PROTO::PenUp>(message, os);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Refusals are expected by the million here: keep the log file out of it.
    UTIL::libraryReportingLevel = -1;

    const UTIL::PacketPtr packet = std::make_shared<UTIL::Packet>(data, size);
    const PROTO::MessagePtr message = PROTO::MessageFactory::newInstance(packet);
    if (packet->size() != size || std::memcmp(packet->data(), data, size) != 0)
        std::abort();  // the factory changed what it was handed
    if (!message)
        return 0;

    UTIL::PacketPtr encoded;
    message->encode(encoded);
    if (!sameBytes(*encoded, data, size, message->getHeader()->getMsgType()))
        std::abort();
    printAll(message);
    return 0;
}
