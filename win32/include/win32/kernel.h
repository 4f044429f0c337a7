/* Kernel calls (KERNEL32) of the stand-in <windows.h>: version, threads, memory, resources, strings, files. */
#ifndef WIN32_STANDIN_KERNEL_H
#define WIN32_STANDIN_KERNEL_H

#include "win32/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The low byte is the major version and the next byte the minor; bit 31 marks platforms other than
   NT. For example, 0x04213303 gives major 0x03 = 3 and minor 0x33 = 51. */
DWORD WINAPI GetVersion(void);
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info);
/* Hooks are kept per thread, so this id is what SetWindowsHookExA expects as threadId. */
DWORD WINAPI GetCurrentThreadId(void);
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
BOOL WINAPI DisableThreadLibraryCalls(HMODULE module);
/* Computes number*numerator/denominator with a 64-bit intermediate, rounded. For example,
   MulDiv(10, 96, 72) is 960/72 = 13.33, giving 13. A zero denominator gives -1. */
int WINAPI MulDiv(int number, int numerator, int denominator);

/* Memory */
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
/* Each lock returns the block's address and should be matched by one GlobalUnlock. */
LPVOID WINAPI GlobalLock(HGLOBAL memory);
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
/* Returns NULL on success and the handle itself on failure. */
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);
HGLOBAL WINAPI GlobalHandle(LPCVOID pointer);
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
LPVOID WINAPI LocalLock(HLOCAL memory);
BOOL WINAPI LocalUnlock(HLOCAL memory);
HLOCAL WINAPI LocalFree(HLOCAL memory);
HANDLE WINAPI GetProcessHeap(void);
/* Counted by Win32Test_LiveMemoryBlocks. Win32Test_FailAfter with the memory kind can make it
   return NULL. */
LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, LPVOID memory);

/* Resources */
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
/* The resource sequence runs FindResourceA, then LoadResource, then LockResource. For a mapped
   module, the pointer lies inside the image, which the loader keeps. */
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL resource);
BOOL WINAPI FreeResource(HGLOBAL resource);

/* Profile */
DWORD WINAPI GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT WINAPI GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);

/* Strings */
int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);
int WINAPI lstrlenA(LPCSTR text);
LPSTR WINAPI lstrcpyA(LPSTR dst, LPCSTR src);
/* max counts the terminating NUL. At most max-1 characters are copied, and the result is always
   terminated when max is positive. */
LPSTR WINAPI lstrcpynA(LPSTR dst, LPCSTR src, int max);
LPSTR WINAPI lstrcatA(LPSTR dst, LPCSTR src);
/* Answers from the range set by Win32Test_SetDbcsLeadBytes. After a reset no byte is a lead byte. */
BOOL WINAPI IsDBCSLeadByte(BYTE byte);

/* Files and the current directory */
HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
/* Returns FALSE once the listing is exhausted. The handle from FindFirstFileA must still go to
   FindClose. */
BOOL WINAPI FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL WINAPI FindClose(HANDLE find);
/* When size is too small, returns the size needed including the NUL; otherwise returns the length
   without it. */
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR path);
DWORD WINAPI GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart);
/* Returns all bits set (0xFFFFFFFF) when the path cannot be found. */
DWORD WINAPI GetFileAttributesA(LPCSTR path);

#ifdef __cplusplus
}
#endif

#endif
