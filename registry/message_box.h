// The framework's modal message boxes. Texts are GBK bytes, which callers write as escapes so that
// no compiler's idea of the source encoding can change them.
#pragma once

namespace Vorn {

void VornMessage(const char* text);

// True for Yes alone; a box that cannot be shown counts as No.
bool VornMessageYesNo(const char* text);

}  // namespace Vorn
