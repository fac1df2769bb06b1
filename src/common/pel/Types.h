#pragma once

#include <cstdint>
#include <string>

namespace Corvane {
namespace PEL {

// The pen's 64-bit identifier as the dongle reports it; all ones is no pen.
typedef uint64_t PenId;
const PenId C_PENID_INVALID = 0xFFFFFFFFFFFFFFFFULL;

// The pen's ink and device codes as the dongle reports them.
typedef uint16_t ColourId;
typedef uint16_t DeviceId;

// A session is named after its initial path; folders and sheets by their ids.
typedef std::string SessionId;
typedef std::string FolderId;
typedef std::string WorksheetId;

// Pads A to D are 0 to 3, virtual sheets 4, no pad -1.
typedef int16_t PadId;
// The paper kind; 0xFFFF is none.
typedef uint16_t PaperId;
const PaperId C_PAPERID_A1 = 1;

}  // namespace PEL
}  // namespace Corvane
