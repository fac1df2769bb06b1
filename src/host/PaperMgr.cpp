/*
 * Computes sheet descriptions from a table of four pads. A pen's x is divided by the sheet stride
 * into an index that selects the pad; a printed sheet's name leads through its letter and number
 * to the same index. Both ways end in printedSheet(), so they agree on origin and size. Virtual
 * sheets have no place along x and are found by name only. The shared state is the instance,
 * created under a mutex, and an atomic counter.
 */
#include "host/PaperMgr.h"

#include "common/util/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Corvane {
namespace HOST {

namespace {

// Because of the 100 units, a position slightly left of a sheet's origin still counts to that
// sheet.
const int64_t C_LOOKUP_BASE = 0x177FFFBC;  // origin x of the first sheet minus 100
const int32_t C_ORIGIN_X = 0x17800020;
const int32_t C_ORIGIN_Y = 0x15800020;
const int64_t C_SHEET_STRIDE = 8192;
const uint16_t C_SHEET_WIDTH = 2121;
const uint16_t C_SHEET_HEIGHT = 3000;
const PEL::PadId C_VIRTUAL_PAD = 4;

// firstIndex is the sum of the sheets of the pads before it, 20 + 60 = 80 for C; a changed sheet
// count moves all later pads.
struct Pad {
    char letter;
    PEL::PadId padId;
    int64_t firstIndex;
    int64_t sheets;
};

// Pads lie one after the other along x, in sheet-index order.
const Pad C_PADS[] = {
    {'A', 0, 0, 20},
    {'B', 1, 20, 60},
    {'C', 2, 80, 60},
    {'D', 3, 140, 60},
};

std::string sheetName(char letter, int64_t number)
{
    return std::string(1, letter) + " " + std::to_string(number);
}

// Index 25 lies in pad B: 25 - 20 + 1 gives "B 6".
PEL::PaperInfoPtr printedSheet(const Pad& pad, int64_t index)
{
    const int32_t originX = static_cast<int32_t>(C_ORIGIN_X + index * C_SHEET_STRIDE);
    return std::make_shared<PEL::PaperInfo>(
        sheetName(pad.letter, index - pad.firstIndex + 1), pad.padId, PEL::C_PAPERID_A1,
        PEL::Point(originX, C_ORIGIN_Y), C_SHEET_WIDTH, C_SHEET_HEIGHT);
}

// The decimal number from the third character on, the way the C library reads
// it, or false when it does not fit 32 bits.
bool sheetNumber(const std::string& name, int64_t& number)
{
    // strtol sets errno only on failure, so an older value has to be cleared first.
    errno = 0;
    const long value = std::strtol(name.c_str() + 2, nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    number = value;
    return true;
}

}  // namespace

PaperMgrPtr PaperMgr::s_instance;
boost::mutex PaperMgr::s_mutex;
std::atomic<uint32_t> PaperMgr::s_vId(1);

PaperMgrPtr PaperMgr::getInstance()
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperMgr::getInstance( )";
    boost::mutex::scoped_lock lock(s_mutex);
    if (!s_instance)
        s_instance.reset(new PaperMgr());
    return s_instance;
}

PaperMgr::PaperMgr()
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperMgr::PaperMgr( )";
}

PaperMgr::~PaperMgr()
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperMgr::~PaperMgr( )";
}

PEL::PaperInfoPtr PaperMgr::findPaperInfo(int x, int y) const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperMgr::findPaperInfo( int, int )";
    (void)y;  // the sheets lie side by side along x
    // 64 bits, so that no x can overflow; the quotient truncates toward zero.
    const int64_t index = (static_cast<int64_t>(x) - C_LOOKUP_BASE) / C_SHEET_STRIDE;
    // Index 20 is past pad A's range of 0 to 19 and is the first sheet of B; index 200 matches no
    // pad.
    for (const Pad& pad : C_PADS) {
        if (index >= pad.firstIndex && index < pad.firstIndex + pad.sheets)
            return printedSheet(pad, index);
    }
    return PEL::PaperInfoPtr();
}

PEL::PaperInfoPtr PaperMgr::findPaperInfo(const std::string& name) const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperMgr::findPaperInfo( const std::string& )";
    int64_t number = 0;
    if (name.length() < 3 || !sheetNumber(name, number))
        return PEL::PaperInfoPtr();
    const char letter = name[0];
    if (letter == 'V') {
        if (number < 1)
            return PEL::PaperInfoPtr();
        return std::make_shared<PEL::PaperInfo>(sheetName(letter, number), C_VIRTUAL_PAD,
                                                PEL::C_PAPERID_A1, PEL::Point(0, 0), C_SHEET_WIDTH,
                                                C_SHEET_HEIGHT);
    }
    for (const Pad& pad : C_PADS) {
        // Names count from 1, indexes from 0: "C 3" becomes 80 + 3 - 1 = 82.
        if (letter == pad.letter && number >= 1 && number <= pad.sheets)
            return printedSheet(pad, pad.firstIndex + number - 1);
    }
    return PEL::PaperInfoPtr();
}

std::string PaperMgr::getNextVirtualId()
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperMgr::getNextVirtualId( )";
    // fetch_add returns the value before the step, so concurrent callers get different names.
    return "V " + std::to_string(s_vId.fetch_add(1));
}

bool operator!=(const PEL::Point& a, const PEL::Point& b)
{
    return a.x() != b.x() || a.y() != b.y();
}

}  // namespace HOST
}  // namespace Corvane
