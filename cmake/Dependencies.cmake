# Every library and program the project builds with, found once for all folders (Debian packages:
# scripts/packages-play.txt for the games, scripts/packages-test.txt for the rest).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET GLOBAL sdl)
pkg_check_modules(SDL_IMAGE REQUIRED IMPORTED_TARGET GLOBAL SDL_image)
pkg_check_modules(SDL_TTF REQUIRED IMPORTED_TARGET GLOBAL SDL_ttf)
pkg_check_modules(SDL_GFX REQUIRED IMPORTED_TARGET GLOBAL SDL_gfx)
pkg_check_modules(SDL_NET REQUIRED IMPORTED_TARGET GLOBAL SDL_net)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)
pkg_check_modules(XMP REQUIRED IMPORTED_TARGET GLOBAL libxmp)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
# The desktop's usable area, for the size of the games' windows.
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)

# mold links the many test programs several times faster than the default linker; where it is
# not installed (it is in scripts/packages-test.txt) the default linker does the same job.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold PROJECT_HAS_MOLD)
if(PROJECT_HAS_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

if(NOT BUILD_TESTING)
  return()
endif()

# Tests, tools, the score server and kirno32.
find_package(GTest REQUIRED)
# The layout check of every C and C++ file (scripts/check-format.sh).
find_program(PROJECT_CLANG_FORMAT clang-format REQUIRED)
# Benchmarks are built where Google Benchmark is installed (see project_benchmark).
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Google Benchmark (libbenchmark-dev) not found: the benchmarks are not built")
endif()
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET GLOBAL sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET GLOBAL libpq)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
# kirno32 is cross-compiled with mingw-w64; without it the DLL is not built (kirno32/CMakeLists.txt).
find_program(KIRNO_MINGW_CXX i686-w64-mingw32-g++)
find_program(KIRNO_MINGW_WINDRES i686-w64-mingw32-windres)
find_program(KIRNO_MINGW_OBJDUMP i686-w64-mingw32-objdump)
# The shipped DLL's 32-bit test program, where the kernel cannot run it (kirno32/peloader).
find_program(KIRNO_QEMU_I386 qemu-i386)
