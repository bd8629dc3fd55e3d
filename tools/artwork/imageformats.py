"""Readers and writers of the image formats the artwork uses, standard library only.

Images are held as (width, height, pixels) with pixels a list of rows, top row
first, each row a list of (red, green, blue, alpha) tuples with alpha 255 opaque.
"""

import struct
import zlib


class Image:
    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    @staticmethod
    def filled(width, height, colour):
        return Image(width, height, [[colour] * width for _ in range(height)])

    def copy(self):
        return Image(self.width, self.height, [list(row) for row in self.rows])

    def pixel(self, x, y):
        return self.rows[y][x]


# --- PNG ---------------------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(data):
    """Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what rsvg-convert writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = b""
    width = height = colour_type = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise ValueError("unsupported PNG layout")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    offset = 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, up_left)) & 255
        previous = line
        if channels == 4:
            rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        else:
            rows.append([tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3)])
    return Image(width, height, rows)


def write_png(image):
    """An opaque 8-bit RGB PNG; the same image always gives the same bytes."""
    raw = bytearray()
    for row in image.rows:
        raw.append(0)
        for r, g, b, _ in row:
            raw += bytes((r, g, b))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# --- BMP ---------------------------------------------------------------------

BI_RGB = 0
BI_RLE8 = 1


def _info_header(width, height, bits, compression, image_size, colours):
    # Resolution fields stay 0, so that the files depend on nothing but the pixels.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression,
                       image_size, 0, 0, colours, 0)


def _file(info, palette, bits):
    offset = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + palette + bits


def write_bmp24(image):
    stride = (image.width * 3 + 3) & ~3
    bits = bytearray()
    for row in reversed(image.rows):
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        bits += line + bytes(stride - len(line))
    info = _info_header(image.width, image.height, 24, BI_RGB, len(bits), 0)
    return _file(info, b"", bytes(bits))


def _palette_bytes(palette, entries):
    table = bytearray()
    for i in range(entries):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        table += bytes((b, g, r, 0))
    return bytes(table)


def _packed_rows(indices, width, bits_per_pixel):
    """Bottom-up rows of palette indices packed to 8 or 4 bits, padded to 4 bytes."""
    out = []
    for row in reversed(indices):
        if bits_per_pixel == 8:
            line = bytearray(row)
        else:
            line = bytearray()
            for x in range(0, width, 2):
                high = row[x]
                low = row[x + 1] if x + 1 < width else 0
                line.append((high << 4) | low)
        out.append(bytes(line))
    return out


def encode_rle8(rows_bottom_up, width):
    """BI_RLE8 stream of rows given bottom-up, each exactly width indices long.

    Runs of three or more equal bytes become encoded runs; everything else goes
    out as absolute blocks (at least three bytes, padded to a word) or as runs
    of one or two. Every row ends with 0,0 and the image with 0,1."""
    out = bytearray()
    for row in rows_bottom_up:
        row = row[:width]
        x = 0
        literal = bytearray()

        def flush_literal():
            while literal:
                block = literal[:255]
                del literal[:255]
                if len(block) >= 3:
                    out.extend((0, len(block)))
                    out.extend(block)
                    if len(block) & 1:
                        out.append(0)
                else:
                    for value in block:
                        out.extend((1, value))

        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            if run >= 3:
                flush_literal()
                out.extend((run, row[x]))
            else:
                literal.extend(row[x:x + run])
            x += run
        flush_literal()
        out.extend((0, 0))
    out[-2:] = bytes((0, 1))
    return bytes(out)


def decode_rle8(stream, width, height):
    """The expansion the skin loader performs, used to prove the stream valid."""
    stride = (width + 3) & ~3
    pixels = bytearray(stride * height)
    x = y = 0
    pos = 0
    while pos + 1 < len(stream):
        count, value = stream[pos], stream[pos + 1]
        pos += 2
        if count > 0:
            for _ in range(count):
                if x >= width or y >= height:
                    raise ValueError("run past the row end")
                pixels[y * stride + x] = value
                x += 1
        elif value == 0:
            x = 0
            y += 1
            if y >= height:
                break
        elif value == 1:
            return pixels
        elif value == 2:
            x += stream[pos]
            y += stream[pos + 1]
            pos += 2
        else:
            for i in range(value):
                if x >= width:
                    raise ValueError("absolute block past the row end")
                pixels[y * stride + x] = stream[pos + i]
                x += 1
            pos += value + (value & 1)
    raise ValueError("no end-of-bitmap marker")


def write_bmp_indexed(indices, palette, bits_per_pixel, rle=False):
    """An 8-bit or 4-bit palettised BMP with a full colour table."""
    height = len(indices)
    width = len(indices[0])
    rows = _packed_rows(indices, width, bits_per_pixel)
    entries = 1 << bits_per_pixel
    if rle:
        if bits_per_pixel != 8:
            raise ValueError("RLE only for 8 bits")
        bits = encode_rle8([bytes(row) for row in reversed(indices)], width)
        expanded = decode_rle8(bits, width, height)
        stride = (width + 3) & ~3
        for y, row in enumerate(reversed(indices)):
            if bytes(expanded[y * stride:y * stride + width]) != bytes(row):
                raise ValueError("RLE stream does not round-trip")
        compression = BI_RLE8
    else:
        bits = b"".join(row + bytes(-len(row) % 4) for row in rows)
        compression = BI_RGB
    info = _info_header(width, height, bits_per_pixel, compression, len(bits), entries)
    return _file(info, _palette_bytes(palette, entries), bits)


# --- Strips ------------------------------------------------------------------

def strip_bytes(image):
    """Rows top down, red, green, blue, transparency; transparency = 255 - alpha."""
    out = bytearray()
    for row in image.rows:
        for r, g, b, a in row:
            if a == 0:
                r = g = b = 0
            out += bytes((r, g, b, 255 - a))
    return bytes(out)


# --- Cursors and icons -------------------------------------------------------

def _mask_rows(width, height, transparent):
    """1-bit AND mask, bottom-up, rows padded to 4 bytes; 1 = transparent."""
    stride = ((width + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(height)):
        line = bytearray(stride)
        for x in range(width):
            if transparent(x, y):
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def write_cursor(pixel_map, hotspot, size=32):
    """A monochrome size x size .cur from rows of 'X' black, 'o' white, '.'
    transparent (size a multiple of 8)."""
    rows = [line.ljust(size, ".")[:size] for line in pixel_map]
    rows += ["." * size] * (size - len(rows))
    stride = ((size + 31) // 32) * 4
    xor = bytearray()
    for y in reversed(range(size)):
        line = bytearray(stride)
        for x in range(size):
            if rows[y][x] == "o":
                line[x // 8] |= 0x80 >> (x % 8)
        xor += line
    mask = _mask_rows(size, size, lambda x, y: rows[y][x] == ".")
    info = _info_header(size, size * 2, 1, BI_RGB, len(xor) + len(mask), 2)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + bytes(xor) + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 2, 0, hotspot[0], hotspot[1],
                        len(image), 6 + 16)
    return header + entry + image


def write_icon(images):
    """An .ico with one 32-bit image (alpha plus AND mask) per given Image."""
    header = struct.pack("<HHH", 0, 1, len(images))
    bodies = []
    for image in images:
        pixels = bytearray()
        for row in reversed(image.rows):
            for r, g, b, a in row:
                pixels += bytes((b, g, r, a)) if a else bytes(4)
        mask = _mask_rows(image.width, image.height, lambda x, y: image.rows[y][x][3] < 128)
        info = _info_header(image.width, image.height * 2, 32, BI_RGB, len(pixels) + len(mask), 0)
        bodies.append(info + bytes(pixels) + mask)
    offset = 6 + 16 * len(images)
    entries = b""
    for image, body in zip(images, bodies):
        entries += struct.pack("<BBBBHHII", image.width, image.height, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    return header + entries + b"".join(bodies)
