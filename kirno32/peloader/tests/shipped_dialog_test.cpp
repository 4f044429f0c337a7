// A whole dialog with every control kind, painted by the shipped DLL and by the native build: one picture.
#include "shipped_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "kirno_state.h"

namespace {

// Every kind of control the library paints, in the states that change their look.
HWND CreateEveryControlDialog(HINSTANCE instance)
{
    DialogTemplate t(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 240, 180, "Every control");
    // These are the predefined class atoms for button, edit, static, list box and combo box.
    const WORD button = 0x0080, edit = 0x0081, label = 0x0082, list = 0x0083, combo = 0x0085;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    t.Item(button, child | BS_DEFPUSHBUTTON, 6, 6, 50, 14, 1, "&OK");
    t.Item(button, child | BS_PUSHBUTTON, 60, 6, 50, 14, 2, "Cancel");
    t.Item(button, child | WS_DISABLED | BS_PUSHBUTTON, 114, 6, 50, 14, 3, "Help");
    t.Item(button, child | BS_AUTOCHECKBOX, 6, 24, 70, 10, 4, "Checked");
    t.Item(button, child | BS_AUTOCHECKBOX, 80, 24, 70, 10, 5, "Unchecked");
    t.Item(button, child | WS_DISABLED | BS_AUTOCHECKBOX, 154, 24, 70, 10, 6, "Disabled");
    t.Item(button, child | BS_AUTORADIOBUTTON, 6, 36, 70, 10, 7, "Radio on");
    t.Item(button, child | BS_AUTORADIOBUTTON, 80, 36, 70, 10, 8, "Radio off");
    t.Item(button, child | BS_AUTO3STATE, 154, 36, 70, 10, 9, "Maybe");
    t.Item(button, child | BS_GROUPBOX, 4, 50, 110, 60, 10, "Group");
    t.Item(edit, child | WS_BORDER, 10, 62, 96, 12, 11, "C:\\SETUP");
    t.Item(list, child | WS_BORDER, 10, 78, 96, 28, 12, "");
    t.Item(combo, child | CBS_SIMPLE, 120, 50, 60, 44, 13, "");
    t.Item(combo, child | CBS_DROPDOWN, 120, 100, 60, 40, 14, "");
    t.Item(combo, child | CBS_DROPDOWNLIST, 120, 116, 60, 40, 15, "");
    t.Item(label, child | SS_LEFT, 6, 114, 100, 10, 16, "Left text");
    t.Item(label, child | SS_CENTER, 6, 126, 100, 10, 17, "Centred");
    t.Item(label, child | SS_RIGHT | WS_DISABLED, 6, 138, 100, 10, 18, "Disabled right");
    t.Item(label, child | SS_LEFTNOWORDWRAP, 6, 150, 100, 10, 19, "No\twrap at all here");
    t.Item(label, child | SS_BLACKFRAME, 186, 50, 20, 20, 20, "");
    t.Item(label, child | SS_GRAYRECT, 210, 50, 20, 20, 21, "");
    t.Item(label, child | SS_WHITEFRAME, 186, 74, 20, 20, 22, "");
    // No dialog procedure is passed.
    HWND dialog = CreateDialogIndirectParamA(instance, t.Get(), nullptr, nullptr, 0);
    if (!dialog) return nullptr;
    // Control 6 is disabled yet checked, and control 9 shows the indeterminate state.
    CheckDlgButton(dialog, 4, BST_CHECKED);
    CheckDlgButton(dialog, 6, BST_CHECKED);
    CheckDlgButton(dialog, 7, BST_CHECKED);
    CheckDlgButton(dialog, 9, BST_INDETERMINATE);
    for (const char* item : {"Typical", "Compact", "Custom"}) {
        SendDlgItemMessageA(dialog, 12, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        for (int id : {13, 14, 15}) SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // Index 1, "Compact", is selected in each combo box.
    for (int id : {13, 14, 15}) SendDlgItemMessageA(dialog, id, CB_SETCURSEL, 1, 0);
    return dialog;
}

std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Returns every byte of the file, or an empty vector when it cannot be opened.
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ShippedDialogPicture : public ShippedDll {
protected:
    // The dialog after a full repaint cycle, as the screen shows it (a 24-bit BMP file's bytes);
    // `calls` null paints it without the library.
    std::vector<char> Picture(const KirnoCalls* calls, const std::string& name)
    {
        ResetStandIn();
        // In the first test colourScheme is empty, so no system colour is set.
        for (const auto& [index, colour] : colourScheme) Win32Test_SetSysColor(index, colour);
        if (calls) {
            EXPECT_TRUE(calls->Ctl3dRegister(caller));
            EXPECT_TRUE(calls->Ctl3dAutoSubclass(caller));
        }
        HWND dialog = CreateEveryControlDialog(caller);
        EXPECT_NE(dialog, nullptr);
        if (calls) {
            // After Ctl3dAutoSubclass the dialog's procedure must be the library's Ctl3dDlgProc.
            EXPECT_EQ(ProcedureOf(dialog), calls->Ctl3dDlgProc);
        }
        // Forces a complete, synchronous paint of the frame, background and every child before the
        // picture is saved.
        RedrawWindow(dialog, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const std::string path = testing::TempDir() + "kirno32_" + name + ".bmp";
        EXPECT_TRUE(Win32Test_SaveCompositeBitmap(dialog, path.c_str()));
        DestroyWindow(dialog);
        // Unregistering after each picture keeps the next picture from being painted with this
        // library still registered.
        if (calls) calls->Ctl3dUnregister(caller);
        // Paths are kept in the order pictures are made: in the first test, 0 is plain, 1 is
        // native and 2 is shipped.
        paths.push_back(path);
        return ReadBytes(path);
    }
    // The pictures stay for looking at only when the test failed.
    void TearDown() override
    {
        // HasFailure covers every failure recorded so far in the test.
        if (!HasFailure())
            for (const std::string& path : paths) std::remove(path.c_str());
        ShippedDll::TearDown();
    }
    std::vector<std::pair<int, COLORREF>> colourScheme;  // system colours set before each picture
    std::vector<std::string> paths;
};

// Pixels of a 24-bit bottom-up BMP as 0xRRGGBB values, for saying where two pictures differ.
std::set<unsigned> Colours(const std::vector<char>& bmp)
{
    std::set<unsigned> colours;
    // The pixels start after the 54 bytes of the 14-byte file header and the 40-byte info header.
    // Each pixel is stored blue, green, red, so the shifts give 0xRRGGBB.
    for (size_t i = 54; i + 2 < bmp.size(); i += 3)
        colours.insert(static_cast<unsigned char>(bmp[i]) | static_cast<unsigned char>(bmp[i + 1]) << 8 |
                       static_cast<unsigned char>(bmp[i + 2]) << 16);
    return colours;
}

size_t FirstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
    // Returns the length of the shorter vector when one is a prefix of the other, so identical
    // vectors give a.size().
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

TEST_F(ShippedDialogPicture, SameAsTheNativeBuild)
{
    // The plain picture, painted without the library, shows whether the library changed anything
    // at all.
    const std::vector<char> plain = Picture(nullptr, "plain");
    const KirnoCalls native = AttachNative(shippedDll.module);
    const std::vector<char> nativePicture = Picture(&native, "native");
    // Called between the native picture and the shipped one.
    KirnoResetState();
    const std::vector<char> shipped = Picture(&kirno, "shipped");

    ASSERT_GT(nativePicture.size(), 54u);
    EXPECT_NE(nativePicture, plain) << "the library changed nothing: " << paths[0] << " " << paths[1];
    // The 3-D look paints in face, shadow and highlight, and black outlines.
    const std::set<unsigned> colours = Colours(nativePicture);
    // These are light grey, dark grey, white and black.
    for (unsigned wanted : {0xC0C0C0u, 0x808080u, 0xFFFFFFu, 0x000000u})
        EXPECT_TRUE(colours.count(wanted)) << std::hex << wanted << " missing from " << paths[1];
    // The sizes must match first so that the first difference is meaningful; an index equal to the
    // size means the bytes are identical.
    ASSERT_EQ(shipped.size(), nativePicture.size());
    const size_t at = FirstDifference(shipped, nativePicture);
    EXPECT_EQ(at, shipped.size()) << "the DLL paints differently from byte " << at << ": " << paths[2] << " against "
                                  << paths[1];
}

// The same in other schemes: one whose roles all differ, so a colour taken for another shows, and a
// dark face with grey text equal to it, which the library replaces by a readable grey.
TEST_F(ShippedDialogPicture, SameAsTheNativeBuildInOtherSchemes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, COLORREF>> scheme;
        unsigned mustShow;  // 0xRRGGBB
    };
    const Case cases[] = {
        {"distinct",
         {{COLOR_BTNFACE, RGB(212, 208, 200)},
          {COLOR_BTNSHADOW, RGB(128, 100, 90)},
          {COLOR_BTNHIGHLIGHT, RGB(255, 250, 230)},
          {COLOR_BTNTEXT, RGB(20, 0, 60)},
          {COLOR_WINDOW, RGB(250, 255, 245)},
          {COLOR_WINDOWTEXT, RGB(0, 40, 0)},
          {COLOR_GRAYTEXT, RGB(150, 140, 130)},
          {COLOR_WINDOWFRAME, RGB(10, 20, 30)}},
         0xD4D0C8},
        {"dark",
         {{COLOR_BTNFACE, 0x808080},
          {COLOR_GRAYTEXT, 0x808080},
          {COLOR_BTNSHADOW, 0x404040},
          {COLOR_BTNHIGHLIGHT, 0xE0E0E0}},
         0xC0C0C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Picture applies colourScheme to the system colours before it paints.
        colourScheme = c.scheme;
        const KirnoCalls native = AttachNative(shippedDll.module);
        const std::vector<char> nativePicture = Picture(&native, std::string("native_") + c.name);
        KirnoResetState();
        const std::vector<char> shipped = Picture(&kirno, std::string("shipped_") + c.name);
        ASSERT_GT(nativePicture.size(), 54u);
        // For "distinct" this is the button face. For "dark" it is the readable grey that replaces
        // grey text equal to the face.
        EXPECT_TRUE(Colours(nativePicture).count(c.mustShow))
            << std::hex << c.mustShow << " missing from " << paths[paths.size() - 2];
        ASSERT_EQ(shipped.size(), nativePicture.size());
        const size_t at = FirstDifference(shipped, nativePicture);
        EXPECT_EQ(at, shipped.size()) << "the DLL paints differently from byte " << at << ": " << paths.back()
                                      << " against " << paths[paths.size() - 2];
    }
}

}  // namespace
