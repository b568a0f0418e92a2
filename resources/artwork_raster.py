# Small raster kit for draw_artwork: float RGB canvases, antialiased shapes from signed
# distances, hinted Tahoma lettering through ImageMagick, and byte-exact BMP and ICO writers.
import math
import struct
import subprocess

CONVERT = "/usr/bin/convert"  # ImageMagick 6; /usr/local/bin/convert is not the real one
FONT_DIR = "/usr/share/wine/fonts/"
SUBSAMPLES = 4  # per axis: 16 samples per edge pixel


# ---- signed distance shapes: negative inside, in pixels; pixel (x, y) covers [x, x+1) ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, a, b):
    # Close to the true distance near the edge, which is all the antialiasing needs.
    def sdf(x, y):
        px, py = (x - cx), (y - cy)
        k0 = math.hypot(px / a, py / b)
        k1 = math.hypot(px / (a * a), py / (b * b))
        return k0 * (k0 - 1.0) / k1 if k1 > 0 else -min(a, b)
    return sdf


def _segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def capsule(x0, y0, x1, y1, r):
    return lambda x, y: _segment_distance(x, y, x0, y0, x1, y1) - r


def polygon(points):
    # Exact distance to a simple polygon; the sign comes from an even-odd crossing test.
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        d = min(_segment_distance(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d
    return sdf


def round_box(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def outline(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


# ---- canvas ----

class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[list(map(float, colour)) for _ in range(width)] for _ in range(height)]
        self.alpha = [[1.0] * width for _ in range(height)]

    def blend(self, x, y, colour, a):
        if 0 <= x < self.width and 0 <= y < self.height and a > 0:
            p = self.px[y][x]
            for i in range(3):
                p[i] += (colour[i] - p[i]) * a

    def rect(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1-1 of rows y0..y1-1; colour may be a function of (x, y)."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.px[y][x] = list(map(float, _at(colour, x, y)))

    def coverage(self, shape, x, y):
        d = shape(x + 0.5, y + 0.5)
        if d >= 1.5:
            return 0.0
        if d <= -1.5:
            return 1.0
        n = SUBSAMPLES
        hits = sum(1 for j in range(n) for i in range(n)
                   if shape(x + (i + 0.5) / n, y + (j + 0.5) / n) <= 0)
        return hits / (n * n)

    def paint(self, shape, colour, opacity=1.0, box=None):
        """Paints an antialiased shape; box (x0, y0, x1, y1) limits the work."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                c = self.coverage(shape, x, y)
                if c > 0:
                    self.blend(x, y, _at(colour, x, y), c * opacity)

    def paint_mask(self, mask, left, top, colour, opacity=1.0):
        """Paints a coverage mask (rows of 0..1) with its top-left corner at (left, top)."""
        for j, row in enumerate(mask):
            for i, c in enumerate(row):
                if c > 0:
                    self.blend(left + i, top + j, _at(colour, left + i, top + j), c * opacity)

    def cut_alpha(self, shape):
        """Makes the canvas transparent outside shape, with antialiased edges."""
        for y in range(self.height):
            for x in range(self.width):
                self.alpha[y][x] = self.coverage(shape, x, y)

    def bytes_at(self, x, y):
        return tuple(_channel(v) for v in self.px[y][x])


def _at(colour, x, y):
    return colour(x, y) if callable(colour) else colour


def _channel(v):
    return max(0, min(255, int(math.floor(v + 0.5))))


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


# ---- lettering ----

def text_mask(text, font="tahomabd.ttf", size=11):
    """Coverage rows of text in Tahoma at an em of size pixels, as FreeType renders it with the
    font's own hinting (Tahoma asks for plain black-and-white glyphs at small sizes)."""
    pgm = subprocess.run(
        [CONVERT, "-background", "black", "-fill", "white", "-font", FONT_DIR + font,
         "-density", "72", "-pointsize", str(size), "label:" + text, "-depth", "8", "pgm:-"],
        check=True, capture_output=True).stdout
    fields = pgm.split(maxsplit=4)
    assert fields[0] == b"P5" and fields[3] == b"255"
    w, h, data = int(fields[1]), int(fields[2]), fields[4]
    return [[data[y * w + x] / 255.0 for x in range(w)] for y in range(h)]


def mask_ink_box(mask):
    """(left, top, right, bottom) of the inked pixels, exclusive right and bottom."""
    xs = [x for row in mask for x, c in enumerate(row) if c > 0]
    ys = [y for y, row in enumerate(mask) if any(c > 0 for c in row)]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


# ---- files ----

def bmp_bytes(canvas, bits):
    """A Windows BMP with a BITMAPINFOHEADER, bottom-up rows, BI_RGB, 24 or 32 bits per pixel;
    at 32 bits the fourth byte carries the canvas's alpha. No resolution is recorded."""
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b = canvas.bytes_at(x, y)
            row += bytes((b, g, r))
            if bits == 32:
                row.append(_channel(canvas.alpha[y][x] * 255))
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, bits, 0,
                       len(pixels), 0, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def ico_bytes(canvas):
    """An ICO file with one 32-bit picture: BGRA rows bottom-up, then the AND mask, whose set
    bits mark the fully transparent pixels for renderers that ignore alpha."""
    w, h = canvas.width, canvas.height
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(h)):
        bits = 0
        for x in range(w):
            r, g, b = canvas.bytes_at(x, y)
            a = _channel(canvas.alpha[y][x] * 255)
            xor += bytes((b, g, r, a)) if a else b"\0\0\0\0"
            bits = (bits << 1) | (1 if a == 0 else 0)
        stride = (w + 31) // 32 * 4
        mask += (bits << (stride * 8 - w)).to_bytes(stride, "big")
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image
