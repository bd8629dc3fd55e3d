// The window procedures of the nine classes, for their registration.
#pragma once

#include <windows.h>

// The signature must stay that of WNDPROC, CALLBACK included: the class table stores these as
// plain procedure pointers, and a 32-bit build rejects another calling convention. Registration
// also reserves one pointer-sized slot of extra bytes per window, where controlWindowProc keeps
// the state record.
LRESULT CALLBACK pushButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK sliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK editFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK staticTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK staticImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK staticNoHitImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK freqDisplayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK revTimeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK meterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
