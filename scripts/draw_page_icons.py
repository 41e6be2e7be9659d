#!/usr/bin/env python3
"""Draws the preference windows' pictures into resources/pictures/<number>.png with the glyphs
and the lettering of draw_tool_icons.py: the page list's pictures (numbered as the pages,
32100-32123) and the pictures of the list pages' buttons (430-449: sort, add, erase, refresh,
filter, show, select, layer states, look-up, show all drawings)."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import draw_tool_icons as t

def lines(i, n=4, c=(20, 20, 20, 255)):
    for k in range(n): i.line(4, 4 + 3 * k, 19, 4 + 3 * k, c)
def sheets(i):
    i.rect(6, 3, 19, 12, fill=(230, 230, 180, 255)); i.rect(3, 6, 16, 15, fill=(250, 250, 210, 255))
def folder(i):
    i.rect(3, 6, 20, 15, fill=(230, 200, 120, 255)); i.line(3, 5, 9, 5)
def sort_up(i):
    lines(i); i.line(17, 3, 17, 14, t.BLUE); i.line(15, 5, 17, 3, t.BLUE); i.line(19, 5, 17, 3, t.BLUE)
def sort_down(i):
    lines(i); i.line(17, 3, 17, 14, t.BLUE); i.line(15, 12, 17, 14, t.BLUE); i.line(19, 12, 17, 14, t.BLUE)
def box(c):
    def draw(i): i.rect(6, 4, 16, 14, fill=c)
    return draw

G = t.glyph
ICONS = {
    # Pages.
    32100: G(t.eye, "AFF"), 32101: G(t.grid_icon, "GRI"), 32102: G(t.snap, "SNP"),
    32103: G(t.block, "DEF"), 32104: G(None, "COT"), 32105: G(None, "HAC"),
    32106: G(t.text_a, "TXT"), 32107: G(t.plane, "ENV"), 32108: G(sheets, "DES"),
    32109: G(None, ""), 32110: G(t.block, "BOX"), 32111: G(sheets, "IMP"),
    32112: G(t.accessory, "LIB"), 32113: G(None, "UNI"), 32114: G(sheets, "CAL"),
    32115: G(folder, "IMP"), 32116: G(folder, "LIB"), 32117: G(t.door_frame, "LIB"),
    32119: G(t.eye, "COL"), 32120: G(t.eye, "SEC"), 32121: G(t.camera, "PER"),
    32122: G(folder, "DXF"), 32123: G(t.view_axo, "OGL"),
    # List buttons.
    430: G(lines, "123"), 431: G(sort_up, "AZ"), 432: G(sort_down, "ZA"), 433: G(None, "NEW"),
    434: G(None, "DEL"), 435: G(None, "CAL"), 436: G(None, "EDI"), 437: G(lines, "A"),
    438: G(lines, "AA"), 439: G(t.eye, "ALL"), 440: G(t.eye, "OUT"), 441: G(lines, "ALL"),
    442: G(lines, "NO"), 443: G(lines, "INV"), 444: G(box((60, 170, 60, 255)), "ON"),
    445: G(box((230, 200, 60, 255)), "SHO"), 446: G(box((170, 170, 170, 255)), "HID"),
    447: G(box((120, 160, 220, 255)), "INV"), 448: G(t.zoom, "GO"), 449: G(sheets, "ALL"),
}

def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/pictures")
    for number, draw in ICONS.items():
        icon = t.Icon()
        draw(icon)
        t.write(out, number, icon)

if __name__ == "__main__":
    main()
