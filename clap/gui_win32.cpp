// The gui extension on Windows: the plug-in's editor embedded in the host's
// window (CLAP_WINDOW_API_WIN32), at one of its five sizes, chosen from the
// host's scale or by the user in the editor's size menu; never floating.
#include "clap/extensions.h"
#include "clap/reverb_clap.h"
#include "editor/reverb_editor.h"

#include <cstring>
#include <memory>

namespace clapreverb {

// Holds the editor behind a type that reverb_clap.h merely declares, so ReverbClap can keep a
// pointer to it in every build.
class GuiSide {
public:
    // The instance goes in twice: its core for the values, itself as the EditHost that takes the
    // gestures.
    explicit GuiSide(ReverbClap& plugin) : editor(plugin.core(), plugin)
    {
        // CLAP has no idle call: the editor's own timer shows what changed.
        editor.setRefreshOnTimer(true);
    }
    ReverbEditor editor;
};

namespace {

bool isEmbeddedWin32(const char* api, bool isFloating)
{
    return api && !isFloating && std::strcmp(api, CLAP_WINDOW_API_WIN32) == 0;
}

GuiSide* guiOf(const clap_plugin_t* plugin)
{
    // Null before create and again after destroy, so callers test it.
    return ReverbClap::of(plugin).gui;
}

bool isApiSupported(const clap_plugin_t* plugin, const char* api, bool isFloating)
{
    ReverbClap::of(plugin).expectMainThread();
    return isEmbeddedWin32(api, isFloating);
}

bool preferredApi(const clap_plugin_t* plugin, const char** api, bool* isFloating)
{
    ReverbClap::of(plugin).expectMainThread();
    if (!api || !isFloating)
        return false;
    *api = CLAP_WINDOW_API_WIN32;
    *isFloating = false;
    return true;
}

bool create(const clap_plugin_t* plugin, const char* api, bool isFloating)
{
    ReverbClap& self = ReverbClap::of(plugin);
    self.expectMainThread();
    // A second create is refused while an editor exists; otherwise the first GuiSide would be lost
    // without being freed.
    if (!isEmbeddedWin32(api, isFloating) || self.gui)
        return false;
    // Owned by the instance until releaseGui, called from destroy or the destructor. The editor
    // has no parent window yet: setParent opens it.
    self.gui = new GuiSide(self);
    return true;
}

void destroy(const clap_plugin_t* plugin)
{
    ReverbClap::of(plugin).expectMainThread();
    releaseGui(ReverbClap::of(plugin));
}

bool setScale(const clap_plugin_t* plugin, double scale)
{
    ReverbClap& self = ReverbClap::of(plugin);
    self.expectMainThread();
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative scales.
    if (!(scale > 0.0))
        return false;
    // Kept in the instance, not in the editor, so a scale set before create is there for
    // contentScale() later.
    self.setContentScale(static_cast<float>(scale));
    if (self.gui)
        self.gui->editor.contentScaleChanged();
    return true;
}

bool getSize(const clap_plugin_t* plugin, std::uint32_t* width, std::uint32_t* height)
{
    ReverbClap::of(plugin).expectMainThread();
    GuiSide* gui = guiOf(plugin);
    if (!gui || !width || !height)
        return false;
    int w = 0, h = 0;
    gui->editor.currentSize(&w, &h);
    *width = static_cast<std::uint32_t>(w);
    *height = static_cast<std::uint32_t>(h);
    return true;
}

bool canResize(const clap_plugin_t*)
{
    // The host cannot drag the editor to a size; a change is requested from the plug-in's side, by
    // ReverbClap::resizeEditor.
    return false;
}

bool resizeHints(const clap_plugin_t*, clap_gui_resize_hints_t*)
{
    return false;
}

bool adjustSize(const clap_plugin_t*, std::uint32_t*, std::uint32_t*)
{
    return false;
}

// The sizes are the editor's five: a host may only confirm the current one.
bool setSize(const clap_plugin_t* plugin, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t currentWidth = 0, currentHeight = 0;
    // getSize also checks the thread and fails without an editor, so a request for 0 x 0 never
    // matches the zeros above.
    return getSize(plugin, &currentWidth, &currentHeight) && width == currentWidth &&
           height == currentHeight;
}

bool setParent(const clap_plugin_t* plugin, const clap_window_t* window)
{
    ReverbClap::of(plugin).expectMainThread();
    GuiSide* gui = guiOf(plugin);
    // An editor that is already open is not moved to another parent; the host has to destroy and
    // create it again.
    if (!gui || !window || !window->api || std::strcmp(window->api, CLAP_WINDOW_API_WIN32) != 0 ||
        gui->editor.isOpen())
        return false;
    return gui->editor.open(static_cast<HWND>(window->win32));
}

bool setTransient(const clap_plugin_t*, const clap_window_t*)
{
    return false;
}

void suggestTitle(const clap_plugin_t*, const char*) {}

bool showOrHide(const clap_plugin_t* plugin, int command)
{
    ReverbClap::of(plugin).expectMainThread();
    GuiSide* gui = guiOf(plugin);
    // Between create and setParent there is no window to show or hide.
    if (!gui || !gui->editor.isOpen())
        return false;
    // ShowWindow returns whether the window was visible before, not whether it succeeded, so its
    // result is not passed on.
    ShowWindow(gui->editor.windowHandle(), command);
    return true;
}

bool show(const clap_plugin_t* plugin)
{
    return showOrHide(plugin, SW_SHOW);
}

bool hide(const clap_plugin_t* plugin)
{
    return showOrHide(plugin, SW_HIDE);
}

// Filled by position: the order must stay that of clap_plugin_gui_t.
const clap_plugin_gui_t kGuiExtension = {isApiSupported, preferredApi, create,    destroy,
                                         setScale,       getSize,      canResize, resizeHints,
                                         adjustSize,     setSize,      setParent, setTransient,
                                         suggestTitle,   show,         hide};

} // namespace

const clap_plugin_gui_t* guiExtension()
{
    return &kGuiExtension;
}

void releaseGui(ReverbClap& plugin)
{
    // The destructor calls this too, often after destroy has already run, or with no editor ever
    // made.
    if (!plugin.gui)
        return;
    // The window closes while its editor still exists. Clearing the pointer last lets create work
    // again and makes a repeated release harmless.
    plugin.gui->editor.close();
    delete plugin.gui;
    plugin.gui = nullptr;
}

} // namespace clapreverb
