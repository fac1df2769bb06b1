#include "zerOdori/platform/ModalGuard.h"

namespace Corvane {
namespace HCI {
namespace Platform {

int ModalGuard::s_open = 0;

ModalGuard::ModalGuard()
{
    ++s_open;
}

ModalGuard::~ModalGuard()
{
    --s_open;
}

bool ModalGuard::isModalOpen()
{
    return s_open > 0;
}

int ModalGuard::openCount()
{
    return s_open;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
