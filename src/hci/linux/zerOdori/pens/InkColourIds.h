#pragma once

#include <QString>

namespace Corvane {
namespace HCI {

// The ink colour ids a pen reports in its configuration.
struct InkColourIds {
    static constexpr int C_BLACK = 7;
    static constexpr int C_BLUE = 9;
    static constexpr int C_GREEN = 54;
    static constexpr int C_RED = 119;

    // The picture names of one set, by ink.
    struct Pictures {
        const char* black;
        const char* blue;
        const char* green;
        const char* red;
        // For any other id.
        const char* other;
    };

    static QString pictureOf(int colourId, const Pictures& pictures)
    {
        switch (colourId) {
        case C_BLACK:
            return pictures.black;
        case C_BLUE:
            return pictures.blue;
        case C_GREEN:
            return pictures.green;
        case C_RED:
            return pictures.red;
        default:
            return pictures.other;
        }
    }
};

}  // namespace HCI
}  // namespace Corvane
