#pragma once

#include <QtGlobal>

namespace Corvane {
namespace HCI {

// When a bounded field tells its owner that it refused typed text (a key, a
// composed text): the first refusal is told; later ones only once the text
// has been shorter than it was at the refusal told, or has been replaced by
// the program (a load). So keys typed at the limit give one message, not one
// a key, and a user who has made room and then runs into the limit again is
// told again. A paste or a drop is one deliberate act, told every time, and
// leaves the notice as it was.
// Main thread only.
class RefusalNotice {
public:
    // True when refusing typed text in a text of this length is to be told.
    bool shouldTell(qsizetype length);
    // The user changed the text to this length.
    void textEdited(qsizetype length);
    // The program replaced the text: the next refusal is told.
    void reset();

private:
    bool m_told = false;
    qsizetype m_toldLength = 0;
};

}  // namespace HCI
}  // namespace Corvane
