#!/usr/bin/env python3
"""Draws the tool palette's 24 x 24 picture buttons into resources/pictures/<command>.png:
a family glyph (selection, walls, blocks, joins, openings, accessories, moves, zooms, work
planes, segments, circles and arcs, construction points) and,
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
def three_heights(i):
    block(i)
    for x in (6, 13, 19): i.line(x, 16, x, 21, (200, 30, 30, 255))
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

GREY, RED = (140, 140, 140, 255), (200, 30, 30, 255)

def arc_(i, cx, cy, r, a0, a1, c=(20, 20, 20, 255)):
    import math
    n = 64
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        i.dot(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)
def cross(i, x, y, c=(20, 20, 20, 255)):
    i.line(x - 2, y, x + 2, y, c); i.line(x, y - 2, x, y + 2, c)
def segment(i):
    i.line(4, 17, 19, 5); i.rect(3, 16, 4, 17, fill=BLUE); i.rect(19, 5, 20, 6, fill=BLUE)
def seg_chain(i):
    i.line(3, 17, 8, 6); i.line(8, 6, 14, 15); i.line(14, 15, 20, 4)
def seg_perp(i):
    i.line(3, 16, 20, 16, GREY); i.line(11, 16, 11, 4); i.rect(11, 13, 14, 16, GREY)
def seg_par(i):
    i.line(3, 16, 20, 16, GREY); i.line(3, 8, 20, 8)
def seg_tang(i):
    i.circle(8, 12, 5, GREY); i.line(8, 7, 21, 7)
def seg_len(i):
    i.line(3, 11, 20, 11); i.line(3, 8, 3, 14, RED); i.line(20, 8, 20, 14, RED)
def seg_centre(i):
    seg_len(i); i.line(11, 7, 11, 15, GREY)
def seg_offset(i):
    for x in range(3, 21, 3): i.line(x, 16, x + 1, 16, GREY)
    i.line(3, 9, 20, 9)
def join_t_seg(i):
    i.line(3, 6, 20, 6); i.line(11, 7, 11, 18); i.rect(10, 5, 12, 7, RED)
def join_l_seg(i):
    i.line(5, 4, 5, 17); i.line(5, 17, 19, 17); i.rect(4, 16, 6, 18, RED)
def lengthen(i):
    i.line(3, 11, 14, 11); i.line(14, 11, 20, 11, RED); i.line(20, 11, 17, 8, RED); i.line(20, 11, 17, 14, RED)
def move_end(i):
    i.line(3, 17, 19, 12, GREY); i.line(3, 17, 16, 4); i.rect(15, 3, 17, 5, RED)
def move_shared(i):
    for x, y in ((3, 17), (20, 17), (11, 3)): i.line(x, y, 11, 12)
    i.rect(10, 11, 12, 13, RED)
def trim(i):
    i.line(3, 12, 8, 12); i.line(15, 12, 20, 12); i.line(8, 4, 8, 12); i.line(15, 4, 15, 12)
    for x in range(9, 15, 2): i.dot(x, 12, RED)
def circle_r(i):
    i.circle(11, 11, 8); i.line(11, 11, 19, 11, RED); i.dot(11, 11, RED)
def circle_d(i):
    i.circle(11, 11, 8); i.line(3, 11, 19, 11, RED)
def circle_3(i):
    i.circle(11, 11, 8)
    for x, y in ((3, 11), (17, 5), (15, 18)): i.rect(x - 1, y - 1, x + 1, y + 1, fill=RED)
def circle_cp(i):
    i.circle(11, 11, 8); i.rect(10, 10, 12, 12, fill=RED); i.rect(18, 10, 20, 12, fill=RED)
def circle_t(i):
    i.line(2, 19, 21, 19, GREY); i.circle(11, 11, 7)
def circle_t2(i):
    i.line(2, 19, 21, 19, GREY); i.line(2, 19, 12, 2, GREY); i.circle(12, 13, 5)
def circles_c(i):
    for r in (3, 6, 9): i.circle(11, 11, r)
def arc_3(i):
    arc_(i, 11, 14, 8, 0, 180)
    for x, y in ((3, 14), (19, 14), (11, 6)): i.rect(x - 1, y - 1, x + 1, y + 1, fill=RED)
def arc_r(i):
    arc_(i, 11, 14, 8, 0, 180); i.line(11, 14, 19, 14, RED)
def arc_t(i):
    i.line(2, 19, 21, 19, GREY); arc_(i, 11, 12, 7, -90, 120)
def arc_t2(i):
    i.line(2, 19, 21, 19, GREY); i.line(2, 19, 12, 2, GREY); arc_(i, 12, 13, 5, -90, 150)
def arc_cp(i):
    arc_(i, 11, 14, 8, 0, 180); i.rect(10, 13, 12, 15, fill=RED)
def arc_rays(i):
    arc_(i, 6, 17, 13, 0, 90); i.line(6, 17, 19, 17, GREY); i.line(6, 17, 6, 4, GREY)
def point(i):
    cross(i, 11, 11, BLUE)
def pt_line(i, fractions):
    i.line(3, 15, 20, 15, GREY)
    for f in fractions: cross(i, round(3 + 17 * f), 15, BLUE)
def pt_dist(i):
    pt_line(i, (0.6,)); i.line(3, 9, 13, 9, RED)
def pt_prop(i):
    pt_line(i, (0.5,)); i.dot(8, 7); i.dot(12, 11); i.line(8, 11, 12, 7)
def pt_frac(i):
    pt_line(i, (0.25,)); i.line(4, 5, 4, 10); i.line(7, 10, 10, 5)
def pts_div(i):
    pt_line(i, (0.25, 0.5, 0.75))
def pts_space(i):
    pt_line(i, (1 / 3, 2 / 3)); i.line(3, 8, 9, 8, RED); i.line(9, 8, 14, 8, RED)
def pts_elem(i):
    i.circle(11, 11, 8, GREY)
    for x, y in ((19, 11), (11, 3), (3, 11), (11, 19)): cross(i, x, y, BLUE)
def pts_elem_space(i):
    pts_elem(i); i.line(9, 11, 13, 11, RED)

ICONS = {
    9997: (selection, 0),
    1000: (wall, 0), 1001: (chain, 0),
    1004: (block, 1), 1012: (block, 2), 1005: (block, 3), 1003: (block, 4), 1024: (block, 5),
    1020: (block, 0), 1021: (plane, 1), 1022: (plane, 2), 1023: (plane, 3), 1002: (block, 0),
    330: (join_l, 0), 331: (join_t, 0), 332: (join_plain, 0),
    1018: (three_heights, 0),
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
    1200: (segment, 0), 1201: (seg_chain, 0), 1202: (seg_perp, 0), 1203: (seg_par, 0),
    1204: (seg_tang, 0), 1205: (seg_len, 0), 1206: (seg_centre, 0), 1207: (seg_offset, 0),
    1210: (join_t_seg, 0), 1211: (join_l_seg, 0), 1212: (lengthen, 0), 1213: (move_end, 0),
    1214: (move_shared, 0), 1215: (trim, 0),
    1300: (circle_r, 0), 1301: (circle_d, 0), 1302: (circle_3, 0), 1303: (circle_cp, 0),
    1304: (circle_t, 0), 1305: (circle_t2, 0), 1306: (circles_c, 0), 1307: (arc_3, 0),
    1308: (arc_r, 0), 1309: (arc_t, 0), 1310: (arc_t2, 0), 1311: (arc_cp, 0),
    1312: (arc_rays, 0), 1313: (arc_rays, 1),
    1900: (point, 0), 1901: (pt_dist, 0), 1902: (pt_prop, 0), 1903: (pt_frac, 0),
    1904: (pts_div, 0), 1905: (pts_space, 0), 1907: (pts_elem, 0), 1909: (pts_elem_space, 0),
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
