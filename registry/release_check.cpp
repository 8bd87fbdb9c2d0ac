#include "registry/release_check.h"

#include <windows.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <string>

#include "registry/message_box.h"

namespace Vorn {
namespace {

// "这是一个debug dll, 却发现了 release.txt!, 这是不是应该用release版呀？ 组件ID: "
// (This is a debug DLL, yet release.txt was found! Should the release one be used? Component ID: )
constexpr char kMarkerText[] =
    "\xD5\xE2\xCA\xC7\xD2\xBB\xB8\xF6"
    "debug dll, \xC8\xB4\xB7\xA2\xCF\xD6\xC1\xCB release.txt!, "
    "\xD5\xE2\xCA\xC7\xB2\xBB\xCA\xC7\xD3\xA6\xB8\xC3\xD3\xC3release\xB0\xE6\xD1\xBD\xA3\xBF "
    "\xD7\xE9\xBC\xFEID: ";
// "启动执行体" (the start-up executable)
constexpr char kExecutableText[] = "\xC6\xF4\xB6\xAF\xD6\xB4\xD0\xD0\xCC\xE5";
// ", 是否继续？" (, go on?)
constexpr char kQuestionText[] = ", \xCA\xC7\xB7\xF1\xBC\xCC\xD0\xF8\xA3\xBF";

}  // namespace

void CheckReleaseFile(const char* id) {
    wchar_t base_path[1024];
    if (!GetBasePath(base_path)) return;
    const std::wstring path = std::wstring(base_path) + L"release.txt";
    char file[1024] = {};
    if (!WideToNarrow(file, path.c_str(), sizeof file)) return;

    // This mode neither creates nor truncates, and shares the file with everybody.
    const std::fstream marker(file, std::ios::in | std::ios::out);
    if (!marker.is_open()) return;

    char mess[512] = {};
    std::snprintf(mess, sizeof mess, "%s%s%s", kMarkerText, id ? id : kExecutableText,
                  kQuestionText);
    if (!VornMessageYesNo(mess)) std::exit(0);
}

bool GetBasePath(wchar_t* base_path) {
    const DWORD length = GetModuleFileNameW(nullptr, base_path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;

    wchar_t* const backslash = std::wcsrchr(base_path, L'\\');
    wchar_t* const file_name = backslash ? backslash + 1 : base_path;
    *file_name = L'\0';
    return true;
}

bool WideToNarrow(char* destination, const wchar_t* source, std::size_t count) {
    // The client may share this runtime, and with it the locale.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    // Measured first, since a cut text can look complete. An unconvertible one measures SIZE_MAX.
    const bool fits = std::wcstombs(nullptr, source, 0) < count;
    if (fits) std::wcstombs(destination, source, count);
    std::setlocale(LC_ALL, previous.c_str());
    return fits;
}

}  // namespace Vorn
