#include "zerOdori/platform/Beep.h"

#include <QApplication>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {
int s_beeps = 0;
}

void Beep::beep()
{
    ++s_beeps;
    QApplication::beep();
}

int Beep::count()
{
    return s_beeps;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
