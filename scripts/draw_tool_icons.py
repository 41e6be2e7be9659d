#!/usr/bin/env python3
"""Draws the palettes' 24 x 24 picture buttons into resources/pictures/<command>.png:
a family glyph (selection, walls, blocks, joins, openings, accessories, moves, zooms, work
planes, segments, circles and arcs, construction points, block reshaping, meshes, dimensions,
texts, contours) and, for the variants of a family, small marks or a short label along the bottom
edge; the view diamond and arrow, and the computed and typed marks of the opening palette."""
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
def clip(i):
    i.rect(5, 4, 17, 15, fill=(230, 210, 160, 255)); i.rect(2, 2, 13, 11, BLUE)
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

# Reshaping blocks: a block seen from above with the change shown in blue.
TAN = (170, 120, 90, 255)
def bl_face(i):
    i.rect(3, 7, 14, 14, fill=TAN); i.line(18, 5, 18, 16, BLUE)
    i.line(14, 10, 18, 10, BLUE); i.line(18, 10, 16, 8, BLUE); i.line(18, 10, 16, 12, BLUE)
def bl_widen(i):
    i.rect(3, 7, 14, 14, fill=TAN); i.line(15, 10, 20, 10, BLUE)
    i.line(20, 10, 18, 8, BLUE); i.line(20, 10, 18, 12, BLUE)
def bl_narrow(i):
    i.rect(3, 7, 14, 14, fill=TAN); i.line(15, 10, 20, 10, BLUE)
    i.line(15, 10, 17, 8, BLUE); i.line(15, 10, 17, 12, BLUE)
def bl_width(i):
    i.rect(3, 7, 20, 12, fill=TAN); i.line(3, 15, 20, 15, BLUE)
    i.line(3, 14, 3, 16, BLUE); i.line(20, 14, 20, 16, BLUE)
def bl_width_sym(i):
    bl_width(i); i.line(11, 4, 11, 16, RED)
def bl_edge(i):
    i.line(3, 14, 14, 14); i.line(3, 6, 3, 14); i.line(3, 6, 14, 6); i.line(14, 6, 19, 17, BLUE)
    i.line(14, 14, 19, 17, BLUE); i.rect(18, 16, 20, 18, fill=RED)
def bl_turn(i):
    i.rect(3, 7, 12, 14, fill=TAN); i.line(12, 14, 19, 4, BLUE); i.line(12, 7, 19, 4, BLUE)
def bl_angle(i):
    bl_turn(i); arc_(i, 12, 14, 6, -60, 0, RED)
def bl_slope(i):
    i.line(3, 16, 20, 16, GREY); i.line(3, 16, 3, 10); i.line(20, 16, 20, 5); i.line(3, 10, 20, 5, BLUE)
def bl_slopes(i):
    bl_slope(i); i.line(3, 13, 20, 8, BLUE)
def lasso(i):
    i.rect(3, 7, 12, 12, fill=TAN)
    for x in range(9, 21, 2): i.dot(x, 4, RED); i.dot(x, 15, RED)
    for y in range(4, 16, 2): i.dot(9, y, RED); i.dot(20, y, RED)
    i.line(12, 9, 19, 9, BLUE); i.line(19, 9, 17, 7, BLUE); i.line(19, 9, 17, 11, BLUE)
def mesh(i):
    i.line(4, 17, 16, 17); i.line(4, 17, 10, 12); i.line(10, 12, 16, 17)
    i.line(4, 17, 4, 6); i.line(16, 17, 16, 6); i.line(10, 12, 10, 2)
    i.line(4, 6, 16, 6, BLUE); i.line(4, 6, 10, 2, BLUE); i.line(10, 2, 16, 6, BLUE)

def dim_line(i, x0, x1, y, c=BLUE):
    i.line(x0, y, x1, y, c)
    for x in (x0, x1):
        i.line(x, y - 2, x, y + 4, c); i.line(x - 1, y + 1, x + 1, y - 1, c)
def dim(i):
    i.line(3, 15, 20, 15, GREY); dim_line(i, 3, 20, 8)
def dim_chain(i):
    i.line(3, 15, 20, 15, GREY); dim_line(i, 3, 11, 8); dim_line(i, 11, 20, 8)
def dim_overall(i):
    dim_chain(i); dim_line(i, 3, 20, 4, RED)
def dim_cumul(i):
    i.line(3, 15, 20, 15, GREY); dim_line(i, 3, 11, 10); dim_line(i, 3, 20, 5)
def dim_radius(i, outside, diameter):
    i.circle(11, 12, 7, GREY)
    a = (4, 12) if diameter else (11, 12)
    b = (21, 3) if outside else (16, 7)
    i.line(a[0], a[1], b[0], b[1], BLUE); i.rect(b[0] - 1, b[1] - 1, b[0] + 1, b[1] + 1, fill=BLUE)
def dim_angle(i):
    i.line(3, 19, 20, 19, GREY); i.line(3, 19, 15, 5, GREY); arc_(i, 3, 19, 11, 0, 50, BLUE)
def dim_auto(i):
    i.rect(6, 11, 9, 19, fill=(170, 120, 90, 255)); i.rect(15, 11, 18, 19, fill=(170, 120, 90, 255))
    i.line(2, 15, 21, 15, RED); dim_line(i, 6, 15, 5)
def dim_auto3(i):
    dim_auto(i); dim_line(i, 6, 18, 2, RED)
def dim_text(i):
    dim_line(i, 3, 20, 16); i.rect(8, 5, 15, 10, BLUE); i.line(11, 10, 11, 13, RED)
def dim_reset(i):
    dim_line(i, 3, 20, 16); i.rect(8, 9, 15, 13, BLUE); i.rect(2, 3, 21, 21, RED)
def dim_remove(i):
    dim_chain(i); i.line(9, 4, 13, 12, RED); i.line(13, 4, 9, 12, RED)
FILL = (160, 190, 150, 255)
def text_a(i):
    i.line(6, 18, 11, 4); i.line(11, 4, 16, 18); i.line(8, 12, 14, 12)
def text_2(i):
    text_a(i); i.rect(3, 19, 4, 20, fill=RED); i.rect(19, 19, 20, 20, fill=RED)
def text_par(i):
    for y in (5, 9, 13, 17): i.line(4, y, 19 if y < 17 else 12, y)
    i.line(20, 3, 20, 20, RED)
def leader(i):
    i.line(3, 19, 10, 10); i.line(10, 10, 19, 10); i.line(3, 19, 6, 18, RED); i.line(3, 19, 4, 16, RED)
    i.line(13, 4, 15, 8); i.line(15, 8, 17, 4)
def poly_(i, pts, fill=None):
    if fill:
        for y in range(24):
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0): xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(round(a), round(b) + 1): i.dot(x, y, fill)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]): i.line(x0, y0, x1, y1)
def contour_f(i):
    poly_(i, [(3, 16), (8, 4), (19, 7), (16, 18)], FILL)
def contour_e(i):
    poly_(i, [(3, 16), (8, 4), (19, 7), (16, 18)])
def rect_f(i):
    i.rect(3, 6, 20, 17, fill=FILL)
def rect_e(i):
    i.rect(3, 6, 20, 17)
def rrect(i, fill=None):
    i.rect(3, 6, 20, 17, fill=fill)
    for x, y in ((3, 6), (20, 6), (3, 17), (20, 17)): i.dot(x, y, (236, 236, 236, 255))
    for x, y in ((4, 7), (19, 7), (4, 16), (19, 16)): i.dot(x, y)
def rrect_f(i):
    rrect(i, FILL)
def hexagon(i, fill=None):
    import math
    pts = [(round(11.5 + 8 * math.cos(math.pi * k / 3)), round(11.5 + 8 * math.sin(math.pi * k / 3))) for k in range(6)]
    poly_(i, pts, fill)
def hexagon_f(i):
    hexagon(i, FILL)
def ellipse(i, fill=None):
    import math
    pts = [(round(11.5 + 9 * math.cos(math.pi * k / 12)), round(11.5 + 5 * math.sin(math.pi * k / 12))) for k in range(24)]
    poly_(i, pts, fill)
def ellipse_f(i):
    ellipse(i, FILL)
def area_2seg(i):
    poly_(i, [(3, 5), (20, 3), (20, 19), (3, 15)], FILL)
    i.line(3, 5, 20, 3, RED); i.line(3, 15, 20, 19, RED)

# Rooms: an L-shaped plan with a small label; the automatic rooms show the wall around it.
ROOM = [(3, 4), (20, 4), (20, 19), (10, 19), (10, 12), (3, 12)]
def room(i, fill=None, walls=False):
    if walls: i.rect(1, 2, 22, 21, (90, 90, 90, 255)); i.rect(2, 3, 21, 20, (90, 90, 90, 255))
    poly_(i, ROOM, fill)
    i.line(13, 8, 17, 8, RED)
def room_label(i):
    poly_(i, ROOM)
    for y in (7, 9): i.line(12, y, 18, y, RED)
    i.line(15, 10, 15, 15, RED)
# Vertex edits: a contour with the vertex concerned marked.
def vertex_shape(i):
    poly_(i, [(3, 18), (5, 5), (18, 4), (20, 17)])
def vertex_mark(i, x, y, c=RED):
    i.rect(x - 1, y - 1, x + 1, y + 1, c, c)
def vertex_move(i):
    poly_(i, [(3, 18), (5, 5), (12, 10), (20, 17)])
    i.line(12, 10, 18, 4, (150, 150, 150, 255)); vertex_mark(i, 12, 10)
def vertex_add(i):
    vertex_shape(i); vertex_mark(i, 11, 5); i.line(11, 8, 11, 12, RED); i.line(9, 10, 13, 10, RED)
def vertex_remove(i):
    vertex_shape(i); vertex_mark(i, 18, 4); i.line(14, 8, 18, 12, RED); i.line(14, 12, 18, 8, RED)
def contour_split(i):
    poly_(i, [(3, 18), (5, 5), (11, 4)]); poly_(i, [(11, 4), (18, 4), (20, 17)])
    vertex_mark(i, 11, 4)
def contour_cut(i):
    poly_(i, [(3, 18), (5, 5), (18, 4), (20, 17)]); i.line(5, 5, 20, 17, RED)
    vertex_mark(i, 5, 5); vertex_mark(i, 20, 17)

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
    1006: (bl_face, 0), 1007: (bl_widen, 0), 1013: (bl_narrow, 0), 1008: (bl_width, 0),
    1019: (bl_width_sym, 0), 1009: (bl_edge, 0), 1010: (bl_turn, 0), 1015: (bl_angle, 0),
    1016: (bl_slopes, 0), 1017: (bl_slope, 0), 1014: (lasso, 0), 1800: (mesh, 0),
    1500: (dim, 0), 1502: (dim_chain, 0), 1514: (dim_overall, 0), 1503: (dim_cumul, 0),
    1504: (lambda i: dim_radius(i, False, False), 0), 1505: (lambda i: dim_radius(i, True, False), 0),
    1506: (lambda i: dim_radius(i, False, True), 0), 1507: (lambda i: dim_radius(i, True, True), 0),
    1508: (dim_angle, 0), 1501: (dim_auto, 0), 1511: (dim_auto, 1), 1512: (dim_auto3, 0),
    1516: (dim_auto, 2), 1517: (dim_auto, 3), 1518: (dim_auto3, 2),
    1509: (dim_text, 0), 1510: (dim_reset, 0), 1515: (dim_remove, 0),
    1400: (text_a, 0), 1404: (text_2, 0), 1405: (text_par, 0), 1401: (leader, 0),
    1600: (contour_f, 0), 1605: (contour_e, 0), 1601: (rect_f, 0), 1603: (rect_e, 0),
    1602: (rrect_f, 0), 1604: (rrect, 0), 1613: (hexagon_f, 0), 1614: (hexagon, 0),
    1615: (ellipse_f, 0), 1616: (ellipse, 0), 1619: (area_2seg, 0),
    1607: (room, 0), 1617: (lambda i: room(i, FILL), 0), 1608: (lambda i: room(i, None, True), 0),
    1618: (lambda i: room(i, FILL, True), 0), 1606: (room_label, 0),
    1610: (vertex_move, 0), 1611: (vertex_add, 0), 1612: (vertex_remove, 0),
    1620: (contour_split, 0), 1621: (contour_cut, 0),
}

# ---- The palettes' buttons: the families' other tools, the view buttons and the snap switches.
# A family glyph and a short label in a 3 x 5 pixel font along the bottom edge.

FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "K": "101101110101101", "L": "100100100100111", "M": "101111111101101",
    "N": "110101101101101", "O": "010101101101010", "P": "110101110100100", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111", "V": "101101101101010",
    "W": "101101111111101", "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111",
    "0": "111101101101111", "1": "010110010010111", "2": "110001010100111", "3": "110001010001110",
    "4": "101101111001001", "5": "111100110001110", "6": "011100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001110", "+": "000010111010000", "-": "000000111000000",
    "/": "001001010100100", "<": "001010100010001", ">": "100010001010100", "=": "000111000111000",
}

def label(i, text, c=(200, 30, 30, 255)):
    x = 2
    for ch in text:
        g = FONT.get(ch)
        if g:
            for k, bit in enumerate(g):
                if bit == "1": i.dot(x + k % 3, 17 + k // 3, c)
        x += 4

def cut(i):
    i.rect(3, 8, 20, 13, fill=(170, 120, 90, 255)); i.line(11, 3, 11, 16, (200, 30, 30, 255))
def camera(i):
    i.rect(4, 6, 15, 13, fill=(200, 200, 200, 255)); i.line(15, 9, 20, 6); i.line(15, 10, 20, 13)
def eye(i):
    i.circle(11, 9, 6); i.circle(11, 9, 2, BLUE)
def view_plan(i):
    i.rect(4, 3, 18, 14, BLUE)
def view_axo(i):
    block(i)
def grid_icon(i):
    for k in range(4, 20, 5):
        i.line(k, 3, k, 15, (120, 120, 120, 255)); i.line(3, k - 1, 20, k - 1, (120, 120, 120, 255))
def snap(i):
    i.rect(8, 4, 14, 10, BLUE); i.line(3, 14, 20, 14)
def diamond(i, side, move=False):
    c = (200, 30, 30, 255) if move else BLUE
    cx, cy = 11, 11
    pts = {1: (11, 2), 2: (20, 11), 3: (11, 20), 4: (2, 11)}
    for k in range(1, 5):
        x, y = pts[k]
        i.line(cx, cy, x, y, c if k == side else (150, 150, 150, 255))
    i.circle(cx, cy, 3, c if side == 0 else (150, 150, 150, 255))
def arrow(i, part):
    up = (200, 30, 30, 255) if part == 2 else BLUE
    down = (200, 30, 30, 255) if part == 1 else BLUE
    i.line(11, 3, 11, 19); i.line(11, 3, 7, 7, up); i.line(11, 3, 15, 7, up)
    i.line(11, 19, 7, 15, down); i.line(11, 19, 15, 15, down)
def computed(i):
    i.rect(4, 4, 17, 17, fill=(200, 30, 30, 255))
def typed(i):
    i.rect(4, 4, 17, 17)

def glyph(g, text):
    def draw(i):
        if g: g(i)
        label(i, text)
    return draw

EXTRA = {
    700: computed, 701: typed,
    3000: lambda i: diamond(i, 0), 3001: lambda i: diamond(i, 1), 3002: lambda i: diamond(i, 2),
    3003: lambda i: diamond(i, 3), 3004: lambda i: diamond(i, 4),
    3010: lambda i: diamond(i, 0, True), 3011: lambda i: diamond(i, 1, True),
    3012: lambda i: diamond(i, 2, True), 3013: lambda i: diamond(i, 3, True),
    3014: lambda i: diamond(i, 4, True),
    3020: lambda i: arrow(i, 0), 3021: lambda i: arrow(i, 1), 3022: lambda i: arrow(i, 2),
    1018: glyph(block, "3Z"), 1025: glyph(plane, "NIV"), 1497: glyph(None, "TXT<"),
    1498: glyph(None, "TXT>"), 9996: glyph(selection, "R"),
    1701: glyph(accessory, "ROW"), 1709: glyph(accessory, "REP"), 1702: glyph(accessory, "ARR"),
    1703: glyph(accessory, "2P"), 1704: glyph(accessory, "3P"), 1705: glyph(accessory, "3PD"),
    1706: glyph(accessory, "<<"), 1707: glyph(accessory, ">>"), 1708: glyph(accessory, "OPN"),
    1751: glyph(door_frame, "DEL"), 1752: glyph(door_frame, "TAK"), 1754: glyph(door_frame, "ROT"),
    1753: glyph(door_frame, "ED"), 2105: glyph(accessory, "FIT"),
    1758: glyph(door_frame, "R90"), 1755: glyph(door_frame, "<<"), 1756: glyph(door_frame, ">>"),
    1757: glyph(door_frame, "OPN"), 2106: glyph(accessory, "OPN"),
    2101: glyph(clip, "CLP"), 2102: glyph(clip, "MOV"), 2107: glyph(clip, "SID"),
    2108: glyph(clip, "CRN"), 2103: glyph(clip, "FIT"), 2104: glyph(clip, "IN"),
    23008: glyph(join_l, "F"), 23009: glyph(join_t, "F"), 23000: glyph(cut, "1"),
    23001: glyph(cut, "2"), 23002: glyph(cut, "P"), 23003: glyph(cut, "SEL"), 23010: glyph(cut, "L"),
    11007: glyph(rotate, "A"), 11008: glyph(rotate, "AC"), 11013: glyph(arc, "C"),
    11014: glyph(rotate, "CH"), 11015: glyph(half, "C"), 11016: glyph(mirror, "C"),
    11017: glyph(scale, "C"), 11018: glyph(rotate, "CHJ"), 11019: glyph(scale, "1/"),
    11020: glyph(scale, "1/C"), 11021: glyph(move, "D"), 11022: glyph(move, "DC"),
    11023: glyph(move, "-D"),
    31007: glyph(zoom, "<"), 31008: glyph(recentre, "C"), 31011: glyph(zoom, "="),
    31013: glyph(zoom, "R"), 31014: glyph(zoom, "1"), 31015: glyph(zoom_in, "5"),
    31016: glyph(zoom_in, "2"), 31018: glyph(zoom_out, "2"), 31019: glyph(zoom_out, "5"),
    31020: glyph(zoom, "ALL"), 31022: glyph(zoom, "FIT"), 31037: glyph(grid_icon, "0"),
    31038: glyph(grid_icon, "0"), 31055: glyph(selection, "P"),
    31043: glyph(snap, "H"), 31045: glyph(snap, "Z"), 31046: glyph(snap, "X"),
    31047: glyph(snap, "P"), 31048: glyph(snap, "O"), 31049: glyph(snap, "L"),
    31050: glyph(snap, "K"), 31051: glyph(snap, "I"), 31052: glyph(snap, "Y"),
    31056: glyph(snap, "V"),
    32007: glyph(plane, "<"), 32011: glyph(plane, "M"), 32013: glyph(plane, "F"),
    32015: glyph(plane, "INV"), 32016: glyph(plane, "S"), 32017: glyph(plane, "V"),
    32018: glyph(plane, "N"), 32019: glyph(plane, "MS"), 32220: glyph(plane, "0"),
    32221: glyph(plane, "Y"), 32222: glyph(plane, "X"), 32223: glyph(plane, "+"),
    32238: glyph(plane, "-"), 32240: glyph(plane, "-Y"), 32241: glyph(plane, "-X"),
    32251: glyph(plane, "//"),
    27000: glyph(camera, "P"), 27001: glyph(camera, "="), 27002: glyph(eye, "HID"),
    27003: glyph(eye, "SEC"), 27011: glyph(eye, "DOC"), 27012: glyph(camera, "H"),
    27013: glyph(camera, "AXO"), 27014: glyph(eye, "DRW"), 32191: glyph(eye, "PRF"),
    32192: glyph(eye, "SEC"), 32217: glyph(recentre, "CAM"), 32219: glyph(camera, "W"),
    32200: glyph(view_plan, "PLN"), 32201: glyph(view_axo, "AXO"), 32202: glyph(camera, "PER"),
    32204: glyph(view_plan, "SEC"), 32207: glyph(view_plan, "SP"), 32205: glyph(view_plan, "-X"),
    32252: glyph(view_plan, "+X"), 32206: glyph(view_plan, "-Y"), 32253: glyph(view_plan, "+Y"),
    32337: glyph(view_axo, "-+"), 32339: glyph(view_axo, "--"), 32341: glyph(view_axo, "+-"),
    32343: glyph(view_axo, "++"),
}

def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/pictures")
    for number, (glyph, marks) in ICONS.items():
        icon = Icon()
        glyph(icon)
        if number in (1020, 1002): icon.line(3, 18, 20, 18, (200, 30, 30, 255))
        icon.marks(marks)
        write(out, number, icon)
    for number, draw in EXTRA.items():
        icon = Icon()
        draw(icon)
        write(out, number, icon)

def write(out, number, icon):
    # Written beside the old picture and renamed over it, so a failed run leaves it whole.
    target = out / f"{number}.png"
    temp = target.with_name(f".{target.name}.tmp")
    temp.write_bytes(png(icon.p))
    os.replace(temp, target)

if __name__ == "__main__":
    main()
