// The state record of one "zt:Slider" and its painting, shared by the
// slider's input handling (slider.cpp) and its painter (slider_painting.cpp).
#pragma once

#include "controls/control_scale.h"
#include "controls/skin_bitmap.h"

#include <windows.h>

struct SliderState {
    bool dragging = false;         // the left button went down here and is not yet up
    bool moved = false;            // the pointer moved during the current press
    bool accelerate = false;       // SLM_SETACCEL
    bool vertical = false;         // style kSliderVertical: minimum at the bottom
    bool solidFace = false;        // style kSliderSolidFace: colour face with a bitmap
    bool skipNextMove = false;     // the pointer was just put back to the screen's centre
    int lastCoordinate = 0;        // last pointer position along the axis, client, 16-bit signed
    HCURSOR savedCursor = nullptr; // cursor before the press hid the pointer
    HBITMAP skin = nullptr;        // creation parameter
    Strip thumbStrip = nullptr;    // SLM_SETTHUMB
    POINT pressPosition = {};      // pointer's screen position at the press
    bool onThumb = false;          // the press hit the thumb
    int faceBitmap = 0;            // SLM_SETBITMAP: bitmap resource id of the solid face
    int thumbPosition = 0; // written by every painting: left edge, or bottom edge if vertical
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int range = 0;             // maximum - minimum
    int tickStep = 20;         // SLM_SETTICKSTEP, value units; 0 draws no ticks
    int tickOffset = 0;        // SLM_SETTICKOFFSET: added once after the first tick
    LONG lastWheelTime = 0;    // message time of the last wheel message, ms
    int page = 0;              // SLM_SETPAGE
    bool groove = true;        // SLM_SETGROOVE: draw groove and ticks
    int thumbLength = 29;      // SLM_SETTHUMBLENGTH, pixels of the design along the axis
    bool firstPainting = true; // the first paint message paints twice
    COLORREF faceColour = 0;   // of the solid face; chosen by the screen's depth
    ControlScale scale;        // SLM_SETSCALE
    DesignMotion motion;       // the drag's movement in pixels of the design
};

// The thumb's extent along the axis, in pixels at the slider's size.
int thumbExtent(const SliderState& state);

// Paints the slider through the painting pattern (into `target`, or the
// window's own context when it is nullptr) and records where the thumb
// stands.
void paintSlider(HWND window, SliderState& state, HDC target);
