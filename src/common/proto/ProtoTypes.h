#pragma once

#include <cstdint>

namespace Corvane {
namespace PROTO {

// Identifiers carried by the payloads; little-endian on the wire.
typedef uint64_t PenId;
typedef uint16_t ColourId;
typedef uint16_t DeviceId;

// The pen id of every message built without one; no pen of the document may carry it.
constexpr PenId C_PENID_INVALID = 0xFFFFFFFFFFFFFFFFull;
// Colour and device codes of a report built without them.
constexpr ColourId C_COLOURID_INVALID = 0xFFFF;
constexpr DeviceId C_DEVICEID_INVALID = 0xFFFF;

// Message type codes (header byte 3).
constexpr uint8_t C_PROTO_TYPE_DEBUG_CLEAR_PAIRED_PENS = 0x0C;
constexpr uint8_t C_PROTO_TYPE_DEBUG_INITIATE_ENQUIRY = 0x0F;
constexpr uint8_t C_PROTO_TYPE_LINK_CONNECT = 0x10;
constexpr uint8_t C_PROTO_TYPE_LINK_DISCONNECT = 0x11;
constexpr uint8_t C_PROTO_TYPE_HOST_HELO = 0x20;
constexpr uint8_t C_PROTO_TYPE_HOST_RESET_PEN_STATE = 0x21;
constexpr uint8_t C_PROTO_TYPE_HOST_UNPAIR_PEN = 0x22;
constexpr uint8_t C_PROTO_TYPE_HOST_ENTER_DFU_MODE = 0x23;
constexpr uint8_t C_PROTO_TYPE_HOST_DISCONNECT_PEN = 0x24;
constexpr uint8_t C_PROTO_TYPE_HOST_IDENTIFY_PEN = 0x25;
constexpr uint8_t C_PROTO_TYPE_HOST_PRESENT = 0x26;
constexpr uint8_t C_PROTO_TYPE_DONGLE_OLEH = 0x30;
constexpr uint8_t C_PROTO_TYPE_DONGLE_PEN_CONFIG = 0x31;
constexpr uint8_t C_PROTO_TYPE_DONGLE_PEN_STATE = 0x32;
constexpr uint8_t C_PROTO_TYPE_DONGLE_PEN_NEW_FULL = 0x33;
constexpr uint8_t C_PROTO_TYPE_PEN_COORDINATE = 0x41;
constexpr uint8_t C_PROTO_TYPE_PEN_UP = 0x42;

// Header flags: pen events carry 1, every other message 0.
constexpr uint8_t C_PROTO_FLAGS_NONE = 0;
constexpr uint8_t C_PROTO_FLAGS_PEN_EVENT = 1;

// Whole-message sizes in bytes, header included; each type has exactly one.
constexpr uint16_t C_PROTO_HEADER_SZ = 5;
constexpr uint16_t C_PROTO_DEBUG_EVENT_SZ = 5;
constexpr uint16_t C_PROTO_HOST_EVENT_SZ = 5;
constexpr uint16_t C_PROTO_DONGLE_EVENT_SZ = 5;
constexpr uint16_t C_PROTO_LINK_EVENT_SZ = 5;
constexpr uint16_t C_PROTO_PEN_EVENT_SZ = 34;
constexpr uint16_t C_PROTO_INPUT_REPORT_SZ = 21;
// Every command addressed to one pen: header and pen id.
constexpr uint16_t C_PROTO_HOST_PEN_COMMAND_SZ = 13;

constexpr uint16_t C_PROTO_DEBUG_CLEAR_PAIRED_PENS_SZ = 5;
constexpr uint16_t C_PROTO_DEBUG_INITIATE_ENQUIRY_SZ = 5;
constexpr uint16_t C_PROTO_LINK_DISCONNECT_SZ = 5;
constexpr uint16_t C_PROTO_HOST_HELO_SZ = 9;
constexpr uint16_t C_PROTO_HOST_RESET_PEN_STATE_SZ = 13;
constexpr uint16_t C_PROTO_HOST_UNPAIR_PEN_SZ = 13;
constexpr uint16_t C_PROTO_HOST_ENTER_DFU_MODE_SZ = 5;
constexpr uint16_t C_PROTO_HOST_DISCONNECT_PEN_SZ = 13;
constexpr uint16_t C_PROTO_HOST_IDENTIFY_PEN_SZ = 13;
constexpr uint16_t C_PROTO_HOST_PRESENT_SZ = 5;
constexpr uint16_t C_PROTO_DONGLE_OLEH_SZ = 37;
constexpr uint16_t C_PROTO_DONGLE_PEN_CONFIG_SZ = 21;
constexpr uint16_t C_PROTO_DONGLE_PEN_STATE_SZ = 20;
constexpr uint16_t C_PROTO_DONGLE_PEN_NEW_FULL_SZ = 15;
constexpr uint16_t C_PROTO_PEN_COORDINATE_SZ = 34;
constexpr uint16_t C_PROTO_PEN_UP_SZ = 34;

}  // namespace PROTO
}  // namespace Corvane
