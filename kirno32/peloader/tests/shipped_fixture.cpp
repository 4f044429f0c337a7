// Loads the shipped DLL for a test and lets the stand-in find the module and its resources at its base.
#include "shipped_fixture.h"

#include "kirno_state.h"
#include "system_exports.h"

namespace {

// The platform's reason codes for DllMain: 1 is process attach, 0 is process detach.
constexpr uint32_t processAttach = 1;
constexpr uint32_t processDetach = 0;

// Parents leave every message to the default procedure, so they add no behaviour of their own.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Clears the native library's state and attaches it to module before taking the address of each
// exported name through the shared name list.
KirnoCalls AttachNative(HINSTANCE module)
{
    KirnoResetState();
    DllMain(module, processAttach, nullptr);
    KirnoCalls calls;
#define KIRNO_NATIVE_CALL(name) calls.name = &::name;
    KIRNO_EXPORT_NAMES(KIRNO_NATIVE_CALL)
#undef KIRNO_NATIVE_CALL
    return calls;
}

LoadedDll LoadShippedDll(bool withResources)
{
    LoadedDll dll;
    dll.image = std::make_unique<pe::Image>(KIRNO_DLL_PATH, StandInExport);
    dll.module = reinterpret_cast<HINSTANCE>(dll.image->Base());
    AnnounceShippedDll(dll, withResources);
// Each export is looked up by name and cast to the header's type; SetUp asserts afterwards that
// none is null.
#define KIRNO_DLL_CALL(name) dll.calls.name = reinterpret_cast<decltype(&::name)>(dll.image->Export(#name));
    KIRNO_EXPORT_NAMES(KIRNO_DLL_CALL)
#undef KIRNO_DLL_CALL
    if (!dll.image->CallEntryPoint(processAttach)) throw pe::LoadError("DllMain refused to attach");
    return dll;
}

void AnnounceShippedDll(const LoadedDll& dll, bool withResources)
{
    if (Win32Test_CreateModuleAt("kirno32.dll", dll.image->Base()) != dll.module)
        throw pe::LoadError("the stand-in refused a module at the DLL's base");
    if (!withResources) return;
    for (const pe::Resource& r : dll.image->Resources()) {
        // A resource named by string passes the string; otherwise its numeric ID goes through
        // MAKEINTRESOURCEA.
        LPCSTR type = r.typeName.empty() ? MAKEINTRESOURCEA(r.typeId) : r.typeName.c_str();
        LPCSTR name = r.name.empty() ? MAKEINTRESOURCEA(r.nameId) : r.name.c_str();
        if (!Win32Test_AddMappedResource(dll.module, type, name, r.data, r.size))
            throw pe::LoadError("the stand-in refused a resource of the DLL");
    }
}

void UnloadShippedDll(LoadedDll& dll)
{
    // After reset the image is null, so a second call skips the detach.
    if (dll.image) dll.image->CallEntryPoint(processDetach);
    dll.image.reset();
}

void ShippedDll::SetUp()
{
    Win32Test_Reset();
    Win32Test_SetVersion(windowsNt351);
    try {
        shippedDll = LoadShippedDll();
    } catch (const std::exception& e) {
        // FAIL returns from SetUp, so the export checks below never run after a failed load.
        FAIL() << e.what();
    }
#define KIRNO_CHECK_CALL(name) ASSERT_NE(kirno.name, nullptr) << #name " is not exported";
    KIRNO_EXPORT_NAMES(KIRNO_CHECK_CALL)
#undef KIRNO_CHECK_CALL
    caller = Win32Test_CreateModule("setup.exe");
    RegisterParentClass();
}

void ShippedDll::ResetStandIn()
{
    Win32Test_Reset();
    Win32Test_SetVersion(windowsNt351);
    AnnounceShippedDll(shippedDll);
    caller = Win32Test_CreateModule("setup.exe");
    RegisterParentClass();
}

void ShippedDll::RegisterParentClass()
{
    WNDCLASSA parentClass = {};
    parentClass.lpfnWndProc = PlainProc;
    parentClass.hInstance = caller;
    parentClass.lpszClassName = "ShippedTestParent";
    RegisterClassA(&parentClass);
}

void ShippedDll::TearDown()
{
    // Windows still subclassed call into the DLL as they go, so the stand-in goes first.
    Win32Test_Reset();
    UnloadShippedDll(shippedDll);
}

HWND ShippedDll::MakeParent(int width, int height)
{
    return CreateWindowExA(0, "ShippedTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                           caller, nullptr);
}

HWND ShippedDll::MakeChild(HWND parent, LPCSTR className, DWORD style, int x, int y, int width, int height, int id,
                           LPCSTR text)
{
    // The child's id travels in the menu argument, as child windows require.
    return CreateWindowExA(0, className, text, style | WS_CHILD, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), caller, nullptr);
}

HWND ShippedDll::MakeDialog(DWORD style, int width, int height)
{
    return CreateWindowExA(0, WC_DIALOG, "Setup", style, 0, 0, width, height, nullptr, nullptr, caller, nullptr);
}

DialogTemplate::DialogTemplate(DWORD style, short cx, short cy, const char* title)
{
    // Extended style, item count, x and y start at zero; Item raises the count as items are added.
    DLGTEMPLATE t{style, 0, 0, 0, 0, cx, cy};
    Append(&t, sizeof t);
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(title);
}

void DialogTemplate::Item(WORD classOrdinal, DWORD style, short x, short y, short cx, short cy, WORD id,
                          const char* title)
{
    while (bytes.size() % 4) bytes.push_back(0);
    // Each item must start on a four-byte boundary, hence the padding before it.
    DLGITEMTEMPLATE item{style, 0, x, y, cx, cy, id};
    Append(&item, sizeof item);
    // 0xFFFF followed by an ordinal names a predefined class by number instead of by string.
    Word(0xFFFF);
    Word(classOrdinal);
    Text(title);
    Word(0);  // no creation data
    // The count lives in the header at the front of the buffer; the pointer is taken afresh
    // because earlier appends may have moved the data.
    reinterpret_cast<DLGTEMPLATE*>(bytes.data())->cdit++;
}

void DialogTemplate::Append(const void* p, size_t n)
{
    bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
}

void DialogTemplate::Text(const char* s)
{
    // Each byte is widened to a WORD through unsigned char, so bytes above 0x7F do not
    // sign-extend.
    for (; *s; ++s) Word(static_cast<WORD>(static_cast<unsigned char>(*s)));
    Word(0);
}
