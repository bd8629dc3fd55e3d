#!/usr/bin/env python3
"""Builds the module's resource files from the designer's sources in resources/art/.

Everything is made for each size the editor offers (100, 125, 150, 175 and
200 %): SVG sources are rendered with rsvg-convert at exactly the resource's
size there; the pixel maps (cursors, glyph) are text files, drawn at each size
as their squares; the display shadings are computed here. The artwork at 100 %
goes to the output folder itself, the other sizes to a folder each, named by
the size, with scaled.rc listing them for the resource script. Everything is
written by this script's own encoders, so the output depends on nothing but
the sources, the renderer and the fonts.

    generate.py [--out DIR] [--docs DIR | --no-docs]
"""

import argparse
import math
import os
import re
import string
import subprocess
import sys
import zlib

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
    # id, name, size of the display it shades (the shade leaves its rim of
    # DISPLAY_RIM free), run-length encoded
    (120, "revtime_shade", 154, 90, True),
    (121, "freq_shade", 154, 44, False),
]
DISPLAY_RIM = 3
SHADE_DEPTH = 92
SHADE_REACH = 3.2

SKIN_WIDTH, SKIN_HEIGHT = 428, 451
LAMP_WIDTH, LAMP_HEIGHT = 12, 9
GLYPH_ID = 7500
CURSOR_SIZE = 32

# The editor's sizes in percent; the first is the design itself.
SCALES = (100, 125, 150, 175, 200)


def scaled(length, percent):
    """A length of the design at a size, rounded to the nearest pixel, halves
    up: the rule the editor scales its layout by."""
    return (length * percent + 50) // 100


def scaled_id_step():
    """ZT_SCALED_ID_STEP of resource_ids.h: a size's artwork has the id of
    its 100 % resource plus this step times the size's place in SCALES."""
    with open(os.path.join(TOP, "resources", "resource_ids.h"), encoding="utf-8") as f:
        found = re.search(r"#define ZT_SCALED_ID_STEP (\d+)", f.read())
    if not found:
        raise SystemExit("resource_ids.h: ZT_SCALED_ID_STEP is missing")
    return int(found.group(1))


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


def render_svg_zoomed(path, percent, width, height):
    """The SVG scaled by the same factor both ways from its top-left corner,
    cut to width x height: the skin's labels and scales then stand where the
    editor places its scaled controls."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    fonts.require_faces(text, path)
    png = subprocess.run(["rsvg-convert", "--zoom", str(percent / 100), "--format", "png"],
                         input=text.encode("utf-8"), check=True, stdout=subprocess.PIPE).stdout
    image = fmt.read_png(png)
    if image.width < width or image.height < height:
        raise SystemExit(f"{path}: rendered {image.width} x {image.height} at {percent} %, "
                         f"expected at least {width} x {height}")
    return fmt.Image(width, height, [row[:width] for row in image.rows[:height]])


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


def shading_indices(width, height, percent):
    reach = SHADE_REACH * percent / 100
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            distance = min(x, y, width - 1 - x, height - 1 - y)
            row.append(round(255 - SHADE_DEPTH * math.exp(-distance / reach)))
        rows.append(row)
    return rows


def pixel_map_at(rows, percent, width, height, source_width, source_height):
    """A pixel map of source_width x source_height drawn at a size as its
    squares: each pixel of the result takes the source pixel under its centre
    (the last row or column where rounding made the result a pixel larger).
    Pixels a row leaves out are transparent ('.'). At 100 % the map itself."""
    def source(at, limit):
        return min((2 * at + 1) * 100 // (2 * percent), limit - 1)

    out = []
    for y in range(height):
        source_y = source(y, source_height)
        line = rows[source_y] if source_y < len(rows) else ""
        out.append("".join(line[source(x, source_width)]
                           if source(x, source_width) < len(line) else "."
                           for x in range(width)))
    return out


def compressed_bitmap(bmp_file):
    """An RCDATA resource holding a bitmap resource (the BMP file without its
    14-byte file header) compressed: the expanded size, 32 bits least
    significant byte first, then the zlib stream."""
    body = bmp_file[14:]
    return len(body).to_bytes(4, "little") + zlib.compress(body, 9)


GREYS = [(i, i, i) for i in range(256)]


def build_size(out_dir, percent):
    """The artwork of one size into out_dir; returns (resource type, id,
    file name) of each file, and the 100 % images the pictures need."""
    os.makedirs(out_dir, exist_ok=True)
    files = []
    made = {"strips": {}, "lamps": {}, "shadings": {}}

    def save(kind, resource_id, name, data):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        files.append((kind, resource_id, name))

    def px(length):
        return scaled(length, percent)

    skin_path = os.path.join(ART, "skin.svg")
    if percent == 100:
        skin = flatten(render_svg(skin_path, SKIN_WIDTH, SKIN_HEIGHT))
        save("BITMAP", 102, "skin.bmp", fmt.write_bmp24(skin))
        made["skin"] = skin
    else:
        skin = flatten(render_svg_zoomed(skin_path, percent, px(SKIN_WIDTH), px(SKIN_HEIGHT)))
        save("RCDATA", 102, "skin.bmpz", compressed_bitmap(fmt.write_bmp24(skin)))

    for resource_id, name, source, width, height, values in STRIPS:
        image = render_svg(os.path.join(ART, source), px(width), px(height), values)
        made["strips"][resource_id] = fmt.strip_bytes(image)
        save("RCDATA", resource_id, f"{name}.strip", made["strips"][resource_id])

    for resource_id, name, colours in CLIP_INDICATORS:
        image = flatten(render_svg(os.path.join(ART, "clip_indicator.svg"), px(LAMP_WIDTH),
                                   px(LAMP_HEIGHT), colours))
        made["lamps"][resource_id] = image
        save("BITMAP", resource_id, f"{name}.bmp", fmt.write_bmp24(image))

    for resource_id, name, width, height, rle in SHADINGS:
        indices = shading_indices(px(width) - 2 * px(DISPLAY_RIM),
                                  px(height) - 2 * px(DISPLAY_RIM), percent)
        made["shadings"][resource_id] = indices
        save("BITMAP", resource_id, f"{name}.bmp",
             fmt.write_bmp_indexed(indices, GREYS, 8, rle))

    _, palette, rows = read_pixel_map(os.path.join(ART, "button_glyph.txt"))
    if len(rows) != 11 or any(len(row) != 7 for row in rows):
        raise SystemExit("button_glyph.txt: the glyph must be 7 x 11 pixels")
    colours = sorted(palette.items())
    index = {key: i for i, (key, _) in enumerate(colours)}
    glyph = pixel_map_at(rows, percent, px(7), px(11), 7, 11)
    save("BITMAP", GLYPH_ID, "button_glyph.bmp",
         fmt.write_bmp_indexed([[index[c] for c in row] for row in glyph],
                               [rgb for _, rgb in colours], 4))

    for resource_id, name, source in CURSORS:
        hotspot, _, rows = read_pixel_map(os.path.join(ART, source))
        if not hotspot or len(rows) > CURSOR_SIZE or any(len(row) > CURSOR_SIZE for row in rows):
            raise SystemExit(f"{source}: a cursor needs a hotspot and at most 32 x 32 pixels")
        size = px(CURSOR_SIZE)
        # The hotspot stays on the square of its pixel, at its centre.
        spot = tuple((2 * c + 1) * percent // 200 for c in hotspot)
        save("CURSOR", resource_id, f"{name}.cur",
             fmt.write_cursor(pixel_map_at(rows, percent, size, size, CURSOR_SIZE, CURSOR_SIZE),
                                              spot, size))

    if percent == 100:
        for resource_id, name, source in ICONS:
            images = [render_svg(os.path.join(ART, source), size, size) for size in (16, 32)]
            save("ICON", resource_id, f"{name}.ico", fmt.write_icon(images))
    return files, made


def scaled_resource_script(listing, step):
    """The resource script of the larger sizes' artwork, by numeric id."""
    lines = ["// Made by tools/artwork/generate.py: the artwork of the editor's larger sizes.",
             f"// Each id is its 100 % resource's id plus {step} times the size's place",
             "// among the sizes (ZT_SCALED_ID_STEP)."]
    for place, percent, files in listing:
        lines.append(f"// {percent} %")
        for kind, resource_id, name in files:
            lines.append(f'{resource_id + step * place} {kind} "generated/{percent}/{name}"')
    return "\n".join(lines) + "\n"


def build(out_dir, docs_dir):
    step = scaled_id_step()
    listing = []
    design = None
    for place, percent in enumerate(SCALES):
        folder = out_dir if percent == 100 else os.path.join(out_dir, str(percent))
        files, made = build_size(folder, percent)
        if percent == 100:
            design = made
        else:
            listing.append((place, percent, files))
    with open(os.path.join(out_dir, "scaled.rc"), "w", encoding="utf-8", newline="\n") as f:
        f.write(scaled_resource_script(listing, step))

    if docs_dir:
        os.makedirs(docs_dir, exist_ok=True)
        pictures_by_name = pictures.docs_pictures(design["skin"], design["strips"],
                                                  design["shadings"], design["lamps"],
                                                  render_svg_text)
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
