/*
 * Lays out, measures, picks, stores and hands to the hidden-line run a text placed in space by an
 * origin, a height vector and a width vector. Get4Pt is the hub: it reads the style, has Lignes
 * break the characters into lines, builds the four frame corners, shifts them for the attach point
 * and leaves the drawing origin in fOrigineTrace. The box, picking, drawing parameters and
 * perspective rest on that result. Origin and vectors are stored untransformed and pass through
 * the base on the way out. Get4Pt can also rescale the stored vectors, so even a query may change
 * the element.
 */
#include "elements/drafting/Texte.h"

#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Hooks.h"
#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/Table.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/GenresResultat.h"
#include "hidden/PTexte.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/services/DessinServices.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ProcAction.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"
#include "model/settings/TexteParam.h"
#include "model/services/TraceServices.h"
#include "platform/text/MacRoman.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Answered by LireCaracteres when the record's character count is outside 1 to kTailleTexte.
constexpr OSErr kErrCompte = -1;
constexpr double kDegres = 180.0 / 3.14159265358979323846;

// ---- UTF-16 <-> UTF-8 <-> Mac Roman

void AjouteUtf8(std::string& out, char32_t c) {
    // The lead byte carries the length and each following byte six bits: U+00E9 gives C3 A9,
    // U+20AC gives E2 82 AC.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-8 as the Mac Roman conversion gives it (well formed) to UTF-16.
std::u16string Utf8VersUtf16(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        // n is the number of continuation bytes the lead byte announces; the lead's marker bits
        // are masked off c. For C3 A9, c starts at 3, n is 1, and (3 << 6) | 0x29 gives U+00E9.
        size_t n = 0;
        if (b >= 0xF0) {
            c = b & 0x07;
            n = 3;
        } else if (b >= 0xE0) {
            c = b & 0x0F;
            n = 2;
        } else if (b >= 0xC0) {
            c = b & 0x1F;
            n = 1;
        }
        ++i;
        // The test on s.size() stops a sequence cut short at the end of the string from reading
        // past it.
        for (size_t k = 0; k < n && i < s.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        if (c >= 0x10000) {
            // Beyond 0xFFFF a character takes two units, ten bits in each: U+1D11E leaves 0xD11E,
            // hence D834 then DD1E.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

// The UTF-16 units in Mac Roman, one byte per character; false (out incomplete) at the first
// character Mac Roman lacks or a lone surrogate.
bool Utf16VersMac(std::u16string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // The low half of the pair is consumed here, so that the next turn does not take it
            // for a lone surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        std::string utf8;
        AjouteUtf8(utf8, c);
        const std::string mac = platform::text::Utf8ToMacRoman(utf8);
        // A '?' coming back stands for a character Mac Roman lacks. A real question mark cannot be
        // mistaken for it, because ASCII has already been handled above.
        if (mac.size() != 1 || mac[0] == '?') return false;
        out += mac[0];
    }
    return true;
}

XVecteur3 Vec(const XPoint3& p) {
    return XVecteur3(p.x, p.y, p.z);
}

XPoint3 Pnt(const XVecteur3& v) {
    return XPoint3(v.x, v.y, v.z);
}

XPoint3 Mil(const XPoint3& a, const XPoint3& b) {
    return XPoint3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// v is taken by value: Normer changes the vector it is called on, and callers such as Get4Pt still
// need theirs at its own length.
XVecteur3 Norme(XVecteur3 v, double length) {
    return v.Normer(length);
}

} // namespace

// With mac set, one character that has no Mac Roman form turns the whole text into '?', one per
// UTF-16 unit. Without it, each unit is cut to its low byte, so U+0141 becomes 'A' (0x41). Either
// way the result never has more bytes than s has units, which the record's count relies on.
std::string Texte::EnMac(std::u16string_view s, bool mac) {
    std::string out;
    if (mac) {
        if (!Utf16VersMac(s, out)) out.assign(s.size(), '?');
        return out;
    }
    for (char16_t c : s)
        out += char(c & 0xFF);
    return out;
}

// A trial conversion whose output is dropped; only its success counts. GetCharTexte uses the
// answer to choose between conversion and low bytes.
bool Texte::TexteEnMac() const {
    std::string out;
    return Utf16VersMac(std::u16string_view(fTexte, size_t(Length())), out);
}

// ---- Construction

Texte::Texte() {
    SetTaille(sizeof(Texte));
    // Both vectors start out equal, so their cross product is null and the text has no plane until
    // ITexte, a read or a copy gives it a real placement.
    fOrigine.Init(666);
    fOrigineTrace = fOrigine;
    fVecHauteur = XVecteur3(666, 666, 666);
    fVecLargeur = XVecteur3(666, 666, 666);
}

void Texte::ITexte(BaseDD* base, ElemParam* p, const XPoint3& origine, const XVecteur3& hauteur,
                   const XVecteur3& largeur, uint32_t style, bool hauteurPropre,
                   const char* texte) {
    IElement3D(base, p);
    fOrigine = origine;
    // Provisional: the drawing origin equals the origin only while no attach point shifts it, and
    // the next Get4Pt computes it in the base's transformed coordinates.
    fOrigineTrace = origine;
    fVecHauteur = hauteur;
    fVecLargeur = largeur;
    fStyleIndex = style;
    fAttachPt = 0;
    // With its own height the text keeps the length of the height vector; otherwise Get4Pt brings
    // that vector to the style's height.
    SetFlag(kHauteurPropre, hauteurPropre ? 1 : 0);
    SetTexteMac(texte ? texte : "");
}

// ---- Characters

void Texte::SetTexte(std::u16string_view texte) {
    // The text ends at its first null character, if there is one; find answers npos otherwise,
    // which min turns into the full size.
    const size_t fin = std::min(texte.find(u'\0'), texte.size());
    // One unit is kept for the terminator, so a longer text is cut to kTailleTexte - 1 units.
    const size_t n = std::min(fin, size_t(kTailleTexte - 1));
    std::copy_n(texte.data(), n, fTexte);
    // Clearing the whole tail, not just one unit, leaves nothing of a longer previous text in the
    // array.
    std::fill(fTexte + n, fTexte + kTailleTexte, u'\0');
}

void Texte::SetTexteMac(std::string_view texte) {
    // Cut at the terminator before converting, since LireCaracteres passes the terminating byte
    // along with the characters.
    texte = texte.substr(0, std::min(texte.find('\0'), texte.size()));
    SetTexte(Utf8VersUtf16(platform::text::MacRomanToUtf8(texte)));
}

int32_t Texte::Length() const {
    int32_t n = 0;
    // The bound comes first, so the scan stays inside the array even if no terminator is found.
    while (n < kTailleTexte && fTexte[n] != 0)
        ++n;
    return n;
}

std::u16string Texte::GetTexte() const {
    return std::u16string(fTexte, size_t(Length()));
}

// The caller's buffer must hold Length() + 1 bytes, since each UTF-16 unit yields at most one byte
// and a terminator follows. False means that the text did not convert and out holds low bytes.
bool Texte::GetCharTexte(char* out) const {
    const bool ok = TexteEnMac();
    const std::string mac = EnMac(std::u16string_view(fTexte, size_t(Length())), ok);
    std::memcpy(out, mac.data(), mac.size());
    out[mac.size()] = 0;
    return ok;
}

std::string Texte::GetCharTexte() const {
    return EnMac(std::u16string_view(fTexte, size_t(Length())), TexteEnMac());
}

// ---- Placement

void Texte::SetLargeurParagraphe(double width) {
    // Zero or a negative width turns wrapping off in Lignes. The line breaks, and so the frame,
    // depend on this value, hence the element is marked modified.
    fLargeurParagraphe = width;
    Modified();
}

void Texte::SetAttachPt(int16_t attach) {
    fAttachPt = attach;
    Modified();
}

XVecteur3 Texte::TransformeVec(const XVecteur3& v) const {
    XVecteur3 t = v;
    if (GetBase()) GetBase()->TransformeVec(&t);
    return t;
}

// Without a base the length comes back unchanged, as vectors and points do in the neighbouring
// functions.
double Texte::TransformeLongueur(double l) const {
    if (GetBase()) GetBase()->TransformeLongueur(&l);
    return l;
}

void Texte::GetOrigine(XPoint3* p) {
    *p = fOrigine;
    if (GetBase()) GetBase()->TransformePt(p);
}

// style is left as the caller had it when there is no base or list, when the index is 0, or when
// the entry is missing or erasable. Callers therefore pass a default-built style, which then
// serves as the fallback.
void Texte::GetStyleTexte(StyleTexte& style) const {
    STxtListe* liste = GetBase() ? GetBase()->GetListeStyleTxt() : nullptr;
    if (!liste || fStyleIndex == 0) return;
    // The lock state is restored on leaving: the list is unlocked only if it was not locked on
    // entry, so a caller's own lock survives. The style is copied out before that, while its
    // pointer still holds.
    const bool locked = liste->IsLocked();
    const StyleTexte* s = liste->GetElement<StyleTexte>(fStyleIndex);
    if (s && !s->EstEffacable()) style = *s;
    if (!locked) liste->Unlock();
}

XVecteur3 Texte::GetNormal(uint32_t) {
    // Width crossed with height: a text reading along x with its characters rising along y has its
    // normal along +z. Contient relies on this direction for the sign of its angles.
    XVecteur3 n = TransformeVec(fVecLargeur) ^ TransformeVec(fVecHauteur);
    return n.Normer(1);
}

void Texte::GetPlan(XPlan& plan, uint32_t) {
    XPoint3 o;
    GetOrigine(&o);
    plan.Init(o, GetNormal(0));
}

int16_t Texte::GetOrientation(TAngle& a) {
    const XVecteur3 n = GetNormal(0);
    XVecteur3 e1, e2, e3;
    GetRepere(n, e1, e2, e3);
    XPoint3 o;
    GetOrigine(&o);
    // The angle runs from the first axis of the normal's reference frame to the transformed width
    // vector, around the normal. The two origins added to the vectors only turn them into points.
    a = Angle3Pt(o + e1, o, o + TransformeVec(fVecLargeur), n);
    return 0;
}

int16_t Texte::SetOrientation(const TAngle& a) {
    const XVecteur3 n = GetNormal(0);
    XVecteur3 e1, e2, e3;
    GetRepere(n, e1, e2, e3);
    const XPoint3 o;
    // The angle between width and height is measured first and put back afterwards, so that a
    // slanted text stays slanted. With 90 degrees between them and a new angle of 30, the width
    // goes to 30 and the height to 120.
    const double delta = Angle3PtRadian(o + fVecLargeur, o, o + fVecHauteur, n);
    const double t = a.GetAngleRadian();
    // Both lengths are taken before either vector is overwritten: the directions built below come
    // from unit axes and would lose the text's size.
    const double lw = fVecLargeur.Norme();
    const double lh = fVecHauteur.Norme();
    fVecLargeur = Norme(e1 * std::cos(t) + e2 * std::sin(t), lw);
    fVecHauteur = Norme(e1 * std::cos(t + delta) + e2 * std::sin(t + delta), lh);
    return 0;
}

// ---- Layout

std::vector<Texte::Ligne> Texte::Lignes(const StyleTexte& style, double* largeur) const {
    const double hs = style.GetHauteurTexte();
    // Wrapping compares the paragraph width with the height the text really has, its own or the
    // style's. A width of 500 for a height of 250 wraps at twice kTailleReference.
    const double hauteur = HauteurPropre() ? fVecHauteur.Norme() : hs;
    // The wrap width in layout points; a text without height or without a positive paragraph
    // width does not wrap.
    double ligne = 0;
    if (hauteur > 0 && fLargeurParagraphe > 0 && std::isfinite(fLargeurParagraphe))
        ligne = fLargeurParagraphe / hauteur * kTailleReference;

    platform::text::TextFace face;
    face.family = platform::text::MacRomanToUtf8(std::string(style.GetPoliceName(0)));
    const int16_t bits = style.GetFace();
    face.bold = bits & StyleTexte::kGras;
    face.italic = bits & StyleTexte::kItalique;
    face.underline = bits & StyleTexte::kSouligne;
    face.condensed = bits & StyleTexte::kCondense;
    face.extended = bits & StyleTexte::kEtendu;

    const auto lines = platform::text::LayoutText(std::u16string_view(fTexte, size_t(Length())),
                                                  face, kTailleReference, ligne);
    std::vector<Ligne> out;
    out.reserve(lines.size());
    double plusLarge = 0;
    for (const auto& l : lines) {
        Ligne x;
        x.debut = l.start;
        // A line broken by wrapping counts as the full wrap width, while a hard break or an
        // unwrapped text keeps its measured width. This keeps the frame of a wrapped paragraph at
        // the paragraph's width.
        x.largeur = ligne == 0 || l.hardBreak ? l.width : ligne;
        plusLarge = std::max(plusLarge, x.largeur);
        out.push_back(x);
    }
    // An empty text still counts as one line, so that Get4Pt's (N - 1) line spacings never become
    // negative.
    if (out.empty()) out.push_back(Ligne{});
    // From layout points to the style's height, even for a text with its own height; Get4Pt
    // applies the ratio between the two heights later.
    if (largeur) *largeur = plusLarge / kTailleReference * hs;
    return out;
}

// Any of the three outputs may be null. The width is at the style's height and untransformed,
// whereas the entries added to the table are raw layout values: line widths for mode 1, line
// starts for mode 2, nothing for another mode.
void Texte::LargeurTexteNBLigne(double* width, uint32_t* lines, Table* table, int16_t mode) const {
    StyleTexte style;
    GetStyleTexte(style);
    double w = 0;
    const std::vector<Ligne> l = Lignes(style, &w);
    if (width) *width = w;
    if (lines) *lines = uint32_t(l.size());
    if (!table) return;
    for (const Ligne& x : l) {
        if (mode == 1)
            table->Ajouter(&x.largeur);
        else if (mode == 2)
            table->Ajouter(&x.debut);
    }
}

// Fills c with the frame corners in the order top left, bottom left, bottom right, top right, as
// seen by the reader. points, when given, receives 14 points: 0 is the origin and each other index
// is the attach point of the same number. Both are in the base's transformed coordinates.
void Texte::Get4Pt(XPoint3* c, XPoint3* points) {
    StyleTexte style;
    GetStyleTexte(style);
    double W = 0;
    const double N = double(Lignes(style, &W).size());
    const double hs = style.GetHauteurTexte();
    const double ls = style.GetInterligne();
    const double ratio = style.GetLargeurSurHauteur();
    const bool propre = HauteurPropre();

    // A text that follows its style takes the style's height. A height that is the style's to
    // within the rounding of the vector's length (a vector set to that length along a slanted
    // line keeps a few units in the last place of error) is left as it is: drawing the text
    // again must not change it.
    if (!propre) {
        const double longueur = fVecHauteur.Norme();
        if (longueur > 0) {
            // The width vector follows in the same proportion: a stored height of 200 under a
            // style of 250 gives k = 1.25, and a width of 800 becomes 1000. A zero style height
            // gives k = 0 and leaves the vectors alone, since scaling would destroy their
            // directions.
            const double k = hs / longueur;
            if (k != 0 && std::fabs(k - 1) > 1e-12) {
                fVecHauteur.Normer(hs);
                fVecLargeur = fVecLargeur * k;
            }
        }
    }

    XPoint3 O;
    GetOrigine(&O);
    XVecteur3 wv = TransformeVec(fVecLargeur);
    XVecteur3 hv = TransformeVec(fVecHauteur);
    // Kept because hv is stretched to the full text height and reversed below, while the margin
    // and the half-line attach points need one character height.
    const XVecteur3 hv0 = hv;

    double H, L;
    if (propre) {
        const double h = hv.Norme();
        // Spacing and width were measured at the style's height and are scaled to the text's own.
        // With a style of 250, spacing 400 and width 1000, an own height of 500 gives L = 800 and
        // W = 2000. A zero style height gives 0 rather than a division by zero.
        L = hs != 0 ? h * ls / hs : 0;
        W = hs != 0 ? h * W / hs : 0;
        H = h;
    } else {
        L = TransformeLongueur(ls);
        W = TransformeLongueur(W);
        H = TransformeLongueur(hs);
    }

    // Only the direction of the width vector matters here; its length is replaced by the measured
    // width times the style's width-to-height ratio.
    wv.Normer(ratio * W);
    // From the top of the first line to the base line of the last: three lines with L = 800 and H
    // = 500 give 2100.
    const double D = (N - 1) * L + H;
    // The origin lies on the first base line at the left, so the top corner is one character
    // height above it.
    c[0] = O + hv;
    hv.Normer(D);
    hv = -hv;
    c[1] = c[0] + hv;
    c[3] = c[0] + wv;
    c[2] = c[0] + wv + hv;

    // The margin clears the text by m on every side and a quarter of the character height more
    // below the last base line.
    const double m = std::trunc(std::fabs(H - L));
    const XVecteur3 A = Norme(wv, m);
    // hv points down by now, hence the minus sign: B points up and A along the line, both of
    // length m.
    const XVecteur3 B = Norme(-hv, m);
    const XVecteur3 quart = hv0 / 4;
    const XVecteur3 demi = hv0 / 2;
    c[0] = c[0] - A + B;
    c[1] = c[1] - A - B - quart;
    c[2] = c[2] + A - B - quart;
    c[3] = c[3] + A + B;

    // The attach point brought onto the origin.
    XVecteur3 U;
    bool bouge = true;
    switch (fAttachPt) {
    case 1:
        U = c[0] - O;
        break;
    case 2:
        U = Mil(c[0], c[3]) - O;
        break;
    case 3:
        U = c[3] - O;
        break;
    case 4:
        U = Mil(c[0], c[1]) - O;
        break;
    case 5:
        U = Mil(c[0], c[2]) - O;
        break;
    case 6:
        U = Mil(c[3], c[2]) - O;
        break;
    case 7:
        U = c[1] - O;
        break;
    case 8:
        U = Mil(c[1], c[2]) - O;
        break;
    case 9:
        U = c[2] - O;
        break;
    case 10:
        // Numbers 10 to 13 lie on the frame's left or right edge at half a character's height: 10
        // and 11 on the first line, 12 and 13 on the last. This is c[0] - O - B - demi written
        // out, since c[0] - O is hv0 - A + B.
        U = -A + demi;
        break;
    case 11:
        U = (c[3] - O) - B - demi;
        break;
    case 12:
        U = (c[1] - O) + B + demi + quart;
        break;
    case 13:
        U = (c[2] - O) + B + demi + quart;
        break;
    default:
        bouge = false;
        break;
    }
    fOrigineTrace = O;
    if (bouge) {
        for (int i = 0; i < 4; ++i)
            c[i] = c[i] - U;
        fOrigineTrace = O - U;
    }

    // Taken after the shift, so the point whose number is the attach point falls on points[0], to
    // within rounding.
    if (points) {
        points[0] = O;
        points[1] = c[0];
        points[2] = Mil(c[0], c[3]);
        points[3] = c[3];
        points[4] = Mil(c[0], c[1]);
        points[5] = Mil(c[0], c[2]);
        points[6] = Mil(c[2], c[3]);
        points[7] = c[1];
        points[8] = Mil(c[1], c[2]);
        points[9] = c[2];
        points[10] = c[0] - B - demi;
        points[11] = c[3] - B - demi;
        points[12] = c[1] + B + quart + demi;
        points[13] = c[2] + B + quart + demi;
    }
}

void Texte::GetParamDessin(StyleTexte& style, XPoint3& origin, XVecteur3& height, XVecteur3& width,
                           double& lineSpacing, double& paragraphWidth) {
    GetStyleTexte(style);
    const double hs = TransformeLongueur(style.GetHauteurTexte());
    paragraphWidth = TransformeLongueur(fLargeurParagraphe);
    height = TransformeVec(fVecHauteur);
    // A length other than the style's may mean that the style changed since the last layout.
    // Running the layout refits the stored vector of a text that follows its style, so the vector
    // is read again afterwards.
    if (height.Norme() != hs) {
        CalculEncombrement();
        height = TransformeVec(fVecHauteur);
    }
    // Removes the tiny difference that Get4Pt deliberately leaves in the stored vector, so that
    // the drawn height is exactly the style's.
    if (!HauteurPropre()) height.Normer(hs);
    width = TransformeVec(fVecLargeur);
    lineSpacing = TransformeLongueur(style.GetInterligne());
    // hs and the spacing are both transformed already, so the ratio only brings in the text's own
    // height: spacing 400 at style height 250 becomes 800 at 500.
    if (HauteurPropre()) lineSpacing = hs != 0 ? lineSpacing * height.Norme() / hs : 0;
    origin = GetOrigineTrace();
}

XPoint3 Texte::GetOrigineTrace() {
    // fOrigineTrace is a by-product of the layout; with an outdated box it may still belong to the
    // previous text, style or attach point.
    if (Is(kBoitePerimee)) CalculEncombrement();
    return fOrigineTrace;
}

int16_t Texte::CalculEncombrement() {
    // The box encloses the frame, margins included, rather than the bare characters.
    XPoint3 c[4];
    Get4Pt(c, nullptr);
    XPoint3 min = c[0], max = c[0];
    for (int i = 1; i < 4; ++i) {
        min = XPoint3(std::min(min.x, c[i].x), std::min(min.y, c[i].y), std::min(min.z, c[i].z));
        max = XPoint3(std::max(max.x, c[i].x), std::max(max.y, c[i].y), std::max(max.z, c[i].z));
    }
    SetEncombrement(min, max);
    return 1;
}

// ---- Picking

int16_t Texte::GetPt(XPoint3* out, uint32_t n) {
    // Valid numbers are those of Get4Pt's 14 points; out is untouched for any other. Point 0 needs
    // no layout and is answered directly.
    if (n > 13) return -1;
    if (n == 0) {
        GetOrigine(out);
        return 0;
    }
    XPoint3 c[4], p[14];
    Get4Pt(c, p);
    *out = p[n];
    return 0;
}

uint32_t Texte::CoinProche(XPoint3* p) {
    XPoint3 c[4], pts[14];
    Get4Pt(c, pts);
    // The starting distance is also a limit: if no point is nearer than this, the answer is 0, the
    // origin. The strict comparison gives ties to the lower number.
    double best = 134217727.0;
    uint32_t found = 0;
    for (uint32_t n = 0; n < 14; ++n) {
        const double d = Distance(pts[n], *p);
        if (d < best) {
            best = d;
            found = n;
        }
    }
    return found;
}

bool Texte::Contient(const XPoint3& p) {
    XPoint3 c[4];
    Get4Pt(c, nullptr);
    const XVecteur3 n = GetNormal(0);
    // The corners taken once round the frame, starting with the top side; the sign of each angle
    // depends on this order.
    const int cotes[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    double somme = 0;
    for (const auto& cote : cotes) {
        const XPoint3& a = c[cote[0]];
        const XPoint3& b = c[cote[1]];
        if (a == b) continue;
        const double angle = Angle3PtRadian(a, p, b) * kDegres;
        // Seen from a point inside, the four sides turn the same way and add up to 360 degrees;
        // from outside, the signed angles cancel out.
        if (((a - p) ^ (b - p)).EstDeMemeSens(n))
            somme += angle;
        else
            somme -= angle;
    }
    // Dropping the decimals absorbs rounding: an outside sum of 0.0001 counts as 0, while an
    // inside sum of 359.9999 still gives 359.
    return std::trunc(somme) != 0;
}

void Texte::PointProche(XPoint3* p) {
    XPlan plan;
    GetPlan(plan, 0);
    // A point in front of or behind the frame is left where it is, not brought onto the plane, so
    // DistPtElem answers 0 for it.
    if (Contient(plan.Projette(*p))) return;
    XPoint3 c[4];
    Get4Pt(c, nullptr);
    double best = 2e20;
    XPoint3 found = *p;
    for (int i = 0; i < 4; ++i) {
        const XPoint3& a = c[(i + 3) % 4];
        const XPoint3& b = c[i];
        const XVecteur3 d = b - a;
        // A side of no length, as in an empty text without margin, would divide by zero in the
        // projection below.
        if (d.EstVide()) continue;
        const XPoint3 pied = a + d * (((*p - a) * d) / (d * d));
        const double dist = Distance(pied, *p);
        if (dist < best) {
            best = dist;
            found = pied;
        }
    }
    *p = found;
}

double Texte::DistPtElem(XPoint3* p) {
    XPoint3 q = *p;
    PointProche(&q);
    return Distance(q, *p);
}

// ---- Element operations

void Texte::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kTexteParam) {
        auto* settings = static_cast<TexteParam*>(p);
        settings->fStyle.Set(fStyleIndex);
        // The height is passed on only when it is the text's own; otherwise the settings keep
        // theirs and the style goes on deciding.
        if (HauteurPropre()) {
            settings->fHauteur.Set(TransformeVec(fVecHauteur).Norme());
            settings->fHauteurPropre = 1;
        }
        settings->fAttache.Set(fAttachPt);
        settings->fEncadre.Set(fEncadrement);
        settings->fCouleur.Set(GetCouleur(1));
    }
    GetElemParam(p);
}

int16_t Texte::ModifierElem(TMatrice4* m, uint8_t only) {
    Historique* h = nullptr;
    if (only == 1 || GetHistorique(&h) != 0) {
        if (m) {
            const XPoint3 o = m->Transforme(fOrigine);
            // The vectors are transformed as differences of two points, so that a translation
            // cancels out and only rotation and scale act on them. fOrigine must be replaced last,
            // because both differences start from the old one.
            fVecHauteur = m->Transforme(fOrigine + fVecHauteur) - o;
            fVecLargeur = m->Transforme(fOrigine + fVecLargeur) - o;
            fOrigine = o;
        }
    } else if (h && m) {
        // A text with a history is not moved directly: its construction is transformed instead.
        h->Modifier(m);
    }
    Modified();
    return 1;
}

void Texte::MajListeAnnexe(BaseDD* source) {
    // A style index only has meaning within one list. The style is therefore copied into this
    // base's list and the text takes the number it gets there.
    ElemBase::MajListeAnnexe(source);
    if (!source || !GetBase()) return;
    STxtListe* from = source->GetListeStyleTxt();
    STxtListe* to = GetBase()->GetListeStyleTxt();
    if (!from || !to) return;
    const bool locked = from->IsLocked();
    const StyleTexte* style = from->GetElement<StyleTexte>(fStyleIndex);
    StyleTexte copie;
    if (style) copie = *style; // the source list's block is released below
    if (!locked) from->Unlock();
    const uint32_t id = style ? to->AddElem(&copie) : 0;
    // A style the list cannot take: style 1 stands in, and the base counts it for the user.
    if (style && id == 0) GetBase()->CompterRenvoiPerdu();
    // A style missing from the source list also ends at style 1, but it is not counted as lost.
    fStyleIndex = id ? id : 1;
}

// ---- Record

OSErr Texte::LireCaracteres(TKorFile* file, int16_t n) {
    // The count includes the terminator, so 1 is an empty text and kTailleTexte the longest that
    // fits the buffer.
    if (n < 1 || n > kTailleTexte) return kErrCompte;
    char octets[kTailleTexte];
    int32_t longueur = n;
    if (OSErr err = file->Read(octets, &longueur)) return err;
    // longueur comes back as the number of bytes really read; a shorter count means the file ended
    // inside the text.
    if (longueur != n) return kErrEndOfFile;
    SetTexteMac(std::string_view(octets, size_t(n)));
    return 0;
}

OSErr Texte::Read(TKorFile* file) {
    if (OSErr err = Element3D::Read(file)) return err;
    // Everything is read into locals and copied to the fields only once the characters have been
    // read too, so a failure leaves the text's own fields as they were. The common part read by
    // Element3D may already have changed. The braced list evaluates its reads from left to right,
    // which keeps the order of the record.
    uint8_t version = 0, second = 0;
    int16_t attache = 0, cadre = 0, reserve = 0, n = 0;
    XPoint3 o, h, l;
    uint32_t style = 0;
    double paragraphe = 0, r1 = 0, r2 = 0;
    int32_t r3 = 0;
    if (OSErr err =
            OrErr({file->Read(&version), file->Read(&second), file->Read(&attache),
                   file->Read(&cadre), file->Read(&o, 1), file->Read(&h, 1), file->Read(&l, 1),
                   file->Read(&style), file->Read(&paragraphe), file->Read(&r1), file->Read(&r2),
                   file->Read(&r3), file->Read(&reserve), file->Read(&n)}))
        return err;
    if (OSErr err = LireCaracteres(file, n)) return err;
    // The version found in the file is not kept: the element now has the current form and will be
    // written as such.
    fVersion = kVersion;
    fSecond = second;
    fAttachPt = attache;
    fEncadrement = cadre;
    fOrigine = o;
    // Until the next layout; the shift for the attach point is not part of the record.
    fOrigineTrace = o;
    fVecHauteur = Vec(h);
    fVecLargeur = Vec(l);
    fStyleIndex = style;
    fLargeurParagraphe = paragraphe;
    fReserve1 = r1;
    fReserve2 = r2;
    fReserve3 = r3;
    return 0;
}

OSErr Texte::Read240905(TKorFile* file) {
    if (OSErr err = Element3D::Read(file)) return err;
    uint8_t version = 0, second = 0;
    int16_t attache = 0, cadre = kSansCadre, n = 0;
    if (OSErr err = OrErr({file->Read(&version), file->Read(&second)})) return err;
    // The version must be known before going on, since only version 2 holds the attach point and
    // frame here. Other versions keep the defaults: attach 0 and no frame.
    if (version == 2) {
        if (OSErr err = OrErr({file->Read(&attache), file->Read(&cadre)})) return err;
    }
    XPoint3 o, h, l;
    uint32_t style = 0;
    if (OSErr err = OrErr({file->Read(&o, 1), file->Read(&h, 1), file->Read(&l, 1),
                           file->Read(&style), file->Read(&n)}))
        return err;
    if (OSErr err = LireCaracteres(file, n)) return err;
    fVersion = kVersion;
    fSecond = second;
    fAttachPt = attache;
    fEncadrement = cadre;
    fOrigine = o;
    fOrigineTrace = o;
    fVecHauteur = Vec(h);
    fVecLargeur = Vec(l);
    fStyleIndex = style;
    // The old record has no paragraph width; 0 means that the text does not wrap.
    fLargeurParagraphe = 0;
    fReserve1 = 0;
    fReserve2 = 0;
    fReserve3 = 0;
    return 0;
}

OSErr Texte::Write(TKorFile* file) {
    const std::string mac = GetCharTexte();
    // The terminator is counted and written: "Hall" is stored as 5 bytes after a count of 5. This
    // is the count LireCaracteres expects, and DoNeedDiskSpace adds the same extra byte.
    const int16_t n = int16_t(mac.size() + 1);
    const XPoint3 h = Pnt(fVecHauteur);
    const XPoint3 l = Pnt(fVecLargeur);
    const int16_t reserve = 0;
    int32_t longueur = n;
    return OrErr({Element3D::Write(file), file->Write(&fVersion), file->Write(&fSecond),
                  file->Write(&fAttachPt), file->Write(&fEncadrement), file->Write(&fOrigine, 1),
                  file->Write(&h, 1), file->Write(&l, 1), file->Write(&fStyleIndex),
                  file->Write(&fLargeurParagraphe), file->Write(&fReserve1),
                  file->Write(&fReserve2), file->Write(&fReserve3), file->Write(&reserve),
                  file->Write(&n), file->Write(mac.c_str(), &longueur)});
}

void Texte::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    total += kDiskSizeFixe + int32_t(GetCharTexte().size()) + 1;
}

// ---- The kind

namespace {

uint32_t TailleTexte() {
    return uint32_t(sizeof(Texte));
}

// Builds the text in memory supplied by the caller, who must give at least sizeof(Texte) bytes.
// Null, with nothing built, when the place is missing or too small or the characters would not
// fit; the text is refused here rather than cut as SetTexte would do.
ElemBase* ConstruitTexte(void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                         const XPoint3& origine, const XVecteur3& hauteur, const XVecteur3& largeur,
                         uint32_t style, const char* texte) {
    if (!place || taille < sizeof(Texte) || !texte) return nullptr;
    if (std::strlen(texte) > size_t(Texte::kTailleTexte - 1)) return nullptr;
    Texte* e = ::new (place) Texte;
    e->SetTaille(taille);
    e->SetTailleMax(taille);
    // The height is marked as the text's own, so that the given vector is kept instead of being
    // brought to the style's height.
    e->ITexte(base, param, origine, hauteur, largeur, style, true, texte);
    return e;
}

OSErr LireAncien(ElemBase* e, TKorFile* file) {
    return static_cast<Texte*>(e)->Read240905(file);
}

// 0 tells the caller that the source is not a text and cannot be copied by ConstruitCopieTexte.
uint32_t TailleCopieTexte(const ElemBase& source) {
    return dynamic_cast<const Texte*>(&source) ? uint32_t(sizeof(Texte)) : 0;
}

// The text of a text support of a hidden-line result: a copy of the source moved to the
// support's placement. It belongs to another base, where the source's history (its constrained
// points name elements of the source's base) and its family links mean nothing: both are
// dropped, with the use count, so that the result base is consistent.
ElemBase* ConstruitCopieTexte(void* place, uint32_t taille, BaseDD* base, const ElemBase& source,
                              const XPoint3& origine, const XVecteur3& hauteur,
                              const XVecteur3& largeur, bool attache0) {
    const auto* texte = dynamic_cast<const Texte*>(&source);
    if (!place || !texte || taille < sizeof(Texte)) return nullptr;
    Texte* e = ::new (place) Texte;
    *e = *texte;
    // The assignment has just copied the source's sizes; these must describe the block the copy
    // really occupies.
    e->SetTaille(taille);
    e->SetTailleMax(taille);
    e->FlagOFF(ElemBase::kHistorique);
    e->SetIDPere(0);
    e->SetIDFrereP(0);
    e->SetIDMere(0);
    e->SetIDFrereM(0);
    e->SetIDFils(0);
    // Adding the opposite of the copied count brings it to zero.
    e->IncNbUtilisation(-e->GetNbUtilisation());
    e->SetOrigine(&origine);
    // With attach point 0 the layout no longer shifts the text, so the given origin is the start
    // of the first base line itself.
    if (attache0) e->SetAttachPt(0);
    e->SetVecHauteur(&hauteur);
    // The box came from the source's placement; marking it outdated makes GetOrigineTrace lay the
    // copy out again before answering.
    e->FlagON(Texte::kHauteurPropre | ElemBase::kBoitePerimee);
    e->SetVecLargeur(&largeur);
    e->SetBase(base);
    return e;
}

// A text drawn on a text support: its style, its rectangular frame, then its characters at the
// support's placement in the text's colour.
void TracerTexteSupport(const ElemBase& source, TDessin* dessin, const PTexte& placement) {
    // The source must be a Texte: the cast is not checked. The const is removed because the layout
    // calls below may update the element.
    auto& texte = const_cast<Texte&>(static_cast<const Texte&>(source));
    StyleTexte style;
    texte.GetStyleTexte(style);
    gTraceServices->SetStyleTexte(dessin, style);
    if (texte.GetEncadrement() == Texte::kCadre) {
        XPoint3 coins[4];
        texte.Get4Pt(coins, nullptr);
        gTraceServices->DrawPLine(dessin, coins, 4, true);
    }
    gTraceServices->SelectPen(dessin, 0, 0, texte.GetCouleur(0));
    StyleTexte styleDessin;
    XPoint3 origine;
    XVecteur3 hauteur, largeur;
    double interligne = 0, paragraphe = 0;
    // Only the paragraph width is used from this call; origin, vectors and line spacing come from
    // the support's placement instead.
    texte.GetParamDessin(styleDessin, origine, hauteur, largeur, interligne, paragraphe);
    gTraceServices->DrawTexte(dessin, style, placement.GetOrigine(), placement.GetHauteur(),
                              placement.GetLargeur(), placement.GetInterligne(), paragraphe,
                              texte.GetTexte());
}

} // namespace

OSErr EnregistrerTexte() {
    ElemTypeTable::Genre g = ElemTypeTable::GenreDe<Texte>(Texte::kType);
    // Elements stored under the old type number become Texte objects too, but are read by
    // Read240905.
    g.anciens.push_back({Texte::kTypeAncien, &LireAncien});
    gGenresResultat.tailleTexte = &TailleTexte;
    gGenresResultat.construitTexte = &ConstruitTexte;
    gGenresResultat.tailleCopieTexte = &TailleCopieTexte;
    gGenresResultat.construitCopieTexte = &ConstruitCopieTexte;
    gGenresResultat.tracerTexte = &TracerTexteSupport;
    MarkHook(Hook::kGenresTexte, true);
    return ElemTypeTable::Enregistrer(g);
}

void ResetTexte() {
    // Undoes the pointers set by EnregistrerTexte, so that the hidden-line code no longer reaches
    // these functions; the entry in ElemTypeTable is not touched here.
    gGenresResultat.tailleTexte = nullptr;
    gGenresResultat.construitTexte = nullptr;
    gGenresResultat.tailleCopieTexte = nullptr;
    gGenresResultat.construitCopieTexte = nullptr;
    gGenresResultat.tracerTexte = nullptr;
    MarkHook(Hook::kGenresTexte, false);
}

// ---- Perspective

void Texte::GetContour(XPoint3* corners) const {
    // The frame is laid out on demand (it stores the drawing origin), hence the non-const call.
    const_cast<Texte*>(this)->Get4Pt(corners, nullptr);
}

uint32_t Texte::GetTailleSeg() const {
    return PersFace::EvalueTaille() + PersGroupe::EvalueTaille();
}

uint32_t Texte::GetTailleObj(PrmPers& prm) {
    // The test must stay the same as in CreeObj, so that room is reserved exactly when CreeSeg
    // will run.
    return prm.IsSeg() || prm.IsCer() ? GetTailleSeg() : 0;
}

void Texte::CreeSeg(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    // The face goes into the group already open in the run; without one there is nowhere to put it
    // and the anomaly is recorded.
    if (!groupe) {
        KOR_SET_BUG(683, "Texte");
        return;
    }
    // A text seen edge-on shows no characters, so it produces no face.
    if (VueDeProfil(prm.GetObs())) return;
    XPoint3 coins[4];
    GetContour(coins);
    const Attribut attribut = GetAttributPers(*this, prm);
    StyleTexte style;
    GetStyleTexte(style);
    XPoint3 origine;
    XVecteur3 hauteur;
    XVecteur3 largeur;
    double interligne = 0;
    double paragraphe = 0;
    const_cast<Texte*>(this)->GetParamDessin(style, origine, hauteur, largeur, interligne,
                                             paragraphe);
    PTexte placement;
    placement.Init(origine, hauteur, largeur, interligne);
    // The frame becomes one face that carries the text's placement; TracerTexteSupport receives
    // such a placement to draw the characters.
    groupe->AjouteFaceT(coins, attribut, placement);
}

void Texte::CreeObj(PrmPers& prm) const {
    if (prm.IsSeg() || prm.IsCer()) CreeSeg(prm);
}

int32_t Texte::ExactVisibleGlobal(EqListe& masks) {
    XPoint3 coins[4];
    GetContour(coins);
    // Visibility and the sight functions below work on the laid-out frame, margins included, so
    // the space between and around the characters counts as part of the text.
    return masks.ExactVoir4P(coins);
}

bool Texte::IsInSight(Viseur& sight) {
    XPoint3 coins[4];
    GetContour(coins);
    return sight.IsInSight(coins);
}

XPoint3 Texte::GetPointProche(Viseur& sight) {
    XPoint3 coins[4];
    GetContour(coins);
    return sight.GetPointProche(coins);
}

double Texte::DistanceOeil(Viseur& sight) {
    XPoint3 coins[4];
    GetContour(coins);
    return sight.DistanceOeil(coins);
}

double Texte::DistanceLat(Viseur& sight) {
    XPoint3 coins[4];
    GetContour(coins);
    return sight.DistanceLat(coins);
}
