#include "registry/message_box.h"

#include <windows.h>

namespace Vorn {
namespace {

int ShowBox(const char* text, UINT buttons) {
    return MessageBoxA(GetActiveWindow(), text, "Vorn Message!", buttons | MB_ICONEXCLAMATION);
}

}  // namespace

void VornMessage(const char* text) {
    ShowBox(text, MB_OK);
}

bool VornMessageYesNo(const char* text) {
    return ShowBox(text, MB_YESNO) == IDYES;
}

}  // namespace Vorn
