// Real component libraries in a real process. alpha.dll and twin.dll both register "Alpha".
#include <atomic>
#include <thread>

#include "tests/support/boxes.h"
#include "tests/support/client.h"
#include "tests/support/wait.h"

namespace {

// Which library serves `id`, found by making and destroying one of its objects.
std::string Maker(const char* id) {
    const auto module = Find(id);
    if (!module) return "none";
    void* const object = module->create();
    std::string library = static_cast<const char*>(object);
    Manager().AddInstance(reinterpret_cast<int>(object), module->destroy);
    Manager().DestroyInstance(reinterpret_cast<int>(object));
    return library;
}

TEST(Libraries, ShareOneManagerUntilItsCreatorUnloads) {
    Library alpha = Load("alpha.dll");
    int value = -1;
    Manager().GetUserData(&value);
    EXPECT_EQ(value, 0);
    Manager().SetUserData(-7);

    Library beta = Load("beta.dll");
    EXPECT_EQ(Maker("Alpha"), "alpha");
    EXPECT_EQ(Maker("Beta"), "beta");
    beta.reset();
    EXPECT_EQ(Maker("Alpha"), "alpha");
    EXPECT_EQ(Maker("Beta"), "none");
    Manager().GetUserData(&value);
    EXPECT_EQ(value, -7);

    alpha.reset();
    EXPECT_FALSE(OpenMapping());
    beta = Load("beta.dll");
    EXPECT_EQ(Maker("Alpha"), "none");
    EXPECT_EQ(Maker("Beta"), "beta");
}

TEST(Libraries, MappingHoldsTheBlockAndTheBlockItsHandle) {
    const Library alpha = Load("alpha.dll");
    const TwoWords mapping = ReadMapping().value();
    EXPECT_EQ(mapping[1], nullptr);

    const void* view = MapViewOfFile(ReadBlock()[0], FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(*static_cast<const TwoWords*>(view), mapping);
    UnmapViewOfFile(view);
}

TEST(Libraries, EachTwinTakesItsOwnRecordWithIt) {
    Boxes boxes;
    const Library creator = Load("beta.dll");
    for (const bool earlier_first : {true, false}) {
        Library alpha = Load("alpha.dll");
        Library twin = Load("twin.dll");
        boxes.Expect(kWarningStyle, {DuplicateText("Alpha")});
        EXPECT_EQ(Maker("Alpha"), "alpha");

        (earlier_first ? alpha : twin).reset();
        EXPECT_EQ(Maker("Alpha"), earlier_first ? "twin" : "alpha");
        (earlier_first ? twin : alpha).reset();
        EXPECT_EQ(Maker("Alpha"), "none");
    }
}

TEST(Libraries, CreatorMayUnloadFirst) {
    Library alpha = Load("alpha.dll");
    Library beta = Load("beta.dll");
    // The loader swallows a crash in an unloading library, so it is watched for here.
    static bool crashed = false;
    void* const handler = AddVectoredExceptionHandler(TRUE, [](EXCEPTION_POINTERS*) WINAPI -> LONG {
        crashed = true;
        return EXCEPTION_CONTINUE_SEARCH;
    });
    alpha.reset();
    beta.reset();
    RemoveVectoredExceptionHandler(handler);
    EXPECT_FALSE(crashed);
    EXPECT_FALSE(OpenMapping());
}

TEST(Libraries, MappingThatAClientKeepsOpenHoldsNoFreedBlock) {
    Library alpha = Load("alpha.dll");
    const Handle kept = OpenMapping();
    alpha.reset();
    EXPECT_EQ(ReadMapping(), TwoWords{});

    const Library beta = Load("beta.dll");
    EXPECT_EQ(Maker("Beta"), "beta");
}

TEST(Libraries, RealWarningBoxHoldsTheLoadUntilItIsClosed) {
    const Library alpha = Load("alpha.dll");
    std::atomic<bool> running{false};
    std::atomic<bool> seen{false};
    std::atomic<bool> loaded{false};
    std::thread user([&] {
        running = true;
        EXPECT_TRUE(WaitUntil([&] {
            const HWND box = FindWindowA(nullptr, "Vorn Message!");
            if (box && IsWindowVisible(box)) {
                seen = true;
                PostMessageW(box, WM_CLOSE, 0, 0);
            }
            return loaded.load();
        }));
    });
    EXPECT_TRUE(WaitUntil([&] { return running.load(); }));  // No thread starts during a load.

    const Library twin = Load("twin.dll");
    EXPECT_TRUE(seen);
    loaded = true;
    user.join();
}

// The manager asks where a record's function lies while it holds the module table's lock. A thread
// that asks about this one never gets an answer.
void* Trap() {
    return nullptr;
}
std::atomic<bool> trapped{false};

SIZE_T WINAPI QueryOrHang(const void* address, MEMORY_BASIC_INFORMATION* region, SIZE_T size) {
    if (address == reinterpret_cast<const void*>(Trap)) {
        trapped = true;
        Sleep(INFINITE);
    }
    return VirtualQueryEx(GetCurrentProcess(), address, region, size);
}

TEST(LibrariesDeathTest, ProcessEndsThoughAThreadHoldsTheModuleTable) {
    const auto end_process = [] {
        const Library alpha = Load("alpha.dll");
        const Detour detour(VirtualQuery, QueryOrHang);
        Manager().RegisterModule("Trap", Trap, nullptr);
        std::thread([] { Manager().UnregisterModule("Trap"); }).detach();
        ExitProcess(WaitUntil([] { return trapped.load(); }) ? 7 : 1);
    };
    EXPECT_EXIT(end_process(), testing::ExitedWithCode(7), "");
}

}  // namespace
