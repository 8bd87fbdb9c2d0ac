// The release marker: a writable "release.txt" beside the client's executable.
#pragma once

#include <cstddef>

namespace Vorn {

// If the marker is there, asks whether to go on with the component `id` (null: the executable
// itself). Any answer but Yes ends the process with exit code 0.
void CheckReleaseFile(const char* id);

// Writes the executable's folder, with its last backslash, into `base_path`, which holds at least
// MAX_PATH characters. False if the executable's path cannot be read whole.
bool GetBasePath(wchar_t* base_path);

// Converts to the user's code page. False, with no usable text, unless all of `source` and its
// terminator can be written in `count` bytes. The runtime's locale is afterwards what it was.
bool WideToNarrow(char* destination, const wchar_t* source, std::size_t count);

}  // namespace Vorn
