#!/usr/bin/env python3
"""Builds the module's resource files from the designer's sources in resources/art/.

SVG sources are rendered with rsvg-convert at exactly the resource's size; the
pixel maps (cursors, glyph) are text files; the display shadings are computed
here. Everything is written by this script's own encoders, so the output
depends on nothing but the sources, the renderer and the fonts.

    generate.py [--out DIR] [--docs DIR | --no-docs]
"""

import argparse
import math
import os
import string
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fonts  # noqa: E402
import imageformats as fmt  # noqa: E402
import pictures  # noqa: E402

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(TOP, "resources", "art")

# Strips: resource id, file name, source, width, height, template values.
BUTTON_SHAPES = {
    # x and width of the rounded face: a face wider than the strip loses the
    # rim on that side, which is how the two halves of the split compare
    # button join.
    "single": lambda w: {"face_x": 0.5, "face_w": w - 1},
    "split_left": lambda w: {"face_x": 0.5, "face_w": w + 4},
    "split_right": lambda w: {"face_x": -5, "face_w": w + 4.5},
}

BUTTONS = [
    # normal id, name, width, shape
    (124, "compare_menu", 15, "split_right"),
    (126, "help", 24, "single"),
    (128, "mute", 36, "single"),
    (130, "bypass", 50, "single"),
    (132, "compare", 61, "split_left"),
    (134, "wide_button", 76, "single"),
]

STRIPS = [
    (122, "edit_face", "strips/edit_face.svg", 40, 21, {}),
    (123, "slider_thumb", "strips/slider_thumb.svg", 29, 16, {}),
    (136, "meter_unlit", "strips/meter_unlit.svg", 12, 144, {}),
    (137, "meter_lit", "strips/meter_lit.svg", 12, 144, {}),
]
for normal_id, name, width, shape in BUTTONS:
    values = dict(BUTTON_SHAPES[shape](width), width=width,
                  divider_opacity=0.55 if shape == "split_right" else 0)
    STRIPS.append((normal_id, name, "strips/button_normal.svg", width, 21, values))
    STRIPS.append((normal_id + 1, name + "_pressed", "strips/button_pressed.svg", width, 21, values))

CLIP_INDICATORS = [
    # id, name, lens colours: rim, dark, light
    (111, "clip_never", {"rim": "#2a2c2f", "dark": "#3b3e42", "light": "#5d6167"}),
    (112, "clip_held", {"rim": "#3a1414", "dark": "#6e1f1d", "light": "#a3423c"}),
    (113, "clip_now", {"rim": "#5a1010", "dark": "#e0201a", "light": "#ff9a80"}),
]

ICONS = [
    (231, "preset", "icons/preset.svg"),
    (235, "bank_open", "icons/bank_open.svg"),
    (236, "bank_closed", "icons/bank_closed.svg"),
    (506, "preset_root", "icons/preset_root.svg"),
]

CURSORS = [
    (117, "freq_band", "cursors/freq_band.txt"),
    (118, "freq_band_moving", "cursors/freq_band_moving.txt"),
    (257, "revtime_edge", "cursors/revtime_edge.txt"),
    (258, "revtime_top", "cursors/revtime_top.txt"),
]

# Shading of the two displays: factor 255 in the middle, falling towards the
# edges as 255 - depth * e^(-distance / reach), distance in pixels from the
# nearest edge.
SHADINGS = [
    (120, "revtime_shade", 148, 84, True),
    (121, "freq_shade", 148, 38, False),
]
SHADE_DEPTH = 92
SHADE_REACH = 3.2


def render_svg(path, width, height, values=None):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if values is not None:
        text = string.Template(text).substitute(values)
    return render_svg_text(text, width, height, path)


def render_svg_text(text, width, height, path="<svg>"):
    fonts.require_faces(text, path)
    png = subprocess.run(["rsvg-convert", "--width", str(width), "--height", str(height),
                          "--format", "png"],
                         input=text.encode("utf-8"), check=True, stdout=subprocess.PIPE).stdout
    image = fmt.read_png(png)
    if (image.width, image.height) != (width, height):
        raise SystemExit(f"{path}: rendered {image.width} x {image.height}, "
                         f"expected {width} x {height}")
    return image


def flatten(image, background=(0, 0, 0)):
    """Opaque pixels: a skin or bitmap has no transparency of its own."""
    rows = []
    for row in image.rows:
        out = []
        for r, g, b, a in row:
            out.append(tuple((c * a + k * (255 - a) + 127) // 255
                             for c, k in zip((r, g, b), background)) + (255,))
        rows.append(out)
    return fmt.Image(image.width, image.height, rows)


def read_pixel_map(path):
    """A text pixel map: '#' comments, 'hotspot X Y' and 'colour CHAR RRGGBB'
    lines, then one line of characters per row of pixels."""
    hotspot = None
    palette = {}
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#") or not line.strip():
                continue
            words = line.split()
            if words[0] == "hotspot":
                hotspot = (int(words[1]), int(words[2]))
            elif words[0] == "colour":
                palette[words[1]] = tuple(int(words[2][i:i + 2], 16) for i in (0, 2, 4))
            else:
                rows.append(line)
    return hotspot, palette, rows


def shading_indices(width, height):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            distance = min(x, y, width - 1 - x, height - 1 - y)
            row.append(round(255 - SHADE_DEPTH * math.exp(-distance / SHADE_REACH)))
        rows.append(row)
    return rows


GREYS = [(i, i, i) for i in range(256)]


def build(out_dir, docs_dir):
    os.makedirs(out_dir, exist_ok=True)

    def save(name, data):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)

    skin = flatten(render_svg(os.path.join(ART, "skin.svg"), 428, 451))
    save("skin.bmp", fmt.write_bmp24(skin))

    strips = {}
    for resource_id, name, source, width, height, values in STRIPS:
        image = render_svg(os.path.join(ART, source), width, height, values)
        strips[resource_id] = fmt.strip_bytes(image)
        save(f"{name}.strip", strips[resource_id])

    lamps = {}
    for resource_id, name, colours in CLIP_INDICATORS:
        image = flatten(render_svg(os.path.join(ART, "clip_indicator.svg"), 12, 9, colours))
        lamps[resource_id] = image
        save(f"{name}.bmp", fmt.write_bmp24(image))

    shadings = {}
    for resource_id, name, width, height, rle in SHADINGS:
        shadings[resource_id] = shading_indices(width, height)
        save(f"{name}.bmp", fmt.write_bmp_indexed(shadings[resource_id], GREYS, 8, rle))

    _, palette, rows = read_pixel_map(os.path.join(ART, "button_glyph.txt"))
    if len(rows) != 11 or any(len(row) != 7 for row in rows):
        raise SystemExit("button_glyph.txt: the glyph must be 7 x 11 pixels")
    colours = sorted(palette.items())
    index = {key: i for i, (key, _) in enumerate(colours)}
    save("button_glyph.bmp", fmt.write_bmp_indexed([[index[c] for c in row] for row in rows],
                                                   [rgb for _, rgb in colours], 4))

    for resource_id, name, source in CURSORS:
        hotspot, _, rows = read_pixel_map(os.path.join(ART, source))
        if not hotspot or len(rows) > 32 or any(len(row) > 32 for row in rows):
            raise SystemExit(f"{source}: a cursor needs a hotspot and at most 32 x 32 pixels")
        save(f"{name}.cur", fmt.write_cursor(rows, hotspot))

    for resource_id, name, source in ICONS:
        images = [render_svg(os.path.join(ART, source), size, size) for size in (16, 32)]
        save(f"{name}.ico", fmt.write_icon(images))

    if docs_dir:
        os.makedirs(docs_dir, exist_ok=True)
        pictures_by_name = pictures.docs_pictures(skin, strips, shadings, lamps, render_svg_text)
        for name, image in pictures_by_name.items():
            with open(os.path.join(docs_dir, name), "wb") as f:
                f.write(fmt.write_png(image))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(TOP, "resources", "generated"))
    parser.add_argument("--docs", default=os.path.join(TOP, "docs"))
    parser.add_argument("--no-docs", action="store_true")
    arguments = parser.parse_args()
    build(arguments.out, None if arguments.no_docs else arguments.docs)


if __name__ == "__main__":
    main()
