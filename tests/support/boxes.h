#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/detour.h"

// While it lives, message boxes are recorded and answered instead of shown.
class Boxes {
public:
    Boxes() { current = this; }
    ~Boxes() { current = nullptr; }

    // Expects that just these boxes have been shown since the last call. The texts are in UTF-8.
    void Expect(UINT style, const std::vector<std::string>& texts) {
        ASSERT_EQ(shown.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(shown[i].text, ToGbk(texts[i]));
            EXPECT_EQ(shown[i].style, style);
        }
        shown.clear();
    }
    void ExpectNone() { Expect(0, {}); }

    std::function<int()> answer = [] { return IDYES; };

private:
    struct Box {
        std::string text;
        UINT style;
    };

    static int WINAPI Show(HWND owner, const char* text, const char* caption, UINT style) {
        EXPECT_EQ(owner, GetActiveWindow());
        EXPECT_STREQ(caption, "Vorn Message!");
        current->shown.push_back({text, style});
        return current->answer();
    }

    static std::string ToGbk(const std::string& utf8) {
        wchar_t wide[1024] = {};
        char gbk[1024] = {};
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, std::size(wide));
        WideCharToMultiByte(936, 0, wide, -1, gbk, sizeof gbk, nullptr, nullptr);
        return gbk;
    }

    static inline Boxes* current = nullptr;
    std::vector<Box> shown;
    Detour detour{MessageBoxA, Show};
};

constexpr UINT kWarningStyle = 0x30;
constexpr UINT kQuestionStyle = 0x34;

inline std::string DuplicateText(const std::string& id) {
    return "找到重复组件! 组件ID: " + id;
}

inline std::string MarkerText(const std::string& id) {
    return "这是一个debug dll, 却发现了 release.txt!, 这是不是应该用release版呀？ 组件ID: " + id +
           ", 是否继续？";
}
