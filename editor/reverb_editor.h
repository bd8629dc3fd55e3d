// The plug-in's editor: a fixed-size skinned window inside the host's frame.
#pragma once

#include "vst/audio_effect.h"

class ReverbPlugin;

class ReverbEditor : public vst::AEffEditor {
public:
    static constexpr int kWidth = 428;
    static constexpr int kHeight = 453;

    explicit ReverbEditor(ReverbPlugin* plugin);

    vst::VstInt32 getRect(vst::ERect** rect) override;
    vst::VstInt32 open(void* parentWindow) override;
    void close() override;

private:
    ReverbPlugin* plugin;
};
