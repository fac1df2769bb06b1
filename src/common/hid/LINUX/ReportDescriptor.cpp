/*
 * Walks a HID report descriptor item by item and works out the largest input and output report in
 * bytes. Global items change a running state, and each Input or Output item adds that state's size
 * times count to the total of the current report id. The totals become byte sizes only after the
 * last item. The constructor runs the whole parse, so an object's results are fixed from then on.
 */
#include "common/hid/LINUX/ReportDescriptor.h"

#include "common/util/Log.h"

#include <map>
#include <vector>

namespace Corvane {
namespace HID {

namespace {

// Item prefixes: bits 0-1 the data size code, bits 2-3 the type, bits 4-7 the tag.
enum ItemType { ITEM_MAIN = 0, ITEM_GLOBAL = 1 };
enum MainTag { MAIN_INPUT = 0x8, MAIN_OUTPUT = 0x9 };
enum GlobalTag {
    GLOBAL_REPORT_SIZE = 0x7,
    GLOBAL_REPORT_ID = 0x8,
    GLOBAL_REPORT_COUNT = 0x9,
    GLOBAL_PUSH = 0xA,
    GLOBAL_POP = 0xB
};
const uint8_t C_LONG_ITEM = 0xFE;
const uint64_t C_MAX_REPORT_BITS = ReportDescriptor::C_MAX_REPORT_BYTES * 8;

struct GlobalState {
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

// Data bits of each report, by report id.
typedef std::map<uint32_t, uint64_t> ReportBits;

bool addBits(ReportBits& reports, const GlobalState& state)
{
    const uint64_t bits = static_cast<uint64_t>(state.reportSize) * state.reportCount;
    uint64_t& total = reports[state.reportId];
    // Subtracting from the limit cannot wrap, since a stored total never exceeds it, and the
    // product of two 32-bit values fits in 64 bits.
    if (bits > C_MAX_REPORT_BITS - total)
        return false;
    total += bits;
    return true;
}

int32_t largestReport(const ReportBits& reports, bool withIdByte)
{
    uint64_t largest = 0;
    for (const auto& report : reports) {
        if (report.second == 0)
            continue;
        // Bits round up to whole bytes before the id byte is added: 12 bits give 2 bytes, or 3
        // with an id.
        const uint64_t bytes = (report.second + 7) / 8 + (withIdByte ? 1 : 0);
        if (bytes > largest)
            largest = bytes;
    }
    return static_cast<int32_t>(largest);
}

uint32_t littleEndian(const uint8_t* data, size_t n)
{
    uint32_t value = 0;
    for (size_t i = n; i > 0; --i)
        value = (value << 8) | data[i - 1];
    return value;
}

}  // namespace

ReportDescriptor::ReportDescriptor(const uint8_t* bytes, size_t n)
    : m_valid(false), m_usesReportIds(false), m_maxInput(0), m_maxOutput(0)
{
    CORVANE_LOG(UTIL::logTRACE) << "ReportDescriptor::ReportDescriptor( const uint8_t*, " << n
                                << " )";
    m_valid = parse(bytes, n);
    // A failed parse may already have set the report-id flag, so all results are cleared.
    if (!m_valid) {
        m_usesReportIds = false;
        m_maxInput = 0;
        m_maxOutput = 0;
    }
}

bool ReportDescriptor::parse(const uint8_t* bytes, size_t n)
{
    GlobalState state;
    std::vector<GlobalState> pushed;
    ReportBits input;
    ReportBits output;
    size_t pos = 0;
    while (pos < n) {
        const uint8_t prefix = bytes[pos];
        if (prefix == C_LONG_ITEM) {
            // Long items carry nothing about report sizes; skip them whole.
            if (n - pos < 3 || n - pos - 3 < bytes[pos + 1])
                return false;
            pos += 3 + bytes[pos + 1];
            continue;
        }
        // Size code 3 means four data bytes; 0 to 2 stand for themselves. The bytes 0x75 0x08 read
        // as one data byte, type 1, tag 7: report size 8.
        const size_t dataSize = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (n - pos - 1 < dataSize)
            return false;
        const uint32_t value = littleEndian(bytes + pos + 1, dataSize);
        const unsigned type = (prefix >> 2) & 0x3;
        const unsigned tag = prefix >> 4;
        pos += 1 + dataSize;

        if (type == ITEM_MAIN) {
            if (tag == MAIN_INPUT && !addBits(input, state))
                return false;
            if (tag == MAIN_OUTPUT && !addBits(output, state))
                return false;
        } else if (type == ITEM_GLOBAL) {
            switch (tag) {
            case GLOBAL_REPORT_SIZE:
                state.reportSize = value;
                break;
            case GLOBAL_REPORT_COUNT:
                state.reportCount = value;
                break;
            case GLOBAL_REPORT_ID:
                if (value == 0 || value > 0xFF)
                    return false;
                state.reportId = value;
                m_usesReportIds = true;
                break;
            case GLOBAL_PUSH:
                // The saved state includes the report id, so a Pop also returns to the earlier
                // report's total.
                pushed.push_back(state);
                break;
            case GLOBAL_POP:
                if (pushed.empty())
                    return false;
                state = pushed.back();
                pushed.pop_back();
                break;
            default:
                break;
            }
        }
    }
    // This waits for the end because the id byte counts for every report once any Report ID item
    // was seen, even for fields declared before it.
    m_maxInput = largestReport(input, m_usesReportIds);
    m_maxOutput = largestReport(output, m_usesReportIds);
    return true;
}

}  // namespace HID
}  // namespace Corvane
