#pragma once

namespace Corvane {
namespace TEST {

// Raw pen x of the origin of printed sheet index i (A 1 is index 0), and the
// origin y that every sheet shares.
inline int sheetX(int index)
{
    return 0x17800020 + index * 8192;
}
const int C_SHEET_Y = 0x15800020;

}  // namespace TEST
}  // namespace Corvane
