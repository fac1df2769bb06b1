/*
 * Turns a received packet into a message object by looking its type code up in a constant table.
 * newInstance traces the call and leaves the work to build, which checks the length, finds the
 * table entry, creates an empty message and lets that message decode the packet. An empty pointer
 * stands for each kind of refusal. Supporting another type takes its include and one table row.
 */
#include "common/proto/MessageFactory.h"

#include "common/proto/DebugClearPairedPens.h"
#include "common/proto/DebugInitiateEnquiry.h"
#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenNewFull.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/HostDisconnectPen.h"
#include "common/proto/HostEnterDFU_Mode.h"
#include "common/proto/HostHELO.h"
#include "common/proto/HostIdentifyPen.h"
#include "common/proto/HostResetPenState.h"
#include "common/proto/HostUnpairPen.h"
#include "common/proto/LinkConnect.h"
#include "common/proto/LinkDisconnect.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Log.h"

#include <cstdint>

namespace Corvane {
namespace PROTO {

using UTIL::logDEBUG4;
using UTIL::logERROR;
using UTIL::logTRACE;

namespace {

// Gives each class a plain function of the same signature, so that the table can hold its address.
// T needs a default constructor and must derive publicly from Message.
template <class T>
MessagePtr makeMessage()
{
    return std::make_shared<T>();
}

// One table row: the type code to match, the class name for the debug line, and the function that
// creates the empty object.
struct Builder {
    uint8_t code;
    const char* name;
    MessagePtr (*make)();
};

// Every type the factory builds. The keep-alive (0x26) is not among them:
// the host only ever sends it.
const Builder C_BUILDERS[] = {
    {C_PROTO_TYPE_DEBUG_CLEAR_PAIRED_PENS, "DebugClearPairedPens",
     makeMessage<DebugClearPairedPens>},
    {C_PROTO_TYPE_DEBUG_INITIATE_ENQUIRY, "DebugInitiateEnquiry",
     makeMessage<DebugInitiateEnquiry>},
    {C_PROTO_TYPE_LINK_CONNECT, "LinkConnect", makeMessage<LinkConnect>},
    {C_PROTO_TYPE_LINK_DISCONNECT, "LinkDisconnect", makeMessage<LinkDisconnect>},
    {C_PROTO_TYPE_HOST_HELO, "HostHELO", makeMessage<HostHELO>},
    {C_PROTO_TYPE_HOST_RESET_PEN_STATE, "HostResetPenState", makeMessage<HostResetPenState>},
    {C_PROTO_TYPE_HOST_UNPAIR_PEN, "HostUnpairPen", makeMessage<HostUnpairPen>},
    {C_PROTO_TYPE_HOST_ENTER_DFU_MODE, "HostEnterDFU_Mode", makeMessage<HostEnterDFU_Mode>},
    {C_PROTO_TYPE_HOST_DISCONNECT_PEN, "HostDisconnectPen", makeMessage<HostDisconnectPen>},
    {C_PROTO_TYPE_HOST_IDENTIFY_PEN, "HostIdentifyPen", makeMessage<HostIdentifyPen>},
    {C_PROTO_TYPE_DONGLE_OLEH, "DongleOLEH", makeMessage<DongleOLEH>},
    {C_PROTO_TYPE_DONGLE_PEN_CONFIG, "DonglePenConfig", makeMessage<DonglePenConfig>},
    {C_PROTO_TYPE_DONGLE_PEN_STATE, "DonglePenState", makeMessage<DonglePenState>},
    {C_PROTO_TYPE_DONGLE_PEN_NEW_FULL, "DonglePenNewFull", makeMessage<DonglePenNewFull>},
    {C_PROTO_TYPE_PEN_COORDINATE, "PenCoordinate", makeMessage<PenCoordinate>},
    {C_PROTO_TYPE_PEN_UP, "PenUp", makeMessage<PenUp>},
};

// Scans the table in order, so the first of two rows with the same code would win. A code without
// a row, such as 0x26, gives nullptr.
const Builder* builderFor(uint8_t code)
{
    for (const Builder& builder : C_BUILDERS)
        if (builder.code == code)
            return &builder;
    return nullptr;
}

MessagePtr build(const UTIL::PacketPtr& packet)
{
    CORVANE_ASSERT(packet);
    const unsigned long size = packet->size();
    // This must come before the type code is read, because a packet of three bytes or fewer has no
    // byte 3.
    if (size < C_PROTO_HEADER_SZ) {
        CORVANE_LOG(logERROR) << "MessageFactory::newInstance() - refused: packet of " << size
                              << " bytes is shorter than the " << C_PROTO_HEADER_SZ
                              << "-byte header";
        return MessagePtr();
    }
    // The type code is the fourth byte of the header. It is read straight from the packet because
    // the class that will decode the header is not yet known.
    const uint8_t code = packet->getu8(3);
    const Builder* builder = builderFor(code);
    if (!builder) {
        CORVANE_LOG(logERROR) << "MessageFactory::newInstance() - unsupported message type ( 0x"
                              << std::hex << unsigned(code) << " )";
        return MessagePtr();
    }
    CORVANE_LOG(logDEBUG4) << "MessageFactory::newInstance() - Constructing PROTO::"
                           << builder->name << " instance";
    // The object starts with its default header; the virtual decode then runs the checks of the
    // concrete class. If it refuses, the only reference is dropped here and the object is
    // destroyed.
    MessagePtr message = builder->make();
    // A refusing decode has written its own line.
    return message->decode(packet) ? message : MessagePtr();
}

}  // namespace

MessageFactory::~MessageFactory()
{
    CORVANE_LOG(logTRACE) << "MessageFactory::~MessageFactory( )";
}

MessagePtr MessageFactory::newInstance(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "MessageFactory::newInstance( const Corvane::UTIL::PacketPtr& )";
    MessagePtr result = build(packet);
    CORVANE_LOG(logTRACE) << "MessageFactory::newInstance( ) - returns 0x" << std::hex
                          << reinterpret_cast<uintptr_t>(result.get());
    return result;
}

}  // namespace PROTO
}  // namespace Corvane
