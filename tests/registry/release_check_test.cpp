// The release marker. The sample libraries lie in another folder than this program.
#include "registry/release_check.h"

#include <clocale>
#include <filesystem>
#include <fstream>

#include "tests/support/boxes.h"
#include "tests/support/client.h"

namespace {

namespace fs = std::filesystem;

fs::path ModuleFolder(HMODULE module) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// A "release.txt" that lasts as long as this object.
struct Marker {
    explicit Marker(const fs::path& folder = ModuleFolder(nullptr)) : path(folder / "release.txt") {
        fs::create_directories(folder);
        std::ofstream(path) << "kept";
    }
    ~Marker() { fs::remove(path); }

    const fs::path path;
};

// Answers GetModuleFileNameW as the system would for an executable of this name.
std::wstring executable;
DWORD WINAPI FakeFileName(HMODULE, wchar_t* buffer, DWORD size) {
    lstrcpynW(buffer, executable.c_str(), static_cast<int>(size));
    return std::min<DWORD>(executable.size(), size);
}

// A marker that a crashed run left behind would put a question to every test of this program.
struct NoStaleMarker : testing::Environment {
    void SetUp() override { fs::remove(ModuleFolder(nullptr) / "release.txt"); }
};
const auto* const no_stale_marker = testing::AddGlobalTestEnvironment(new NoStaleMarker);

class ReleaseCheck : public testing::Test {
protected:
    Boxes boxes;
};

TEST_F(ReleaseCheck, EachLibraryAsksAfterItHasRegisteredAndYesGoesOn) {
    const Marker marker;
    const HWND owner =
        CreateWindowA("STATIC", "", WS_VISIBLE, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    boxes.answer = [&] {
        EXPECT_TRUE(Find("Alpha"));
        EXPECT_TRUE(std::fstream(marker.path).is_open());  // Others may write it meanwhile.
        return IDYES;
    };

    const Library alpha = Load("alpha.dll");
    const Library beta = Load("beta.dll");
    const Vorn::VornModuleRegister nameless(nullptr, nullptr, nullptr);

    boxes.Expect(kQuestionStyle,
                 {MarkerText("Alpha"), MarkerText("Beta"), MarkerText("启动执行体")});
    EXPECT_EQ(fs::file_size(marker.path), 4u);
    EXPECT_TRUE(DeleteFileW(marker.path.c_str()));  // Fails if it is still open.
    DestroyWindow(owner);
}

TEST_F(ReleaseCheck, AnyOtherAnswerEndsTheProcessInsideTheLoad) {
    const Marker marker;
    for (const int answer : {IDNO, 0}) {
        boxes.answer = [=] { return answer; };
        EXPECT_EXIT(Load("alpha.dll"), testing::ExitedWithCode(0), "");
    }
}

TEST_F(ReleaseCheck, OnlyAWritableFileBesideTheExecutableCounts) {
    const fs::path path = ModuleFolder(nullptr) / "release.txt";
    const Marker beside_library(ModuleFolder(Load("alpha.dll").get()));
    Load("alpha.dll");
    EXPECT_FALSE(fs::exists(path));

    fs::create_directory(path);
    Load("alpha.dll");
    fs::remove(path);

    // A read-only attribute would not stop root, who runs CI; a reader that shuts writers out does.
    const Marker marker;
    const Handle reader = Own(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    Load("alpha.dll");
    boxes.ExpectNone();
}

TEST_F(ReleaseCheck, PathCountsOnlyIfItIsWholeAndConvertible) {
    ASSERT_EQ(GetACP(), 1252u);
    const std::wstring folder = ModuleFolder(nullptr).wstring() + L"\\";
    // The first and the second are what a lost or a partial path would lead to.
    const Marker markers[] = {Marker(fs::current_path()), Marker(folder), Marker(folder + L"€"),
                              Marker(folder + L"组")};
    const auto of_length = [&](std::size_t n) {
        return folder + std::wstring(n - folder.size(), L'a');
    };
    const struct {
        const char* what;
        std::wstring path;
        bool asks;
    } cases[] = {
        {"no folder", L"client.exe", true},
        {"unreadable", L"", false},
        {"longest", of_length(259), true},
        {"cut off", of_length(260), false},
        {"in the user's code page", folder + L"€\\client.exe", true},
        {"outside it", folder + L"组\\client.exe", false},
    };

    const Detour detour(GetModuleFileNameW, FakeFileName);
    for (const auto& [what, path, asks] : cases) {
        SCOPED_TRACE(what);
        executable = path;
        Vorn::CheckReleaseFile("Id");
        boxes.Expect(kQuestionStyle, std::vector<std::string>(asks, MarkerText("Id")));
    }
}

TEST_F(ReleaseCheck, ConversionRefusesToCut) {
    char narrow[4];
    EXPECT_FALSE(Vorn::WideToNarrow(narrow, L"four", sizeof narrow));
    ASSERT_TRUE(Vorn::WideToNarrow(narrow, L"two", sizeof narrow));
    EXPECT_STREQ(narrow, "two");
}

TEST_F(ReleaseCheck, LoadLeavesTheClientsLocaleAlone) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "German"), nullptr);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    Load("alpha.dll");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
