#!/usr/bin/env bash
# Makes the demo's dry source: a spoken sentence (espeak-ng) and two bars of
# a drum pattern synthesized with sox, 44.1 kHz stereo 16-bit, the same bytes
# on every run (sox -R: repeatable noise). Nothing is downloaded.
#   tools/demo_source.sh OUTPUT.wav
set -euo pipefail
output=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100
sox=(sox -R -q)

# One eighth note at 120 bpm is 0.25 s; every hit fills exactly one slot.
"${sox[@]}" -n -r $rate -c 1 "$work/kick.wav" synth 0.25 sine 150/45 fade q 0.002 0.25 0.22 gain -2
"${sox[@]}" -n -r $rate -c 1 "$work/snare.wav" synth 0.25 noise synth 0.25 sine mix 190 \
    lowpass 9000 fade q 0.001 0.25 0.22 gain -8
"${sox[@]}" -n -r $rate -c 1 "$work/hat.wav" synth 0.25 noise gain -10 highpass 7000 \
    fade q 0.001 0.06 0.05 pad 0 0.19

# Sixteen slots, two bars: k kick, s snare, h hat, at least one a slot.
pattern=(kh h sh h kh kh sh h kh h sh h kh kh sh s)
slots=()
for i in "${!pattern[@]}"; do
    hits=()
    [[ ${pattern[$i]} == *k* ]] && hits+=(-v 0.7 "$work/kick.wav")
    [[ ${pattern[$i]} == *s* ]] && hits+=(-v 0.7 "$work/snare.wav")
    [[ ${pattern[$i]} == *h* ]] && hits+=(-v 0.7 "$work/hat.wav")
    slot=$work/slot$i.wav
    if [ "${#hits[@]}" -gt 3 ]; then
        "${sox[@]}" -m "${hits[@]}" "$slot"
    else
        cp "${hits[2]}" "$slot"
    fi
    slots+=("$slot")
done
"${sox[@]}" "${slots[@]}" "$work/drums.wav"

espeak-ng -s 150 -w "$work/speech-22k.wav" \
    "A dry voice, then drums, through zt Reverb."
"${sox[@]}" "$work/speech-22k.wav" -r $rate "$work/speech.wav" gain -n -3

# Speech, a breath of silence, the drums; both channels the same, so that
# the stereo in the wet file is the reverb's own.
"${sox[@]}" "$work/speech.wav" "$work/drums.wav" -b 16 -c 2 "$output" pad 0.3 0 \
    gain -n -3
