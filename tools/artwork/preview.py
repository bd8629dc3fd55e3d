"""A picture of the whole editor as the controls will paint it, for review.

The strips are blended over the skin with the controls' own arithmetic
(transparency, tint, border modes), the sliders get their groove and ticks,
the meters their bars, the displays their shapes and shading. Captions and
value texts stand in for what the editor writes; fonts differ a little from
the ones Windows uses."""

import math

TINT = 0xEB78F8FF


def blend_strip(picture, x0, y0, width, height, strip, tint=0, border=0, limit=255):
    for y in range(height):
        row = picture.rows[y0 + y]
        for x in range(width):
            at = (y * width + x) * 4
            r, g, b, t = strip[at:at + 4]
            if tint and _tinted(border, x, y, width, height):
                divisor = tint >> 24
                r = min(255, r * (tint & 255) // divisor)
                g = min(255, g * ((tint >> 8) & 255) // divisor)
                b = min(255, b * ((tint >> 16) & 255) // divisor)
            if limit != 255:
                t = limit + (255 - limit) * t // 255
            u = t + 1 if t > 0 else 0
            dr, dg, db, _ = row[x0 + x]
            row[x0 + x] = (r + (((dr - r) * u) >> 8), g + (((dg - g) * u) >> 8),
                           b + (((db - b) * u) >> 8), 255)


def _tinted(border, x, y, width, height):
    if border == 1:
        return 2 <= x <= width - 2 and 2 <= y <= height - 2
    if border == 2:
        return 1 <= x <= width - 3 and 1 <= y <= height - 3
    return True


def hline(picture, x0, x1, y, colour):
    for x in range(x0, x1):
        picture.rows[y][x] = colour


def vline(picture, x, y0, y1, colour):
    for y in range(y0, y1):
        picture.rows[y][x] = colour


def grey(value):
    return (value, value, value, 255)


def slider(picture, x0, y0, strips, minimum, maximum, value, step, offset=0):
    width, height, thumb = 154, 20, 29
    travel = width - thumb
    span = maximum - minimum

    def p(v):
        return ((v - minimum) * travel + span // 2) // span

    c = (height - 4) // 2
    for row in (c - 2, c - 1):
        hline(picture, x0 + 4, x0 + width - 4, y0 + row, grey(0x20))
    ticks = [minimum]
    e = minimum + offset + step
    while e <= maximum:
        ticks.append(e)
        e += step
    ticks.append(maximum)
    for e in ticks:
        long = e in (minimum, 0, maximum)
        vline(picture, x0 + 12 + p(e), y0 + height - (10 if long else 8), y0 + height - 4,
              grey(0x50 if long else 0x88))
    blend_strip(picture, x0 + p(value), y0, thumb, 16, strips[123])


def meter(picture, x0, y0, strips, level, hold):
    height = 144
    blend_strip(picture, x0, y0, 12, height, strips[136])
    lit = strips[137]

    def part(first, count):
        for y in range(first, first + count):
            chunk = lit[y * 48:(y + 1) * 48]
            blend_strip(picture, x0, y0 + y, 12, 1, chunk)

    n = math.floor((level + 600) * (height - 4) / 600 + 0.5)
    g = max(0, height - 4 - n)
    if g < height - 4:
        part(g + 2, height - 4 - g)
    np_ = math.floor((hold + 600) * (height - 4) / 600 + 0.5)
    gp = max(0, height - 4 - np_)
    if gp < height - 4:
        part(gp + 2, 2)


def shade(picture, x0, y0, shading):
    for y, row in enumerate(shading):
        line = picture.rows[y0 + y]
        for x, s in enumerate(row):
            r, g, b, _ = line[x0 + x]
            line[x0 + x] = ((r * s + 1) >> 8, (g * s + 1) >> 8, (b * s + 1) >> 8, 255)


def composite(picture, overlay):
    for y in range(picture.height):
        line, over = picture.rows[y], overlay.rows[y]
        for x in range(picture.width):
            r, g, b, a = over[x]
            if a:
                dr, dg, db, _ = line[x]
                line[x] = tuple((c * a + d * (255 - a) + 127) // 255
                                for c, d in zip((r, g, b), (dr, dg, db))) + (255,)


def _log_x(frequency, left, right):
    low, span = math.log10(19), math.log10(22100) - math.log10(19)
    return int(left + (right - left) * (math.log10(frequency) - low) / span)


def _log_y(ms, top, bottom):
    low, span = math.log10(60), math.log10(40000) - math.log10(60)
    return int(bottom - (bottom - top) * (math.log10(ms) - low) / span)


def display_shapes():
    """The two displays' drawings at their default values, as SVG elements."""
    # Frequency display 178,76,154,44: band from 75 Hz to 4 kHz.
    fx, fy, t, b = 178, 76, 3, 41
    xl, xh = _log_x(75, 3, 151), _log_x(4000, 3, 151)
    band = (f'<polygon points="{fx + xl},{fy + t} {fx + xh},{fy + t} {fx + xh + 18},{fy + b - 1} '
            f'{fx + xl - 18},{fy + b - 1}" fill="#6aabd6" stroke="#5392c1"/>'
            f'<rect x="{fx + xl}" y="{fy + t}" width="{xh - xl}" height="2" fill="#7cb6dc"/>'
            f'<rect x="{fx + xl - 1}.5" y="{fy + t}.5" width="6" height="6" fill="#fff" stroke="#606060"/>'
            f'<rect x="{fx + xh - 6}.5" y="{fy + t}.5" width="6" height="6" fill="#fff" stroke="#606060"/>')
    # Reverb-time display 178,207,154,90: crossover 500 Hz, damping 4 kHz, 1.5 s.
    rx, ry, left, right, top, bottom = 178, 207, 4, 150, 4, 86
    xc, xd = _log_x(500, left, right), _log_x(4000, left, right)
    ym = yb = _log_y(1500, top, bottom)
    fall = xd + (bottom - ym) // 2
    blocks = (f'<polygon points="{rx + left - 1},{ry + yb} {rx + xc},{ry + yb} {rx + xc},{ry + bottom} '
              f'{rx + left - 1},{ry + bottom}" fill="#6aabd6" stroke="#5392c1"/>'
              f'<polygon points="{rx + xc},{ry + ym} {rx + xd},{ry + ym} {rx + fall},{ry + bottom} '
              f'{rx + xc},{ry + bottom}" fill="#b2d6ea" stroke="#5392c1"/>'
              f'<rect x="{rx + left}" y="{ry + yb}" width="{xc - left}" height="2" fill="#7cb6dc"/>'
              f'<rect x="{rx + xc}" y="{ry + ym}" width="{xd - xc}" height="2" fill="#bfdced"/>'
              f'<rect x="{rx + xc - 6}.5" y="{ry + yb}.5" width="6" height="6" fill="#fff" stroke="#606060"/>'
              f'<rect x="{rx + xd - 6}.5" y="{ry + ym}.5" width="6" height="6" fill="#fff" stroke="#606060"/>')
    return (f'<clipPath id="f"><rect x="{fx + 3}" y="{fy + 3}" width="148" height="38"/></clipPath>'
            f'<clipPath id="r"><rect x="{rx + 3}" y="{ry + 3}" width="148" height="84"/></clipPath>'
            f'<g clip-path="url(#f)" shape-rendering="crispEdges">{band}</g>'
            f'<g clip-path="url(#r)" shape-rendering="crispEdges">{blocks}</g>')


BUTTONS = [
    # x, y, width, strip, caption, menu arrow, latched
    (16, 16, 50, 130, "Bypass", False, False),
    (69, 16, 76, 134, "Undo", False, False),
    (148, 16, 61, 132, "Setting A", False, False),
    (209, 16, 15, 124, "", True, False),
    (227, 16, 76, 134, "Reset", False, False),
    (306, 16, 76, 134, "Presets", True, False),
    (385, 16, 24, 126, "?", False, False),
    (69, 45, 36, 128, "Mute", False, False),
    (69, 307, 36, 128, "Mute", False, True),
    (69, 330, 36, 128, "Mute", False, False),
    (69, 353, 36, 128, "Mute", False, False),
]

FIELDS = [(45, "0.0"), (76, "75"), (99, "4.0"), (130, "0"), (153, "50"), (176, "100"),
          (207, "1.0"), (230, "500"), (253, "1.5"), (276, "4.0"), (307, "0.0"), (330, "-3.5"),
          (353, "-12.0"), (384, "100")]

SLIDERS = [(48, -361, 60, 0, 20, 1), (133, 0, 250, 0, 25, 0), (156, 1, 100, 50, 10, -1),
           (179, 0, 100, 100, 10, 0), (310, -361, 60, 0, 20, 1), (333, -361, 60, -35, 20, 1),
           (356, -361, 60, -120, 20, 1)]

METERS = [(352, 64, -120, -60), (382, 64, -95, -45), (352, 248, -210, -150), (382, 248, -230, -170)]


def texts():
    out = []
    font = 'font-family="DejaVu Sans" font-size="10px"'
    for x, y, width, _, caption, arrow, _ in BUTTONS:
        if not caption:
            continue
        if arrow:
            out.append(f'<text x="{x + 5}" y="{y + 14}" {font} fill="#404040">{caption}</text>')
        else:
            out.append(f'<text x="{x + width / 2}" y="{y + 14}" {font} fill="#404040" '
                       f'text-anchor="middle">{caption}</text>')
    for y, value in FIELDS:
        out.append(f'<text x="{109 + 36}" y="{y + 15}" {font} fill="#cbc7c5" text-anchor="end">{value}</text>')
        out.append(f'<text x="{109 + 35}" y="{y + 14}" {font} fill="#404145" text-anchor="end">{value}</text>')
    readout = 'font-family="Liberation Sans" font-size="10px" fill="#000" text-anchor="middle"'
    out.append(f'<text x="373" y="52" {readout} xml:space="preserve">-6.0    -4.5</text>')
    out.append(f'<text x="373" y="236" {readout} xml:space="preserve">-15.0    -17.0</text>')
    return "".join(out)


def arrows(picture):
    for x, y, width, _, _, arrow, _ in BUTTONS:
        if not arrow:
            continue
        centre, tip = x + width - 2 - 7, y + 4 + 8
        for row, half in enumerate((3, 2, 1, 0)):
            hline(picture, centre - half, centre + half + 1, tip - 3 + row, grey(0x40))


def panel_preview(skin, strips, shadings, render):
    picture = skin.copy()
    overlay = render('<svg xmlns="http://www.w3.org/2000/svg" width="428" height="451">'
                     + display_shapes() + "</svg>", 428, 451)
    composite(picture, overlay)
    shade(picture, 181, 79, shadings[121])
    shade(picture, 181, 210, shadings[120])
    for x, y, width, strip, _, _, latched in BUTTONS:
        blend_strip(picture, x, y, width, 21, strips[strip], TINT if latched else 0, 1 if latched else 0)
    arrows(picture)
    for y, _ in FIELDS:
        blend_strip(picture, 109, y, 40, 21, strips[122])
    for y, minimum, maximum, value, step, offset in SLIDERS:
        slider(picture, 178, y, strips, minimum, maximum, value, step, offset)
    for x, y, level, hold in METERS:
        meter(picture, x, y, strips, level, hold)
    text = render('<svg xmlns="http://www.w3.org/2000/svg" width="428" height="451">'
                  + texts() + "</svg>", 428, 451)
    composite(picture, text)
    return picture


def paste_bitmap(picture, x0, y0, image):
    for y, row in enumerate(image.rows):
        picture.rows[y0 + y][x0:x0 + image.width] = row


def with_lamps(picture, lamps):
    for (x, y), image in lamps:
        paste_bitmap(picture, x, y, image)
    return picture

