#pragma once

// Shared by the editor's tests: a fresh session with sheets in a given order
// of last event, and strokes on them.

#include "hci/SheetFixture.h"

#include <QString>

#include <ctime>
#include <initializer_list>
#include <string>

namespace Corvane {
namespace TEST {

class EditorFixture : public SheetFixture {
protected:
    // Sheets latest first: the first id gets the latest time.
    void sheetsInOrder(std::initializer_list<std::string> ids)
    {
        std::time_t time = 1000 + static_cast<std::time_t>(ids.size());
        for (const std::string& id : ids) {
            addSheet(id, time--);
        }
    }

    static QString q(const char* text) { return QString::fromUtf8(text); }
};

}  // namespace TEST
}  // namespace Corvane
