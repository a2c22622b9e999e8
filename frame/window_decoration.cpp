// The frame and title bar at the standard scale, from whoever draws them.
#include "frame/window_decoration.h"

#include <wx/toplevel.h>

#if defined(__WXMSW__)
#include <windows.h>
#endif

wxSize StandardDecorationSize(const wxTopLevelWindow& window)
{
    const wxSize now = window.GetSize() - window.GetClientSize();
#if defined(__WXMSW__)
    // Windows draws the frame at the window's DPI, but not in proportion
    // to it (the caption's text sets its height); it says what the same
    // frame takes at 96 DPI.  Before Windows 10 it cannot, and the frame
    // scaled back is close.
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    const HWND handle = window.GetHWND();
    const auto adjust = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT rect = {0, 0, 0, 0};
    if (adjust != nullptr &&
        adjust(&rect, static_cast<DWORD>(::GetWindowLongW(handle, GWL_STYLE)), FALSE,
               static_cast<DWORD>(::GetWindowLongW(handle, GWL_EXSTYLE)), 96)) {
        return wxSize(rect.right - rect.left, rect.bottom - rect.top);
    }
    return window.ToDIP(now);
#else
    // An X11 window manager draws the frame in screen pixels at every
    // display scale, while the window counts in the toolkit's pixels.
    const double scale = window.GetContentScaleFactor();
    return wxSize(wxRound(now.x * scale), wxRound(now.y * scale));
#endif
}
