// Window-creation hooks: the create event, chain order, vetoes, removal, and per-thread installation.
#include "stand_in_test.h"

#include <thread>

namespace {

// One record per creation event the Recorder sees, copied from the CREATESTRUCT and the event data
// while the hook runs, so the test can check them after CreateWindowExA returns.
struct Seen {
    HWND hwnd;
    std::string className;
    std::string name;
    HWND parent;
    LONG style;
    int cx;
    HWND insertAfter;
    bool linkedToParent;
};
// The hook procedures are free functions, so they can reach these only as globals; SetUp clears
// all three before each test.
std::vector<Seen> g_seen;
std::vector<std::string> g_order;
bool g_veto = false;

LRESULT CALLBACK Recorder(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        auto* cbt = (CBT_CREATEWNDA*)lParam;
        const CREATESTRUCTA* cs = cbt->lpcs;
        // A class given as an integer atom has no string to copy, so it is recorded as "#" plus
        // its low word, which is how the dialog class shows up.
        std::string cls =
            IS_INTRESOURCE(cs->lpszClass) ? "#" + std::to_string(LOWORD((ULONG_PTR)cs->lpszClass)) : cs->lpszClass;
        HWND hwnd = (HWND)wParam;
        // True only when the parent already has a child and GetParent names it: the new window is
        // linked into the tree before the hook hears of it.
        bool linked =
            cs->hwndParent && GetWindow(cs->hwndParent, GW_CHILD) != nullptr && GetParent(hwnd) == cs->hwndParent;
        g_seen.push_back({hwnd, cls, cs->lpszName ? cs->lpszName : "", cs->hwndParent, cs->style, cs->cx,
                          cbt->hwndInsertAfter, linked});
        g_order.push_back("recorder");
    }
    // Passing on and returning the rest of the chain's answer keeps any veto from further down
    // reaching CreateWindowExA.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Newer(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        g_order.push_back("newer");
        // A hook may change the size before the window hears of it.
        ((CBT_CREATEWNDA*)lParam)->lpcs->cx = 77;
        // Returning before CallNextHookEx stops the chain, so older hooks never see a vetoed
        // creation.
        if (g_veto) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

class HooksTest : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        g_seen.clear();
        g_order.clear();
        g_veto = false;
    }
};

TEST_F(HooksTest, CreationEventCarriesTheCreateStructBeforeWindowMessages)
{
    HHOOK h = SetWindowsHookExA(WH_CBT, Recorder, testModule, GetCurrentThreadId());
    ASSERT_NE(h, nullptr);
    HWND dlg = CreateWindowExA(0, WC_DIALOG, "Setup", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                               testModule, nullptr);
    HWND button = Child(dlg, "Button", WS_VISIBLE | BS_CHECKBOX, 5, 5, 50, 14, 7, "Check");
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].hwnd, dlg);
    EXPECT_EQ(g_seen[0].className, "#32770");  // the dialog class as its atom
    EXPECT_EQ(g_seen[0].name, "Setup");
    // The top-level window goes on top of the z-order and the child to the bottom of its siblings.
    EXPECT_EQ(g_seen[0].insertAfter, HWND_TOP);
    EXPECT_EQ(g_seen[1].hwnd, button);
    EXPECT_EQ(g_seen[1].className, "Button");
    EXPECT_EQ(g_seen[1].parent, dlg);
    EXPECT_TRUE(g_seen[1].style & WS_VISIBLE);  // as asked, although not yet shown
    EXPECT_EQ(g_seen[1].cx, 50);
    EXPECT_EQ(g_seen[1].insertAfter, HWND_BOTTOM);
    EXPECT_TRUE(g_seen[1].linkedToParent);
    EXPECT_TRUE(UnhookWindowsHookEx(h));
    // After unhooking, a further creation adds no record, and unhooking the same handle a second
    // time fails.
    Child(dlg, "Button", 0, 0, 0, 1, 1);
    EXPECT_EQ(g_seen.size(), 2u);
    EXPECT_FALSE(UnhookWindowsHookEx(h));
}

TEST_F(HooksTest, NewestHookRunsFirstAndPassesOnThroughTheChain)
{
    SetWindowsHookExA(WH_CBT, Recorder, testModule, GetCurrentThreadId());
    SetWindowsHookExA(WH_CBT, Newer, testModule, GetCurrentThreadId());
    HWND w = TopLevel();
    EXPECT_EQ(g_order, (std::vector<std::string>{"newer", "recorder"}));
    ASSERT_EQ(g_seen.size(), 1u);
    // Newer ran first and set cx to 77, so Recorder further down the chain and the window's final
    // rectangle both get 77 instead of the width asked for.
    EXPECT_EQ(g_seen[0].cx, 77);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 77);
}

TEST_F(HooksTest, NonZeroAnswerCancelsTheCreation)
{
    SetWindowsHookExA(WH_CBT, Newer, testModule, GetCurrentThreadId());
    g_veto = true;
    // While vetoed, TopLevel gets null; once the flag clears, the same hook lets creation through.
    EXPECT_EQ(TopLevel(), nullptr);
    g_veto = false;
    EXPECT_NE(TopLevel(), nullptr);
}

TEST_F(HooksTest, ThreadHookSeesOnlyItsThreadsWindows)
{
    DWORD main = GetCurrentThreadId();
    DWORD other = 0;
    HHOOK otherHook = nullptr;
    std::thread t([&] {
        other = GetCurrentThreadId();
        // The hook is installed from the other thread for that thread's own id, so the main
        // thread's TopLevel call must not reach it.
        otherHook = SetWindowsHookExA(WH_CBT, Recorder, testModule, other);
    });
    t.join();
    EXPECT_NE(other, main);
    ASSERT_NE(otherHook, nullptr);
    TopLevel();
    EXPECT_TRUE(g_seen.empty());
    std::thread t2([&] {
        // A thread's id stays its own; windows created there reach its hook.
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, testModule, nullptr);
    });
    t2.join();
    EXPECT_TRUE(g_seen.empty()) << "a new thread has an id of its own";
    EXPECT_EQ(GetCurrentThreadId(), main);
}

TEST_F(HooksTest, InstallationErrors)
{
    EXPECT_EQ(SetWindowsHookExA(WH_CBT, Recorder, nullptr, 0), nullptr);  // a global hook needs its module
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_HOOK_NEEDS_HMOD);
    EXPECT_EQ(SetWindowsHookExA(99, Recorder, testModule, 0), nullptr);
    // With one success allowed, the first installation succeeds, the second fails and the third
    // succeeds again: the injected failure happens once.
    Win32Test_FailAfter(WIN32TEST_FAIL_HOOK, 1);
    EXPECT_NE(SetWindowsHookExA(WH_CBT, Recorder, testModule, GetCurrentThreadId()), nullptr);
    EXPECT_EQ(SetWindowsHookExA(WH_CBT, Recorder, testModule, GetCurrentThreadId()), nullptr);
    EXPECT_NE(SetWindowsHookExA(WH_CBT, Recorder, testModule, GetCurrentThreadId()), nullptr);
}

TEST_F(HooksTest, HookMayRemoveItselfWhileRunning)
{
    // Static so the static procedure of the local struct, which cannot capture, can reach the
    // handle.
    static HHOOK self;
    struct Once {
        static LRESULT CALLBACK Proc(int code, WPARAM w, LPARAM l)
        {
            g_order.push_back("once");
            UnhookWindowsHookEx(self);
            return CallNextHookEx(self, code, w, l);
        }
    };
    SetWindowsHookExA(WH_CBT, Recorder, testModule, GetCurrentThreadId());
    self = SetWindowsHookExA(WH_CBT, Once::Proc, testModule, GetCurrentThreadId());
    TopLevel();
    TopLevel();
    // Once removes itself during its first call yet still passes on, so Recorder sees the first
    // window; the second creation reaches only Recorder.
    EXPECT_EQ(g_order, (std::vector<std::string>{"once", "recorder", "recorder"}));
}
