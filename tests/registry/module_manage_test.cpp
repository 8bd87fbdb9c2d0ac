// The manager's two tables, on a manager of the test's own.
#include "registry/module_manage.h"

#include <atomic>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/boxes.h"
#include "tests/support/client.h"

namespace {

using Calls = std::vector<std::pair<int, int>>;  // Which destroy function, and its argument.
Calls destroyed;

template <int N>
void* Create() {
    return reinterpret_cast<void*>(N);
}

template <int N>
void __stdcall Destroy(void* object) {
    destroyed.emplace_back(N, reinterpret_cast<int>(object));
}

class ModuleManage : public testing::Test {
protected:
    ModuleManage() { destroyed.clear(); }

    template <int N>
    void Register(const char* id) {
        manager.RegisterModule(id, Create<N>, Destroy<N>);
    }

    // The N that `id` is found with, or 0.
    int Found(const char* id) {
        const auto module = Find(id, manager);
        return module ? reinterpret_cast<int>(module->create()) : 0;
    }

    Boxes boxes;
    Vorn::VornModuleManage manager;
};

TEST_F(ModuleManage, FindsExactIdentifiersAndOtherwiseWritesNothing) {
    char temporary[] = "Pad";
    Register<1>(temporary);
    temporary[0] = 'B';
    Register<2>("pad");
    Register<3>("Pad ");
    Register<4>(nullptr);
    manager.UnregisterModule(nullptr);
    manager.UnregisterModule("Pa");
    boxes.ExpectNone();

    EXPECT_EQ(Found("Pad"), 1);
    EXPECT_EQ(Found("pad"), 2);
    EXPECT_EQ(Found("Pad "), 3);
    EXPECT_EQ(Find("pad", manager).value().destroy, &Destroy<2>);
    for (const char* id : std::vector<const char*>{"Pa", "Bad", "", nullptr}) {
        Module module{Create<9>, Destroy<9>};
        EXPECT_FALSE(manager.FindModule(id, &module.create, &module.destroy));
        EXPECT_TRUE(module.create == &Create<9> && module.destroy == &Destroy<9>);
    }
}

TEST_F(ModuleManage, DuplicatesWarnOnceEachAndLeaveEarliestFirst) {
    Register<1>("Twin");
    Register<2>("Twin");
    Register<3>("Twin");
    boxes.Expect(kWarningStyle, {DuplicateText("Twin"), DuplicateText("Twin")});

    const std::string in_no_library = "Twin";
    for (const int expected : {1, 2, 3, 0}) {
        EXPECT_EQ(Found("Twin"), expected);
        manager.UnregisterModule(in_no_library.c_str());
    }
    Register<1>("Twin");
    boxes.ExpectNone();
}

TEST_F(ModuleManage, LongIdentifierIsCutInTheWarningAlone) {
    const std::string id(600, 'a');
    Register<1>(id.c_str());
    Register<2>(id.c_str());
    boxes.Expect(kWarningStyle, {DuplicateText(id.substr(0, 489))});
    EXPECT_EQ(Found(id.c_str()), 1);
}

TEST_F(ModuleManage, OtherThreadsCanLookUpWhileTheWarningIsShown) {
    Register<1>("Twin");
    std::future<int> lookup;
    boxes.answer = [&] {
        lookup = std::async(std::launch::async, [&] { return Found("Twin"); });
        EXPECT_EQ(lookup.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        return IDOK;
    };
    Register<2>("Twin");
    EXPECT_EQ(lookup.get(), 1);
}

TEST_F(ModuleManage, LookupIsSafeWhileAnotherThreadChangesTheTable) {
    // Each round moves the records, and with them the one being looked for.
    const std::string id(100, 'a');
    Register<1>(id.c_str());
    boxes.answer = [] { return IDOK; };
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int round = 0; round < 5000; ++round) {
            Register<1>(id.c_str());
            manager.UnregisterModule(id.c_str());
        }
        done = true;
    });
    int misses = 0;
    while (!done) misses += Found(id.c_str()) != 1;
    loader.join();
    EXPECT_EQ(misses, 0);
}

TEST_F(ModuleManage, DestroysAnInstanceOnceWithItsLatestFunction) {
    manager.AddInstance(-16, Destroy<1>);
    manager.AddInstance(8, Destroy<1>);
    manager.AddInstance(8, Destroy<2>);
    manager.AddInstance(12, Destroy<1>);
    manager.AddInstance(12, nullptr);
    for (const int key : {4, 8, 8, 12, -16}) manager.DestroyInstance(key);
    Vorn::VornModuleManage().AddInstance(20, Destroy<1>);  // Dropped with its manager.

    EXPECT_EQ(destroyed, (Calls{{2, 8}, {1, -16}}));
}

void __stdcall UseManager(void* object) {
    auto* manager = static_cast<Vorn::VornModuleManage*>(object);
    manager->DestroyInstance(reinterpret_cast<int>(object));  // Its own record is gone by now.
    manager->DestroyInstance(4);
    manager->AddInstance(8, Destroy<2>);
}

TEST_F(ModuleManage, DestroyFunctionMayUseTheManager) {
    const int key = reinterpret_cast<int>(&manager);
    manager.AddInstance(4, Destroy<1>);
    manager.AddInstance(key, UseManager);
    manager.DestroyInstance(key);
    manager.DestroyInstance(8);
    EXPECT_EQ(destroyed, (Calls{{1, 4}, {2, 8}}));
}

void __stdcall Count(void* counter) {
    ++*static_cast<std::atomic<int>*>(counter);
}

TEST_F(ModuleManage, RacingThreadsDestroyEachInstanceOnce) {
    std::vector<std::atomic<int>> counters(20000);
    for (auto& counter : counters) manager.AddInstance(reinterpret_cast<int>(&counter), Count);

    std::vector<std::thread> threads(4);
    std::atomic<std::size_t> ready{0};
    for (auto& thread : threads) {
        thread = std::thread([&] {
            for (++ready; ready < threads.size();) std::this_thread::yield();
            for (auto& counter : counters) manager.DestroyInstance(reinterpret_cast<int>(&counter));
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& counter : counters) ASSERT_EQ(counter, 1);
}

}  // namespace
