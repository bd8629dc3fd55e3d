// The sizes the editor and its controls are drawn at. 100 % is the panel as
// designed, pixel for pixel; at the others every length of the design (a
// control's place and size, an inset, a line, a hit area, a drag) is scaled
// and rounded, and the artwork is rendered for that size.
#pragma once

namespace ControlScales {
constexpr int kOffered[] = {100, 125, 150, 175, 200};
constexpr int kCount = sizeof kOffered / sizeof kOffered[0];
constexpr int kDesign = 100;

// The position of an offered size in kOffered, or -1.
constexpr int indexOf(int percent)
{
    for (int index = 0; index < kCount; ++index)
        if (kOffered[index] == percent)
            return index;
    return -1;
}

constexpr bool isOffered(int percent)
{
    return indexOf(percent) >= 0;
}

// The offered size nearest to a factor in percent; halfway between two, the
// larger (text that is a little large reads better than text a little small).
constexpr int nearest(double percent)
{
    int best = kOffered[0];
    for (int size : kOffered) {
        double distance = percent - size;
        double bestDistance = percent - best;
        if ((distance < 0 ? -distance : distance) <=
            (bestDistance < 0 ? -bestDistance : bestDistance))
            best = size;
    }
    return best;
}
} // namespace ControlScales

// A length of the design at `percent`, rounded to the nearest pixel (halves
// away from zero), so that a length and its negative scale alike.
constexpr int scaledLength(int design, int percent)
{
    int product = design * percent;
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

// The scale one control is drawn at, set by its parent (the class's
// xxM_SETSCALE message); lengths of the design go through px().
struct ControlScale {
    int percent = ControlScales::kDesign;

    constexpr int px(int design) const { return scaledLength(design, percent); }
    // The width of a line that is one pixel wide in the design.
    constexpr int line() const { return px(1); }
};

// Takes a size from a control's xxM_SETSCALE message: true, and the control
// to be drawn anew, for an offered size; anything else leaves the scale.
inline bool takeScale(ControlScale& scale, unsigned long long percent)
{
    if (percent > 1000 || !ControlScales::isOffered(static_cast<int>(percent)))
        return false;
    scale.percent = static_cast<int>(percent);
    return true;
}

// A pointer movement in pixels taken in pixels of the design: a drag of the
// same length on the screen changes a value alike at every size. What does
// not make a whole pixel of the design is carried to the next movement.
class DesignMotion {
public:
    int take(int pixels, const ControlScale& scale)
    {
        long long total = static_cast<long long>(pixels) * ControlScales::kDesign + carried;
        long long design = total / scale.percent;
        carried = total - design * scale.percent;
        return static_cast<int>(design);
    }
    void reset() { carried = 0; }

private:
    long long carried = 0;
};
