/* Run under Wine beside the program, it says what Windows itself knows of
 * the program's windows:
 *
 *   window_probe.exe          "OUTER_W OUTER_H CLIENT_W CLIENT_H DPI" of the
 *                             main window
 *   window_probe.exe notice   the texts of the open notice box, a line each,
 *                             in UTF-8
 *   window_probe.exe names    the name a screen reader reads for each of its
 *                             controls, a line each, in UTF-8
 *   window_probe.exe layout   "CLIENT_X CLIENT_Y CLIENT_W CLIENT_H
 *                             BANNER_RIGHT GROUP_BOTTOM" of the main window:
 *                             where its client area is on the screen, then
 *                             the banner's right edge and the group box's
 *                             lower edge within it
 *
 * It exits 1 when there is no such window. */
#define _WIN32_WINNT 0x0A00
#define COBJMACROS
#include <windows.h>
#include <initguid.h>
#include <oleacc.h>

#include <stdio.h>
#include <string.h>
static void PrintUtf8(const wchar_t* text)
{
    char utf8[1024];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) != 0)
        printf("%s\n", utf8);
}

static int PrintMainWindow(void)
{
    const HWND window = FindWindowW(NULL, L"KV25时间设置工具");
    RECT outer;
    RECT client;
    if (window == NULL || !GetWindowRect(window, &outer) || !GetClientRect(window, &client))
        return 1;
    printf("%ld %ld %ld %ld %u\n", outer.right - outer.left, outer.bottom - outer.top,
           client.right - client.left, client.bottom - client.top, GetDpiForWindow(window));
    return 0;
}

/* What the system's accessibility layer (which screen readers ask) names
 * the control. */
static BOOL CALLBACK PrintAccessibleName(HWND child, LPARAM unused)
{
    IAccessible* accessible = NULL;
    VARIANT self;
    BSTR name = NULL;
    (void)unused;
    if (FAILED(AccessibleObjectFromWindow(child, (DWORD)OBJID_CLIENT, &IID_IAccessible,
                                          (void**)&accessible)))
        return TRUE;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    if (IAccessible_get_accName(accessible, self, &name) == S_OK && name != NULL) {
        PrintUtf8(name);
        SysFreeString(name);
    }
    IAccessible_Release(accessible);
    return TRUE;
}

static int PrintNames(void)
{
    const HWND window = FindWindowW(NULL, L"KV25时间设置工具");
    if (window == NULL || FAILED(CoInitialize(NULL)))
        return 1;
    EnumChildWindows(window, PrintAccessibleName, 0);
    CoUninitialize();
    return 0;
}

struct Layout {
    HWND window;
    LONG bannerRight;
    LONG groupBottom;
};

/* The banner is the control at the client area's top-left corner that is
 * not as tall as the client area (the panel under it is); the group box is
 * a button window with the group-box style. */
static BOOL CALLBACK MeasureChild(HWND child, LPARAM param)
{
    struct Layout* layout = (struct Layout*)param;
    RECT rect;
    RECT client;
    wchar_t name[32];
    GetWindowRect(child, &rect);
    MapWindowPoints(NULL, layout->window, (POINT*)&rect, 2);
    GetClientRect(layout->window, &client);
    if (rect.left == 0 && rect.top == 0 && rect.bottom < client.bottom)
        layout->bannerRight = rect.right;
    if (GetClassNameW(child, name, 32) != 0 && lstrcmpiW(name, L"Button") == 0 &&
        (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
        layout->groupBottom = rect.bottom;
    return TRUE;
}

static int PrintLayout(void)
{
    struct Layout layout = {FindWindowW(NULL, L"KV25时间设置工具"), -1, -1};
    RECT client;
    POINT origin = {0, 0};
    if (layout.window == NULL || !GetClientRect(layout.window, &client) ||
        !ClientToScreen(layout.window, &origin))
        return 1;
    EnumChildWindows(layout.window, MeasureChild, (LPARAM)&layout);
    printf("%ld %ld %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom,
           layout.bannerRight, layout.groupBottom);
    return layout.bannerRight >= 0 && layout.groupBottom >= 0 ? 0 : 1;
}

/* Message boxes and task dialogs alike show their texts in static controls
 * (under Wine; Windows draws a task dialog's texts itself). */
static BOOL CALLBACK PrintStaticText(HWND child, LPARAM found)
{
    wchar_t name[32];
    wchar_t text[256];
    if (GetClassNameW(child, name, 32) != 0 && lstrcmpiW(name, L"Static") == 0 &&
        GetWindowTextW(child, text, 256) > 0) {
        PrintUtf8(text);
        *(int*)found = 1;
    }
    return TRUE;
}

static int PrintNotice(void)
{
    /* #32770 is the window class of dialog boxes. */
    const HWND box = FindWindowW(L"#32770", L"提示！");
    int found = 0;
    if (box == NULL)
        return 1;
    EnumChildWindows(box, PrintStaticText, (LPARAM)&found);
    /* cppcheck-suppress knownConditionTrueFalse ; set by the callback */
    return found ? 0 : 1;
}

int main(int argc, char** argv)
{
    /* A DPI-unaware process is told sizes scaled back to 96 DPI (Wine 10
     * does so); the program is per-monitor aware, and so must its probe be. */
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDPIAware();
    if (argc == 2 && strcmp(argv[1], "notice") == 0)
        return PrintNotice();
    if (argc == 2 && strcmp(argv[1], "names") == 0)
        return PrintNames();
    if (argc == 2 && strcmp(argv[1], "layout") == 0)
        return PrintLayout();
    return PrintMainWindow();
}
