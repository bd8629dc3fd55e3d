#include "controls/control_classes.h"

#include "controls/control_font.h"
#include "controls/control_procs.h"
#include "controls/paint_scratch.h"

namespace {

struct ControlClass {
    const char* name;
    WNDPROC procedure;
};

const ControlClass controlClasses[] = {
    {kPushButtonClass, pushButtonProc},
    {kSliderClass, sliderProc},
    {kEditClass, editFieldProc},
    {kStaticTextClass, staticTextProc},
    {kStaticImageClass, staticImageProc},
    {kStaticNoHitImageClass, staticNoHitImageProc},
    {kFreqDisplayClass, freqDisplayProc},
    {kRevTimeClass, revTimeProc},
    {kMeterClass, meterProc},
};

// Editors of the module that currently need the classes. Every editor of the
// process runs on the host's user-interface thread, so no lock is needed.
int classUsers = 0;

bool registerOne(HINSTANCE instance, const ControlClass& control)
{
    WNDCLASSA record = {};
    record.style = CS_DBLCLKS | CS_PARENTDC;
    record.lpfnWndProc = control.procedure;
    record.cbClsExtra = 0;
    // The state record's pointer: 4 bytes in the 32-bit module, 8 in the
    // 64-bit one, where 4 would cut the pointer in half.
    record.cbWndExtra = sizeof(LONG_PTR);
    record.hInstance = instance;
    record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    record.lpszClassName = control.name;
    return RegisterClassA(&record) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

bool registerControlClasses(HINSTANCE instance)
{
    // A later user finds the classes registered; registering again fails
    // harmlessly and also mends a first registration that failed.
    ++classUsers;
    bool all = true;
    for (const ControlClass& control : controlClasses)
        all = registerOne(instance, control) && all;
    return all;
}

void unregisterControlClasses(HINSTANCE instance)
{
    if (classUsers == 0 || --classUsers > 0)
        return;
    for (const ControlClass& control : controlClasses)
        UnregisterClassA(control.name, instance);
    releasePaintScratch();
    releaseControlFonts();
}
