// SSE2 building blocks of the vector frame path: four frames of one signal in
// one register, the delay-line words they touch, and the arithmetic of the
// frame steps on them.
//
// Bit for bit: every kernel does, lane by lane, exactly the operations of the
// scalar frame loop (frame_loop.h) in exactly its order: the same products,
// sums and differences with the same operands, no reassociation, no fused
// multiply-add (the engine is built with -ffp-contract=off) and nothing the
// scalar loop does not do. Packed and scalar SSE arithmetic round alike, so
// each lane holds what the scalar loop computes for its frame.
#pragma once

#if defined(__SSE2__)

#include "engine/frame_loop.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace vector_loop {

using frame_loop::Cursor;

// Four consecutive frames of one signal, in the order a delay line holds
// them. A line's index counts down, so the words of frames f .. f+3 lie at
// ascending addresses for frames f+3 .. f: lane 0 holds the group's last
// frame, lane 3 its first. The vector path keeps every buffer of its own in
// this "line order", so that line words load and store without shuffles;
// only the host's buffers are turned round, once on the way in and once on
// the way out.
using Group = __m128;
constexpr int kGroupFrames = 4;

// The lane of frame f (0..3) of a group.
constexpr int laneOf(int frame)
{
    return kGroupFrames - 1 - frame;
}

inline Group splat(float value)
{
    return _mm_set1_ps(value);
}

inline Group reversed(Group v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3));
}

// Four frames of a host buffer (frame order) into line order and back.
inline Group loadHostFrames(const float* samples)
{
    return reversed(_mm_loadu_ps(samples));
}
inline void storeHostFrames(float* samples, Group v)
{
    _mm_storeu_ps(samples, reversed(v));
}

// One lane as a float, for the chains that go frame by frame.
template <int kLane> float laneValue(Group v)
{
    return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(kLane, kLane, kLane, kLane)));
}

// ---- the words of a delay line that a group touches

// Four consecutive words, the usual case: `first` is the word of the group's
// last frame.
struct ConsecutiveWords {
    float* first;
    Group load() const { return _mm_loadu_ps(first); }
    void store(Group v) const { _mm_storeu_ps(first, v); }
};

// Four words taken one by one, for a group that crosses the end of its line.
struct ScatteredWords {
    float* word[kGroupFrames]; // in line order
    Group load() const { return _mm_setr_ps(*word[0], *word[1], *word[2], *word[3]); }
    void store(Group v) const
    {
        alignas(16) float lanes[kGroupFrames];
        _mm_store_ps(lanes, v);
        for (int i = 0; i < kGroupFrames; ++i)
            *word[i] = lanes[i];
    }
};

// The position that frame f (0..3) of a group touches on a line whose index
// stands at `index` at the group's first frame: index - f + delta, brought
// into 0 .. length - 1. Plain reads and writes have delta 0; a read after the
// line has been stepped in the frame has delta -1, an output tap at offset k
// delta k - 1 (with index - f from -3 and delta from -1 to length - 1, one
// correction is enough).
inline std::ptrdiff_t wordPosition(std::ptrdiff_t index, std::ptrdiff_t length,
                                   std::ptrdiff_t delta, int frame)
{
    std::ptrdiff_t position = index - frame + delta;
    if (position < 0)
        position += length;
    else if (position >= length)
        position -= length;
    return position;
}

inline ScatteredWords scatteredWords(const Cursor& line, std::ptrdiff_t delta)
{
    ScatteredWords words;
    for (int frame = 0; frame < kGroupFrames; ++frame)
        words.word[laneOf(frame)] =
            line.start + wordPosition(line.index, line.length, delta, frame);
    return words;
}

// Where the groups from the one at line.index on find their words at
// `delta`: from `first` down, consecutive for `span` groups (0: the first
// group already has its four words on both sides of the line's end). The
// words stay consecutive while they are all on one side of the end; the
// span does not look at the line's own wrap, which the line's plain access
// (delta 0, its reads and writes) bounds: every caller includes it.
struct WordSpan {
    float* first;
    std::ptrdiff_t span;
};
inline WordSpan wordSpan(const Cursor& line, std::ptrdiff_t delta)
{
    std::ptrdiff_t lowest = line.index + delta - (kGroupFrames - 1);
    if (lowest >= line.length) // all four beyond the end: wrapped
        lowest -= line.length;
    bool consecutive = lowest >= 0 && lowest + (kGroupFrames - 1) < line.length;
    return {line.start + lowest, consecutive ? lowest / kGroupFrames + 1 : 0};
}

// Steps a line's index past `groups` groups; the spans keep it from passing
// more than one wrap.
inline void stepGroups(Cursor& line, std::ptrdiff_t groups)
{
    line.index -= groups * kGroupFrames;
    if (line.index < 0)
        line.index += line.length;
}

// The buffers of one run of the vector path, every group in line order: the
// signal on its way through the input filters and diffusers, the low cut's
// all-pass output, and what the input stage hands to the tank stage.
struct GroupFrames {
    alignas(16) float signal[frame_loop::kMaxRunFrames];
    alignas(16) float lowCutAllPass[frame_loop::kMaxRunFrames];
    alignas(16) frame_loop::StageFrames stage;
};

// ---- arithmetic of the frame steps

// An all-pass diffuser stage: output = delayed - forward x input goes on,
// input + feedback x output goes back into the line, as in the scalar stage.
// The four words read were written `length` >= 4 frames before, none of them
// by this group, so the four frames may read before any of them writes.
template <typename Words>
inline Group diffuse(const Words& words, Group forward, Group feedback, Group input)
{
    Group output = _mm_sub_ps(words.load(), _mm_mul_ps(forward, input));
    words.store(_mm_add_ps(input, _mm_mul_ps(feedback, output)));
    return output;
}

// One term of a signed sum, as frame_loop::signedTerm.
template <bool kFirst, bool kNegative> inline Group signedTerm(Group sum, Group term)
{
    if constexpr (kFirst)
        return kNegative ? _mm_xor_ps(term, _mm_set1_ps(-0.0f)) : term;
    else
        return kNegative ? _mm_sub_ps(sum, term) : _mm_add_ps(sum, term);
}

} // namespace vector_loop

#endif // __SSE2__
