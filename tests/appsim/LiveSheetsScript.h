#pragma once

// The strokes that the simulated receiver plays for the live pages: on each
// of several sheets of different pads, one pen writes a solid block (a dense
// zig-zag, so that even a small sheet view shows the pen's pure colour) and a
// wave. Sheets are written one after the other, so the pages have a newest
// sheet to follow at every moment.

#include "support/SimulatedDongle.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Corvane {
namespace TEST {

struct LiveSheetsScript {
    struct Page {
        char pad;
        int number;
        PROTO::PenId pen;
    };

    // Blue, red, green and black ink (the model's colour ids).
    static std::vector<SimulatedDongle::Pen> pens()
    {
        return {{0x1001, 9}, {0x1002, 119}, {0x1003, 54}, {0x1004, 7}};
    }

    static std::vector<Page> pages()
    {
        return {{'A', 1, 0x1001},
                {'B', 3, 0x1002},
                {'C', 5, 0x1003},
                {'D', 7, 0x1004},
                {'A', 2, 0x1001}};
    }

    // Everything written on one sheet, pen-ups included.
    static SimulatedDongle::Script strokesFor(const Page& page)
    {
        std::vector<std::pair<int32_t, int32_t>> block;
        for (int32_t y = 0; y <= 360; ++y) {
            block.emplace_back(y % 2 == 0 ? 300 : 900, 400 + y);
        }
        std::vector<std::pair<int32_t, int32_t>> wave;
        for (int i = 0; i <= 120; ++i) {
            wave.emplace_back(300 + i * 12,
                              1200 + static_cast<int32_t>(200 * std::sin(i * 0.15 + page.number)));
        }
        SimulatedDongle::Script script =
            SimulatedDongle::stroke(page.pen, block, page.pad, page.number);
        const SimulatedDongle::Script second =
            SimulatedDongle::stroke(page.pen, wave, page.pad, page.number);
        script.insert(script.end(), second.begin(), second.end());
        return script;
    }
};

}  // namespace TEST
}  // namespace Corvane
