// The named mapping and the registration object, with the faults that can befall them.
#include "registry/shared_manage.h"

#include <new>

#include "tests/support/allocations.h"
#include "tests/support/boxes.h"
#include "tests/support/client.h"
#include "tests/support/resources.h"

namespace {

using namespace Vorn;

DWORD fake_pid = 0;
DWORD WINAPI FakePid() {
    return fake_pid;
}

void* WINAPI FailToMap(HANDLE, DWORD, DWORD, DWORD, SIZE_T) {
    return nullptr;
}

int views_until_failure = 0;
void* WINAPI FailOneView(HANDLE mapping, DWORD access, DWORD high, DWORD low, SIZE_T size) {
    if (--views_until_failure == 0) return nullptr;
    return MapViewOfFileEx(mapping, access, high, low, size, nullptr);
}

TEST(SharedManage, NameHoldsTheSignedProcessIdentifier) {
    const Detour detour(GetCurrentProcessId, FakePid);
    for (const auto& [pid, name] : {std::pair{5120u, "/Vorn4.0-5120"},
                                    {0x7FFFFFFFu, "/Vorn4.0-2147483647"},
                                    {0x80000000u, "/Vorn4.0--2147483648"}}) {
        fake_pid = pid;
        char id_name[21];
        MakeIdName(id_name);
        EXPECT_STREQ(id_name, name);
    }
}

TEST(SharedManage, LivesFromCreationToDestructionAndLeavesNothing) {
    DestroyModuleManage();
    EXPECT_EQ(FindModuleManage(), nullptr);
    const int live = allocations::live;

    I_VornModuleManage* const manage = CreateModuleManage();
    ASSERT_NE(manage, nullptr);
    const int handles = CountHandles();
    EXPECT_EQ(FindModuleManage(), manage);
    manage->RegisterModule("Left in the table", nullptr, nullptr);
    manage->AddInstance(4, nullptr);
    DestroyModuleManage();

    EXPECT_FALSE(OpenMapping());
    EXPECT_EQ(CountHandles(), handles - 1);
    EXPECT_EQ(allocations::live, live);
}

TEST(SharedManage, ViewThatCannotBeMappedCreatesFindsAndFreesNothing) {
    {
        const Detour detour(MapViewOfFile, FailToMap);
        EXPECT_EQ(CreateModuleManage(), nullptr);
        EXPECT_FALSE(OpenMapping());
    }
    I_VornModuleManage* const manage = CreateModuleManage();
    {
        const Detour detour(MapViewOfFile, FailToMap);
        EXPECT_EQ(FindModuleManage(), nullptr);
        DestroyModuleManage();
    }
    EXPECT_EQ(&Manager(), manage);
    DestroyModuleManage();
    EXPECT_FALSE(OpenMapping());
}

TEST(SharedManage, MappingThatHoldsZeroIsNoManager) {
    const Handle mapping = Own(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  8, MappingName().c_str()));
    EXPECT_EQ(FindModuleManage(), nullptr);
    DestroyModuleManage();
    EXPECT_EQ(ReadMapping(), TwoWords{});
}

TEST(SharedManage, CreationLeavesNothingWhicheverAllocationFails) {
    const int live = allocations::live;
    int failures = 0;
    for (;; ++failures) {
        allocations::until_failure = failures + 1;
        try {
            CreateModuleManage();
            break;
        } catch (const std::bad_alloc&) {
            ASSERT_FALSE(OpenMapping());
            ASSERT_EQ(allocations::live, live);
        }
    }
    allocations::until_failure = 0;
    EXPECT_GE(failures, 2);  // The block and the manager, at least.
    DestroyModuleManage();
}

TEST(ModuleRegister, WithoutAManagerItIsNotTheCreator) {
    Handle squatter = Own(CreateEventA(nullptr, FALSE, FALSE, MappingName().c_str()));
    std::optional<VornModuleRegister> unlucky(std::in_place, "Unlucky", nullptr, nullptr);
    squatter.reset();

    const VornModuleRegister creator("Unlucky", nullptr, nullptr);
    unlucky.reset();
    EXPECT_TRUE(Find("Unlucky"));
}

TEST(ModuleRegister, LookupThatFailsOnceNeitherOrphansNorReplacesAManager) {
    const Detour detour(MapViewOfFile, FailOneView);
    views_until_failure = 2;  // The lookup after creation.
    { const VornModuleRegister creator("Creator", nullptr, nullptr); }
    EXPECT_FALSE(OpenMapping());

    const VornModuleRegister creator("Creator", nullptr, nullptr);
    views_until_failure = 1;  // The first lookup.
    {
        const VornModuleRegister later("Later", nullptr, nullptr);
        EXPECT_TRUE(Find("Later"));
    }
    EXPECT_TRUE(Find("Creator"));
}

TEST(ModuleRegister, NullIdentifierIsNotTheEmptyOne) {
    Boxes boxes;
    {
        const VornModuleRegister empty("", nullptr, nullptr);
        { const VornModuleRegister nameless(nullptr, nullptr, nullptr); }
        EXPECT_TRUE(Find(""));
    }
    { const VornModuleRegister nameless_creator(nullptr, nullptr, nullptr); }
    EXPECT_FALSE(OpenMapping());
    boxes.ExpectNone();
}

TEST(ModuleRegister, KeepsThirtyOneCharacters) {
    const VornModuleRegister creator("Creator", nullptr, nullptr);
    const std::string kept(31, 'k');
    for (const std::string& id : {kept, kept + "x", kept + std::string(600, 'x')}) {
        {
            const VornModuleRegister registration(id.c_str(), nullptr, nullptr);
            EXPECT_TRUE(Find(kept.c_str()));
        }
        EXPECT_FALSE(Find(kept.c_str()));
    }
}

}  // namespace
