#!/usr/bin/env python3
"""Draws the tool palette's 24 x 24 picture buttons into resources/pictures/<command>.png:
a family glyph (selection, walls, blocks, joins, openings, accessories, moves, zooms, work
planes) and,
for the variants of a family, small marks along the bottom edge."""
import os, struct, sys, zlib
from pathlib import Path

S = 24

def png(pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", S, S, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

class Icon:
    def __init__(self):
        self.p = [[(236, 236, 236, 255)] * S for _ in range(S)]
        for i in range(S):
            for j in (0, S - 1):
                self.p[i][j] = self.p[j][i] = (150, 150, 150, 255)
    def dot(self, x, y, c=(20, 20, 20, 255)):
        if 0 <= x < S and 0 <= y < S: self.p[y][x] = c
    def line(self, x0, y0, x1, y1, c=(20, 20, 20, 255)):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * k / n), round(y0 + (y1 - y0) * k / n), c)
    def rect(self, x0, y0, x1, y1, c=(20, 20, 20, 255), fill=None):
        if fill:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1): self.dot(x, y, fill)
        self.line(x0, y0, x1, y0, c); self.line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c); self.line(x0, y1, x0, y0, c)
    def circle(self, cx, cy, r, c=(20, 20, 20, 255)):
        import math
        for k in range(64):
            a = 2 * math.pi * k / 64
            self.dot(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), c)
    def marks(self, n):
        for k in range(n):
            self.rect(3 + 4 * k, 19, 4 + 4 * k, 20, (200, 30, 30, 255), (200, 30, 30, 255))

BLUE, GREEN = (40, 80, 200, 255), (30, 140, 60, 255)

def selection(i):
    for k in range(9): i.line(6, 4 + k, 6 + k // 1, 4 + k)
    i.line(9, 12, 13, 17)
def wall(i):
    i.rect(3, 8, 20, 13, fill=(170, 120, 90, 255))
def chain(i):
    i.rect(3, 4, 8, 16, fill=(170, 120, 90, 255)); i.rect(3, 4, 20, 9, fill=(170, 120, 90, 255))
def block(i):
    i.rect(5, 7, 16, 15, fill=(160, 180, 220, 255)); i.line(5, 7, 9, 3); i.line(16, 7, 20, 3)
    i.line(9, 3, 20, 3); i.line(20, 3, 20, 11); i.line(16, 15, 20, 11)
def join_l(i):
    i.rect(4, 4, 9, 17, fill=(170, 120, 90, 255)); i.rect(4, 12, 20, 17, fill=(170, 120, 90, 255))
def join_t(i):
    i.rect(3, 4, 20, 9, fill=(170, 120, 90, 255)); i.rect(9, 9, 14, 17, fill=(170, 120, 90, 255))
def join_plain(i):
    i.rect(3, 8, 11, 13, fill=(170, 120, 90, 255)); i.rect(12, 8, 20, 13, fill=(170, 120, 90, 255))
WHITE, RED = (250, 250, 250, 255), (200, 30, 30, 255)
def opening(i):
    i.rect(2, 8, 21, 14, fill=(170, 120, 90, 255)); i.rect(8, 8, 15, 14, fill=WHITE)
def opening_vertical(i):
    plane(i); i.rect(9, 8, 13, 12, fill=WHITE)
def opening_corners(i):
    i.rect(3, 3, 20, 17, (120, 120, 120, 255), fill=(170, 120, 90, 255))
    i.rect(7, 6, 15, 13, fill=WHITE)
def opening_door(i):
    import math
    opening(i); i.line(8, 14, 8, 21, BLUE)
    for k in range(17):
        a = math.pi / 2 * k / 16
        i.dot(round(8 + 7 * math.sin(a)), round(14 + 7 * math.cos(a)), BLUE)
def opening_delete(i):
    opening(i); i.line(5, 3, 18, 19, RED); i.line(18, 3, 5, 19, RED)
def opening_edit(i):
    opening(i); i.line(14, 20, 21, 13, BLUE); i.line(13, 20, 14, 20, BLUE)
def opening_take(i):
    opening(i); i.line(11, 2, 11, 7, BLUE); i.line(9, 5, 11, 7, BLUE); i.line(13, 5, 11, 7, BLUE)
def opening_face(i):
    opening(i); i.line(15, 4, 15, 18, BLUE); i.line(15, 4, 13, 6, BLUE); i.line(15, 4, 17, 6, BLUE)
def opening_faces(i):
    opening(i); i.line(8, 4, 8, 18, BLUE); i.line(15, 4, 15, 18, BLUE)
    i.line(8, 4, 10, 6, BLUE); i.line(15, 4, 17, 6, BLUE)
def opening_move(i):
    opening(i); i.line(5, 4, 18, 4, BLUE); i.line(18, 4, 16, 2, BLUE); i.line(18, 4, 16, 6, BLUE)
def accessory(i):
    i.rect(5, 4, 17, 17, fill=(230, 210, 160, 255)); i.dot(15, 11); i.dot(15, 12)
def door_frame(i):
    i.line(4, 16, 19, 16); i.circle(4, 16, 12, BLUE); i.line(4, 4, 4, 16)
def move(i):
    i.line(4, 11, 19, 11, BLUE); i.line(11, 4, 11, 18, BLUE)
    for a, b in ((19, 11), (4, 11)): i.line(a, b, a + (-3 if a > 11 else 3), b - 3, BLUE); i.line(a, b, a + (-3 if a > 11 else 3), b + 3, BLUE)
def rotate(i):
    i.circle(11, 11, 7, BLUE); i.line(18, 11, 15, 8, BLUE); i.line(18, 11, 21, 8, BLUE)
def half(i):
    rotate(i); i.line(11, 3, 11, 18)
def mirror(i):
    i.line(11, 2, 11, 19, (120, 120, 120, 255)); i.rect(3, 6, 8, 14, BLUE); i.rect(14, 6, 19, 14, BLUE)
def scale(i):
    i.rect(3, 10, 8, 16, BLUE); i.rect(3, 3, 18, 16, BLUE)
def arc(i):
    i.circle(4, 18, 14, BLUE); i.rect(14, 4, 18, 8, BLUE)
def zoom(i):
    i.circle(9, 9, 6); i.line(13, 13, 19, 19); i.line(14, 13, 20, 19)
def zoom_in(i):
    zoom(i); i.line(6, 9, 12, 9); i.line(9, 6, 9, 12)
def zoom_out(i):
    zoom(i); i.line(6, 9, 12, 9)
def zoom_rect(i):
    zoom(i); i.rect(2, 2, 16, 16, (200, 30, 30, 255))
def recentre(i):
    i.circle(11, 11, 6); i.line(11, 2, 11, 20); i.line(2, 11, 20, 11)
def dynamic(i):
    zoom(i); i.line(5, 5, 13, 13, (200, 30, 30, 255))
def plane(i):
    i.line(2, 15, 8, 6, GREEN); i.line(8, 6, 21, 6, GREEN); i.line(21, 6, 15, 15, GREEN); i.line(15, 15, 2, 15, GREEN)

ICONS = {
    9997: (selection, 0),
    1000: (wall, 0), 1001: (chain, 0),
    1004: (block, 1), 1012: (block, 2), 1005: (block, 3), 1003: (block, 4), 1024: (block, 5),
    1020: (block, 0), 1021: (plane, 1), 1022: (plane, 2), 1023: (plane, 3), 1002: (block, 0),
    330: (join_l, 0), 331: (join_t, 0), 332: (join_plain, 0),
    1100: (opening, 0), 1120: (opening_vertical, 0), 1119: (opening_corners, 2),
    1118: (opening_corners, 4), 1121: (opening_door, 0), 1117: (opening_delete, 0),
    1107: (opening_edit, 0), 1106: (opening_take, 0), 1101: (opening_face, 0),
    1102: (opening_faces, 0), 1122: (opening_move, 0),
    1700: (accessory, 0), 2100: (accessory, 1), 1750: (door_frame, 0),
    11000: (move, 0), 11010: (move, 1), 11001: (rotate, 0), 11012: (rotate, 1),
    11002: (half, 0), 11003: (mirror, 0), 11005: (scale, 0), 11004: (arc, 0),
    31012: (zoom_rect, 0), 31009: (zoom_in, 0), 31010: (zoom_out, 0), 31017: (recentre, 0),
    31044: (dynamic, 0),
    32010: (plane, 1), 32012: (plane, 2), 32014: (plane, 3), 32239: (plane, 4),
}

def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/pictures")
    for number, (glyph, marks) in ICONS.items():
        icon = Icon()
        glyph(icon)
        if number in (1020, 1002): icon.line(3, 18, 20, 18, (200, 30, 30, 255))
        icon.marks(marks)
        # Written beside the old picture and renamed over it, so a failed run leaves it whole.
        target = out / f"{number}.png"
        temp = target.with_name(f".{target.name}.tmp")
        temp.write_bytes(png(icon.p))
        os.replace(temp, target)

if __name__ == "__main__":
    main()
