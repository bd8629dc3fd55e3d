// The editor's one path from a user's change to a parameter: the value is
// limited to the parameter's range, set in the plug-in and reported to the
// host inside an edit gesture, so that a host recording automation in touch
// or latch mode knows when the user takes hold of a control and lets go.
//
// A change on its own (a typed entry, a key or wheel step, a click, Reset, a
// preset) is one whole gesture: begin, value, end. A drag holds its
// parameter's gesture open from its first change to its release; the
// changes in between report values only. Whatever ends a drag (the button's
// release, a lost capture, the editor closing) releases it.
#pragma once

#include "model/parameter_table.h"

#include <cstdint>

class EditHost;
class PluginCore;

class EditGestures {
public:
    EditGestures(PluginCore& core, EditHost& host) : core(core), host(host) {}
    ~EditGestures() { releaseAll(); }
    EditGestures(const EditGestures&) = delete;
    EditGestures& operator=(const EditGestures&) = delete;

    // Sets and reports a value; inside a held gesture, or as a whole one.
    void set(int param, std::int32_t value);
    // A drag of the parameter's control goes on: the gesture begins with the
    // first hold and stays open until released. Holding again changes nothing.
    void hold(int param);
    void release(int param);
    void releaseAll();
    bool isHeld(int param) const { return isValidParam(param) && held[param]; }

private:
    PluginCore& core;
    EditHost& host;
    bool held[kNumParams] = {};
};
