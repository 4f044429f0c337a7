// How the 32-bit test program runs: natively, or under a user-mode emulator (qemu-i386).
#pragma once

// True when the test command named an emulator in KIRNO_SHIPPED_RUNNER.
bool UnderEmulator();
