#pragma once

// What the pens write for the manual's pictures: on five sheets of the four pads, the kind of
// thing people put on a flipchart (a heading, lists, boxes with arrows, a ring around an
// idea), in looped strokes that read as handwriting at a glance. Sheet units, 2121 x 3000 a
// sheet; each stroke is one pen-down to pen-up.

#include "support/SimulatedDongle.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Corvane {
namespace Manual {

class ManualSheets {
public:
    using Stroke = std::vector<std::pair<int32_t, int32_t>>;
    struct Sheet {
        char pad;
        int number;
        PROTO::PenId pen;
        std::vector<Stroke> strokes;
    };

    // Blue, red and green ink awake with good, fair and weak links, the red pen with a paper
    // alarm and the green one with a battery alarm; black ink, which the pictures show
    // asleep.
    static std::vector<TEST::SimulatedDongle::Pen> pens()
    {
        const uint32_t awake = TEST::SimulatedDongle::C_AWAKE;
        return {pen(0x1001, 9, 240, awake), pen(0x1002, 119, 212, awake | 0x02),
                pen(0x1003, 54, 170, awake | 0x40), pen(0x1004, 7, 236, awake)};
    }
    static PROTO::PenId sleepingPen() { return 0x1004; }

    // In the order written: the last is the newest.
    static std::vector<Sheet> sheets()
    {
        return {{'A', 2, 0x1001, list()},
                {'D', 7, 0x1004, matrix()},
                {'C', 5, 0x1003, mindMap()},
                {'B', 3, 0x1002, flow()},
                {'A', 1, 0x1001, workshop()}};
    }

    static TEST::SimulatedDongle::Script script(const Sheet& sheet)
    {
        TEST::SimulatedDongle::Script all;
        for (const Stroke& stroke : sheet.strokes) {
            const auto one =
                TEST::SimulatedDongle::stroke(sheet.pen, stroke, sheet.pad, sheet.number);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }

private:
    static TEST::SimulatedDongle::Pen pen(PROTO::PenId id, PROTO::ColourId ink, uint8_t qol,
                                          uint32_t flags)
    {
        TEST::SimulatedDongle::Pen p{id, ink};
        p.qol = qol;
        p.flags = flags;
        return p;
    }

    // A word of `letters` letters from (x, y) on its base line, `height` high, one stroke,
    // slanted as a hand writes: loops (e, l), humps (n, m) and loops below the line (g, y);
    // `seed` picks the letters, so that no two words look alike.
    static Stroke word(int x, int y, int letters, int height, int seed)
    {
        Stroke stroke;
        const double width = height * 0.55;
        const int steps = 12;
        for (int letter = 0; letter < letters; ++letter) {
            const int kind = (letter * 5 + seed * 3 + letter * letter) % 7;
            const double tall = kind == 0 ? 2.0 : 1.0;
            for (int i = letter == 0 ? 0 : 1; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps;
                const double angle = 2 * M_PI * t;
                double dx = width * (letter + t);
                double dy;
                if (kind == 6) {  // below the line
                    dx -= 0.3 * width * std::sin(angle);
                    dy = 0.9 * height * (1 - std::cos(angle)) / 2;
                } else if (kind % 2 == 1) {  // a hump
                    dy = -height * std::sin(M_PI * t);
                } else {  // a loop
                    dx -= 0.35 * width * std::sin(angle);
                    dy = -tall * height * (1 - std::cos(angle)) / 2;
                }
                stroke.emplace_back(static_cast<int32_t>(x + dx - 0.25 * dy),
                                    static_cast<int32_t>(y + dy));
            }
        }
        return stroke;
    }

    // Words of the given lengths along a line, each its own stroke; returns the line's end.
    static int line(std::vector<Stroke>& strokes, int x, int y, std::vector<int> letters,
                    int height = 60)
    {
        for (size_t i = 0; i < letters.size(); ++i) {
            strokes.push_back(word(x, y, letters[i], height, static_cast<int>(i) + x + y));
            x += static_cast<int>(letters[i] * height * 0.55 + height * 0.8);
        }
        return x;
    }

    static Stroke segment(int x0, int y0, int x1, int y1)
    {
        Stroke stroke;
        const int steps = std::max(2, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 12));
        for (int i = 0; i <= steps; ++i) {
            stroke.emplace_back(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
        return stroke;
    }

    // An ellipse, closed a little past its start as a hand closes it.
    static Stroke ring(int cx, int cy, int rx, int ry)
    {
        Stroke stroke;
        for (int a = 0; a <= 380; a += 5) {
            const double r = a * M_PI / 180;
            stroke.emplace_back(static_cast<int32_t>(cx + rx * std::cos(r)),
                                static_cast<int32_t>(cy + ry * std::sin(r)));
        }
        return stroke;
    }

    static Stroke box(int x, int y, int w, int h)
    {
        Stroke stroke = segment(x, y, x + w, y);
        for (const Stroke& side : {segment(x + w, y, x + w, y + h), segment(x + w, y + h, x, y + h),
                                   segment(x, y + h, x, y)}) {
            stroke.insert(stroke.end(), side.begin() + 1, side.end());
        }
        return stroke;
    }

    // A shaft and a head, two strokes.
    static void arrow(std::vector<Stroke>& strokes, int x0, int y0, int x1, int y1)
    {
        strokes.push_back(segment(x0, y0, x1, y1));
        const double angle = std::atan2(y1 - y0, x1 - x0);
        const auto wing = [&](double turn) {
            return std::make_pair(static_cast<int>(x1 - 70 * std::cos(angle + turn)),
                                  static_cast<int>(y1 - 70 * std::sin(angle + turn)));
        };
        const auto left = wing(0.5);
        const auto right = wing(-0.5);
        Stroke head = segment(left.first, left.second, x1, y1);
        const Stroke back = segment(x1, y1, right.first, right.second);
        head.insert(head.end(), back.begin() + 1, back.end());
        strokes.push_back(head);
    }

    static Stroke tick(int x, int y)
    {
        Stroke stroke = segment(x, y, x + 30, y + 40);
        const Stroke up = segment(x + 30, y + 40, x + 90, y - 50);
        stroke.insert(stroke.end(), up.begin() + 1, up.end());
        return stroke;
    }

    static std::vector<Stroke> workshop()
    {
        std::vector<Stroke> s;
        const int end = line(s, 260, 420, {8, 5}, 110);
        s.push_back(segment(240, 500, end - 60, 490));
        const std::vector<std::vector<int>> items = {{5, 3, 7}, {6, 4}, {4, 8, 3}, {7, 5, 2, 4}};
        for (size_t i = 0; i < items.size(); ++i) {
            const int y = 800 + static_cast<int>(i) * 230;
            s.push_back(ring(300, y - 30, 14, 14));
            line(s, 380, y, items[i]);
        }
        s.push_back(ring(1080, 1880, 560, 200));
        line(s, 760, 1920, {6, 6}, 80);
        arrow(s, 1080, 2100, 1080, 2420);
        line(s, 780, 2600, {5, 7});
        return s;
    }

    static std::vector<Stroke> flow()
    {
        std::vector<Stroke> s;
        line(s, 300, 380, {7, 4}, 90);
        for (int i = 0; i < 3; ++i) {
            const int y = 650 + i * 760;
            s.push_back(box(560, y, 1000, 380));
            line(s, 680, y + 230, {5, 6});
            if (i < 2) {
                arrow(s, 1060, y + 400, 1060, y + 740);
            }
        }
        return s;
    }

    static std::vector<Stroke> mindMap()
    {
        std::vector<Stroke> s;
        s.push_back(ring(1060, 1500, 330, 170));
        line(s, 840, 1520, {6}, 80);
        const int ends[][2] = {{420, 700}, {1700, 700}, {420, 2300}, {1700, 2300}};
        for (const auto& end : ends) {
            s.push_back(
                segment(1060 + (end[0] - 1060) / 3, 1500 + (end[1] - 1500) / 3, end[0], end[1]));
            line(s, end[0] - 200, end[1] - 40, {4, 3});
        }
        return s;
    }

    static std::vector<Stroke> matrix()
    {
        std::vector<Stroke> s;
        line(s, 300, 380, {6, 5}, 90);
        for (int row = 0; row <= 5; ++row) {
            s.push_back(segment(260, 600 + row * 360, 1860, 600 + row * 360));
        }
        s.push_back(segment(1260, 600, 1260, 2400));
        for (int row = 0; row < 5; ++row) {
            line(s, 320, 820 + row * 360, {4 + row % 3, 3});
            if (row % 2 == 0) {
                s.push_back(tick(1480, 790 + row * 360));
            }
        }
        return s;
    }

    static std::vector<Stroke> list()
    {
        std::vector<Stroke> s;
        line(s, 300, 400, {5, 6}, 100);
        for (int i = 0; i < 7; ++i) {
            line(s, 300, 750 + i * 260, {3 + i % 4, 5, 2 + i % 3});
        }
        return s;
    }
};

}  // namespace Manual
}  // namespace Corvane
