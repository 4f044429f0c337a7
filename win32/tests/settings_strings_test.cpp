// Settable platform facts (colours, metrics, version, device caps, profile) and the string helpers.
#include "stand_in_test.h"

// Tests check the default system colours, metrics, version, screen caps and profile strings the
// fixture starts from, that each Win32Test_ setter overrides one of them and that Win32Test_Reset
// brings them back. A string group covers lstrcmpA and lstrcmpiA results of exactly -1, 0 or 1,
// the truncating copy, and CharNextA, whose lead-byte range is also a setting. SetSysColors is
// checked to send WM_SYSCOLORCHANGE to a top-level window but not to its child.
class SettingsTest : public StandInTest {};

TEST_F(SettingsTest, DefaultsAndOverrides)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), (DWORD)0xC0C0C0);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), (DWORD)0x808080);
    Win32Test_SetSysColor(COLOR_BTNFACE, 0x808080);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), (DWORD)0x808080);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
    // Bar thickness and arrow size are separate settings and differ by default.
    const struct {
        int index, value;
    } scroll[] = {{SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CYVSCROLL, 14}, {SM_CXHSCROLL, 14}};
    // The streamed index names the failing metric, since every check comes from the same line.
    for (const auto& m : scroll) EXPECT_EQ(GetSystemMetrics(m.index), m.value) << "metric " << m.index;
    Win32Test_SetSystemMetric(SM_DBCSENABLED, 1);
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 1);
    // The top bit of GetVersion is clear on NT; the low byte holds the major version and the next
    // byte the minor.
    EXPECT_EQ(GetVersion() & 0x80000000u, 0u);  // NT 3.51
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 3);
    EXPECT_EQ(HIBYTE(LOWORD(GetVersion())), 51);
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwMajorVersion, 3u);
    EXPECT_EQ(info.dwMinorVersion, 51u);
    EXPECT_EQ(info.dwPlatformId, (DWORD)VER_PLATFORM_WIN32_NT);
    // 0x80000004 sets the top bit, meaning not NT, with low byte 4 and minor byte 0, so the major
    // version reads 4.
    Win32Test_SetVersion(0x80000004);  // 4.0, not NT
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 4);
    HDC screen = GetDC(nullptr);
    // Planes times bits per pixel is the colour depth; at least 4 means at least 16 colours.
    EXPECT_GE(GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL), 4);
    Win32Test_SetScreenSize(640, 350);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 350);
    ReleaseDC(nullptr, screen);
    // A reset in the middle of the test proves the setters above are undone, including the screen
    // width returning to 1024.
    Win32Test_Reset();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), (DWORD)0xC0C0C0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(SettingsTest, SystemColourBrushFollowsTheColour)
{
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // The same brush comes back for the same index, and it takes on later colour changes instead
    // of keeping the old colour.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    Win32Test_SetSysColor(COLOR_BTNFACE, 0x00FF00);
    LOGBRUSH lb;
    GetObjectA(face, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, (COLORREF)0x00FF00);
}

TEST_F(SettingsTest, ProfileStringsWithDefaultsAndTruncation)
{
    char buffer[9];
    EXPECT_EQ(GetProfileStringA("windows", "kanjimenu", "roman", buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "roman");
    Win32Test_SetProfileString("Windows", "KanjiMenu", "kanji");
    // Section and key match without case: the value was set as Windows/KanjiMenu and is read as
    // windows/kanjimenu.
    EXPECT_EQ(GetProfileStringA("windows", "kanjimenu", "roman", buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "kanji");
    Win32Test_SetProfileString("windows", "hangeulmenu", "a-very-long-value");
    // A nine-byte buffer takes 8 characters plus the terminator, and the count returned is the 8
    // copied, not the 17 of the full value.
    EXPECT_EQ(GetProfileStringA("windows", "hangeulmenu", "english", buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "a-very-l");
    // A null value deletes the entry, so the caller's default applies again.
    Win32Test_SetProfileString("windows", "hangeulmenu", nullptr);
    GetProfileStringA("windows", "hangeulmenu", "english  ", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "english");  // trailing blanks of the default are dropped
}

class StringsTest : public StandInTest {};

TEST_F(StringsTest, ComparisonsCopiesAndLengths)
{
    // The expected results are exactly -1, 0 or 1, not any signed difference, and the case-blind
    // column differs only for "ComboBox" against "combobox".
    struct Case {
        const char* a;
        const char* b;
        int exact;
        int noCase;
    } cases[] = {{"ComboBox", "ComboBox", 0, 0},
                 {"ComboBox", "combobox", -1, 0},
                 {"Edit", "Edit1", -1, -1},
                 {"b", "A", 1, 1},
                 {"", "", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmpA(c.a, c.b), c.exact) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpiA(c.a, c.b), c.noCase) << c.a << " " << c.b;
    }
    char buffer[6];
    // lstrcpynA counts the terminator within its size, so 6 bytes hold the first five letters of
    // "Button".
    lstrcpynA(buffer, "Button", sizeof buffer);
    EXPECT_STREQ(buffer, "Butto");
    // A null string measures 0.
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA("abc"), 3);
    EXPECT_STREQ(lstrcpyA(buffer, "ok"), "ok");
}

TEST_F(StringsTest, CharNextStepsOverDoubleByteCharacters)
{
    const char text[] = "a\x81\x40"
                        "b";
    // With no lead bytes set, 0x81 is an ordinary byte and CharNextA steps over one byte.
    EXPECT_EQ(CharNextA(text + 1), text + 2);  // no lead bytes by default
    Win32Test_SetDbcsLeadBytes(0x81, 0x9F);
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_EQ(CharNextA(text), text + 1);
    // 0x81 is now a lead byte, so the pair 0x81 0x40 is stepped over as one character, from offset
    // 1 to 3.
    EXPECT_EQ(CharNextA(text + 1), text + 3);
    // On the terminator CharNextA does not move.
    EXPECT_EQ(CharNextA(text + 4), text + 4);  // stays on the terminator
    const char broken[] = "\x81";
    EXPECT_EQ(CharNextA(broken), broken + 1);  // a lead byte before the end is one byte
}

TEST_F(SettingsTest, SetSysColorsTellsTopLevelWindows)
{
    static int told = 0;
    struct Spy {
        static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
        {
            if (m == WM_SYSCOLORCHANGE) ++told;
            return DefWindowProcA(h, m, w, l);
        }
    };
    Register("Spy", Spy::Proc);
    HWND top = TopLevel(10, 10, WS_POPUP, "Spy");
    CreateWindowExA(0, "Spy", "", WS_CHILD, 0, 0, 1, 1, top, nullptr, testModule, nullptr);  // children are not told
    INT index = COLOR_BTNFACE;
    COLORREF color = 0x123456;
    // The counter is cleared after the windows exist, so only the notification from SetSysColors
    // is counted.
    told = 0;
    EXPECT_TRUE(SetSysColors(1, &index, &color));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), (DWORD)0x123456);
    EXPECT_EQ(told, 1);
}
