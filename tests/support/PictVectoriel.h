#pragma once
// A reader of vector PICT files for the tests, written from the QuickDraw picture format's
// opcode table, independent of the program's writer.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pict_lecture {

// The lines of a vector picture as a reader of the QuickDraw picture format sees them, written
// from the format's opcode table (version 2: opcodes of two bytes on even offsets, big-endian
// data): the opcodes the vector pictures may hold are walked with their documented data sizes,
// any other one fails the reading.
struct LigneLue {
    int16_t x0, y0, x1, y1;
    uint32_t couleur;
};
struct TexteLu {
    int16_t x, y, taille;
    std::string texte;
    uint32_t couleur;
};
struct PictLue {
    bool ok = false;
    std::string erreur;
    int16_t cadre[4] = {}; // top, left, bottom, right
    std::vector<LigneLue> lignes;
    int polygones = 0;
    std::vector<uint32_t> couleursPolygones;
    std::vector<TexteLu> textes;
    std::string police;
};
inline PictLue LitPictVectoriel(const std::string& fichier) {
    PictLue r;
    if (fichier.size() < 512 + 10) return r.erreur = "short", r;
    const std::string d = fichier.substr(512);
    size_t at = 0;
    auto u16 = [&]() -> int {
        if (at + 2 > d.size()) throw std::out_of_range("end of data");
        const int v = (uint8_t(d[at]) << 8) | uint8_t(d[at + 1]);
        at += 2;
        return v;
    };
    auto s16 = [&]() { return int16_t(u16()); };
    try {
        u16(); // size
        for (int16_t& c : r.cadre)
            c = s16();
        if (u16() != 0x0011 || u16() != 0x02FF) return r.erreur = "not version 2", r;
        uint32_t couleur = 0;
        int16_t taille = 12;
        for (;;) {
            if (at % 2) ++at;
            const int op = u16();
            switch (op) {
            case 0x0000:
                break; // no operation
            case 0x0C00:
                at += 24;
                break; // header
            case 0x001E:
                break; // default highlight
            case 0x0001:
                at += size_t(u16()) - 2;
                break; // clip region
            case 0x0007:
                at += 4;
                break; // pen size
            case 0x001B:
                at += 6;
                break;     // back colour
            case 0x001A: { // fore colour
                const int rr = u16(), g = u16(), b = u16();
                couleur = uint32_t((rr >> 8) << 16 | (g >> 8) << 8 | (b >> 8));
                break;
            }
            case 0x0020: { // line
                LigneLue l;
                l.y0 = s16(), l.x0 = s16(), l.y1 = s16(), l.x1 = s16();
                l.couleur = couleur;
                r.lignes.push_back(l);
                break;
            }
            case 0x0071: // paint polygon
                ++r.polygones;
                r.couleursPolygones.push_back(couleur);
                at += size_t(u16()) - 2;
                break;
            case 0x0003: // text font
                at += 2;
                break;
            case 0x0004: // text face
                at += 1;
                break;
            case 0x000D: // text size
                taille = s16();
                break;
            case 0x002C: { // font name: data length, font number, name as a Pascal string
                const size_t longueur = size_t(u16());
                if (at + longueur > d.size()) throw std::out_of_range("end of data");
                r.police = d.substr(at + 3, uint8_t(d[at + 2]));
                at += longueur;
                break;
            }
            case 0x0028: { // long text: the point, then the count and the characters
                TexteLu t;
                t.y = s16(), t.x = s16();
                if (at >= d.size()) throw std::out_of_range("end of data");
                const size_t n = uint8_t(d[at++]);
                if (at + n > d.size()) throw std::out_of_range("end of data");
                t.texte = d.substr(at, n);
                at += n;
                t.taille = taille;
                t.couleur = couleur;
                r.textes.push_back(t);
                break;
            }
            case 0x00A0: // short comment
                at += 2;
                break;
            case 0x00A1: // long comment: kind, size, data
                at += 2;
                at += size_t(u16());
                break;
            case 0x00FF: // end
                r.ok = at == d.size();
                if (!r.ok) r.erreur = "bytes after the end";
                return r;
            default:
                return r.erreur = "opcode " + std::to_string(op), r;
            }
            if (at > d.size()) return r.erreur = "data beyond the end", r;
        }
    } catch (const std::out_of_range&) {
        r.erreur = "end of data";
    }
    return r;
}

} // namespace pict_lecture
