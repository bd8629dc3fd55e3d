"""Pictures of the skin for the documentation: the skin itself and a debug view
with the editor's control rectangles drawn over it, so that a reviewer sees
whether labels, units and scales line up with the controls."""

import math

import imageformats as fmt
import preview

# The editor's controls: (kind, x, y, width, height), in creation order.
CONTROLS = (
    [("button", 16, 16, 50, 21), ("button", 69, 16, 76, 21), ("button", 148, 16, 61, 21),
     ("button", 209, 16, 15, 21), ("button", 227, 16, 76, 21), ("button", 306, 16, 76, 21),
     ("button", 385, 16, 24, 21)]
    + [("button", 69, y, 36, 21) for y in (45, 307, 330, 353)]
    + [("edit", 109, y, 40, 21)
       for y in (45, 76, 99, 130, 153, 176, 207, 230, 253, 276, 307, 330, 353, 384)]
    + [("slider", 178, y, 154, 20) for y in (48, 133, 156, 179, 310, 333, 356)]
    + [("display", 178, 76, 154, 44), ("display", 178, 207, 154, 90)]
    + [("lamp", x, y, 12, 9) for y in (55, 239) for x in (352, 382)]
    + [("meter", x, y, 12, 144) for y in (64, 248) for x in (352, 382)]
    + [("readout", 347, 43, 52, 11), ("readout", 347, 227, 52, 11)]
)

COLOURS = {
    "button": (255, 0, 255, 255),
    "edit": (255, 40, 40, 255),
    "slider": (0, 200, 0, 255),
    "display": (255, 210, 0, 255),
    "lamp": (0, 230, 230, 255),
    "meter": (255, 140, 0, 255),
    "readout": (0, 90, 255, 255),
}

SCALE = 2


def _enlarge(image, factor):
    rows = []
    for row in image.rows:
        wide = [pixel for pixel in row for _ in range(factor)]
        rows.extend(list(wide) for _ in range(factor))
    return fmt.Image(image.width * factor, image.height * factor, rows)


def _frame(image, left, top, right, bottom, colour):
    """Outline of the pixels [left, right) x [top, bottom)."""
    for x in range(left, right):
        image.rows[top][x] = colour
        image.rows[bottom - 1][x] = colour
    for y in range(top, bottom):
        image.rows[y][left] = colour
        image.rows[y][right - 1] = colour


def _meter_levels(picture, x, y, width):
    """The first lit row of each 6 dB step (0 to -60 dB) across one meter, with
    the meters' mapping: n = floor((level + 600) * 140 / 600 + 0.5) rows lit
    above row 142."""
    for k in range(11):
        level = -60 * k
        lit = math.floor((level + 600) * 140 / 600 + 0.5)
        row = (y + 142 - lit) * SCALE
        for dx in range(width * SCALE):
            picture.rows[row][x * SCALE + dx] = COLOURS["meter"]


def layout_debug(skin, render):
    picture = _enlarge(skin, SCALE)
    for kind, x, y, width, height in CONTROLS:
        _frame(picture, x * SCALE, y * SCALE, (x + width) * SCALE, (y + height) * SCALE,
               COLOURS[kind])
        if kind == "meter":
            _meter_levels(picture, x, y, width)
    return _with_legend(picture, render)


def _with_legend(picture, render):
    entries = "".join(
        f'<rect x="{12 + 120 * i}.5" y="10.5" width="14" height="14" fill="none" '
        f'stroke="rgb{colour[:3]}" stroke-width="2"/>'
        f'<text x="{32 + 120 * i}" y="22" font-family="DejaVu Sans" font-size="12px" '
        f'fill="#222">{kind}</text>'
        for i, (kind, colour) in enumerate(COLOURS.items()))
    note = ("control rectangles of the editor at twice the size; meters also show the "
            "first lit row of each 6 dB step")
    height = 56
    legend = render(f'<svg xmlns="http://www.w3.org/2000/svg" width="{picture.width}" '
                    f'height="{height}"><rect width="100%" height="100%" fill="#fff"/>'
                    f'{entries}<text x="12" y="46" font-family="DejaVu Sans" font-size="12px" '
                    f'fill="#444">{note}</text></svg>', picture.width, height)
    return fmt.Image(picture.width, picture.height + height, picture.rows + legend.rows)


def docs_pictures(skin, strips, shadings, lamps, render):
    panel = preview.panel_preview(skin, strips, shadings, render)
    preview.with_lamps(panel, [((352, 55), lamps[111]), ((382, 55), lamps[111]),
                               ((352, 239), lamps[112]), ((382, 239), lamps[111])])
    return {"skin.png": skin, "skin-layout-debug.png": layout_debug(skin, render),
            "panel-preview.png": panel}
