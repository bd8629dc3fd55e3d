// What the editor and the presets ask of the host, whatever its format. Each
// format's adapter implements it; a host that cannot do something answers as
// if it had not been asked.
#pragma once

class EditHost {
public:
    virtual ~EditHost() = default;

    // One user action on a parameter: the begin, the values it sets (each
    // already set in the plug-in, given here normalized) and the end. A
    // value may come without a begin and end only from code that re-applies
    // a setting on purpose unreported; those do not come here at all.
    virtual void beginEdit(int param) = 0;
    virtual void performEdit(int param, float normalized) = 0;
    virtual void endEdit(int param) = 0;

    // Whether the host resizes the editor's frame on request, and the
    // request itself (in pixels); true when the host did it.
    virtual bool canResizeEditor() = 0;
    virtual bool resizeEditor(int width, int height) = 0;

    // The host's content scale for the editor, 0 where it gave none.
    virtual float contentScale() const = 0;

    // The user switched the bypass with the editor's button (the core's
    // switch is already set). Formats whose host has a bypass parameter
    // report it to the host here; the others have nothing to say.
    virtual void bypassSwitched(bool /*bypassed*/) {}
};
