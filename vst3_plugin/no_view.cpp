// Linux: the plug-in has no editor; hosts show their generic one.
#include "vst3_plugin/plug_view.h"

vst3::IPlugView* createPlugView(ReverbVst3&)
{
    return nullptr;
}
