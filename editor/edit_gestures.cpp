/*
 * Limits each change to its parameter's range, stores it in the core and reports it to the host,
 * with held[] deciding whether a report opens and closes a gesture of its own.
 */
#include "editor/edit_gestures.h"

#include "core/edit_host.h"
#include "core/plugin_core.h"

void EditGestures::set(int param, std::int32_t value)
{
    if (!isValidParam(param))
        return;
    core.setValue(param, clampToRange(param, value));
    bool whole = !held[param];
    if (whole)
        host.beginEdit(param);
    // Read back after setValue, so the host gets the limited value.
    host.performEdit(param, core.normalized(param));
    if (whole)
        host.endEdit(param);
}

void EditGestures::hold(int param)
{
    if (!isValidParam(param) || held[param])
        return;
    held[param] = true;
    host.beginEdit(param);
}

void EditGestures::release(int param)
{
    if (!isValidParam(param) || !held[param])
        return;
    held[param] = false;
    host.endEdit(param);
}

void EditGestures::releaseAll()
{
    for (int param = 0; param < kNumParams; ++param)
        release(param);
}
