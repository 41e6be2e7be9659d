/*
 * Keeps a linear dimension as a line from origin to extremity plus a chain of fNb sub-dimensions,
 * which lie in memory directly behind the object. Point i is the origin moved along the line by
 * the sum of the first i lengths, so drawing, picking and removal all depend on those lengths.
 * Point 0 has its extension length in fLRap1F, and the others have theirs in the chain. The object
 * must therefore sit in a block with room for its chain: the initialisers and Read compare the
 * size needed with the room before filling it.
 */
#include "elements/drafting/CotationL.h"

#include "drawing/Projection.h"
#include "foundation/Helpers.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/lists/StyleCotation.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The greatest distance the nearest-point searches start from.
constexpr double kLoinCotation = 1e20;

} // namespace

CotationL::CotationL() {
    SetTaille(sizeof(CotationL));
}

CotationL::~CotationL() = default;

// The chain starts at the first byte after the object and is indexed from 0 here, whereas
// GetSousCotL counts from 1. The address is usable only if the block was allocated larger than the
// object.
SousCotL* CotationL::SousCots() {
    return reinterpret_cast<SousCotL*>(reinterpret_cast<unsigned char*>(this) + sizeof(CotationL));
}

const SousCotL* CotationL::SousCots() const {
    return reinterpret_cast<const SousCotL*>(reinterpret_cast<const unsigned char*>(this) +
                                             sizeof(CotationL));
}

void CotationL::ICotationL(BaseDD* base, ElemParam* p, uint32_t n) {
    IElemBase(base, p);
    const uint32_t room = std::max(GetTaille(), GetTailleMax());
    // The count is cut to what the room holds: 200 bytes behind the object give 3 slots of 64,
    // whatever n asks for. The comparison comes first because the unsigned subtraction would wrap
    // around.
    const uint32_t max = room > sizeof(CotationL) ? (room - uint32_t(sizeof(CotationL))) / 64 : 0;
    fNb = std::min(n, max);
    fLRap1F = 0;
    // The object's constructor does not reach the bytes behind it, so each slot is constructed in
    // place.
    for (uint32_t i = 0; i < fNb; ++i)
        ::new (&SousCots()[i]) SousCotL();
    TailleAuMoins(Taille(fNb));
}

void CotationL::TailleAuMoins(uint32_t size) {
    if (GetTaille() >= size) return;
    // The maximum is read before SetTaille and put back after it, so it survives the change of
    // size. The size only ever grows here.
    const uint32_t room = std::max(GetTailleMax(), size);
    SetTaille(size);
    SetTailleMax(room);
}

int16_t CotationL::ICotationL(BaseDD* base, CotationL& source, const Projection& projection) {
    const uint32_t room = std::max(GetTaille(), GetTailleMax());
    // The room is checked before anything is written, so a refusal leaves this dimension as it
    // was.
    if (Taille(source.fNb) > room) return -1;
    IProjection(base, source, projection);
    fNb = source.fNb;
    fLRap1F = source.fLRap1F;
    // The chain is copied as raw bytes, which requires SousCotL to stay trivially copyable.
    if (fNb) std::memmove(SousCots(), source.SousCots(), size_t(fNb) * sizeof(SousCotL));
    TailleAuMoins(Taille(fNb));
    Modified();
    return 0;
}

// ---- Chain

SousCotL* CotationL::GetSousCotL(uint32_t i) {
    // Numbers run from 1 to fNb; 0 or a larger number gives null, which callers with an unchecked
    // index test for.
    return i >= 1 && i <= fNb ? &SousCots()[i - 1] : nullptr;
}

const SousCotL* CotationL::GetSousCotL(uint32_t i) const {
    return i >= 1 && i <= fNb ? &SousCots()[i - 1] : nullptr;
}

double CotationL::GetLRappel(uint32_t i) const {
    if (i == 0) return fLRap1F;
    const SousCotL* s = GetSousCotL(i);
    return s ? s->fLRappel : 0;
}

void CotationL::Init1(double e0, double length1, double e1, const XVecteur2* offset) {
    fLRap1F = e0;
    if (SousCotL* s = GetSousCotL(1)) {
        s->fLongueur = length1;
        s->fLRappel = e1;
        if (offset)
            s->fDecalage = *offset;
        else
            ResetTextePosition(1);
    }
    Modified();
}

void CotationL::Init3(uint32_t i, double length, double e, const XVecteur2* offset,
                      const char* text) {
    SousCotL* s = GetSousCotL(i);
    if (!s) return;
    s->fLongueur = length;
    s->fLRappel = e;
    // A null text keeps the one already there, while a null offset resets the position to zero.
    if (text) CopieTexteCotation(s->fTexte, std::string_view(text, strnlen(text, 32)));
    if (offset)
        s->fDecalage = *offset;
    else
        ResetTextePosition(i);
}

void CotationL::SetTexte(uint32_t i, const char* text) {
    if (!text) return;
    const std::string_view t(text, strnlen(text, 32));
    // Index 0 stands for the whole chain and gives every sub-dimension the same text.
    if (i == 0) {
        for (uint32_t k = 1; k <= fNb; ++k)
            CopieTexteCotation(GetSousCotL(k)->fTexte, t);
    } else if (SousCotL* s = GetSousCotL(i)) {
        CopieTexteCotation(s->fTexte, t);
    }
}

void CotationL::ResetTextePosition(uint32_t i) {
    if (SousCotL* s = GetSousCotL(i)) s->fDecalage = XVecteur2(0, 0);
    Modified();
}

XPoint3 CotationL::GetPtStocke(uint32_t i) const {
    XVecteur3 u = fExtremite - fOrigine;
    u.Normer(1);
    double somme = 0;
    // With lengths 10 and 15, point 2 lies 25 along the line. A negative length steps back, and an
    // index past the chain gives its last point.
    for (uint32_t k = 1; k <= i && k <= fNb; ++k)
        somme += SousCots()[k - 1].fLongueur;
    return fOrigine + u * somme;
}

int16_t CotationL::GetPt(XPoint3* out, uint32_t i) {
    if (i > fNb) return -1;
    *out = Transforme(GetPtStocke(i));
    return 0;
}

XPoint3 CotationL::GetTextePos(uint32_t i) {
    XVecteur3 x, y, z;
    GetPlanTexte(x, y, z);
    XPoint3 p;
    GetPt(&p, i >= 1 ? i - 1 : 0);
    const SousCotL* s = GetSousCotL(i);
    if (!s) return p;
    return p + x * TransformeLongueur(s->fDecalage.x) + y * TransformeLongueur(s->fDecalage.y);
}

uint32_t CotationL::ChercherSousCotLIndex(const XPoint3& p, int16_t mode) {
    // Mode 1 compares text positions, any other mode the middles of the steps. A tie keeps the
    // lower number, and an empty chain answers 1.
    double best = kLoinCotation;
    uint32_t found = 1;
    for (uint32_t i = 1; i <= fNb; ++i) {
        XPoint3 q;
        if (mode == 1) {
            q = GetTextePos(i);
        } else {
            XPoint3 a, b;
            GetPt(&a, i - 1);
            GetPt(&b, i);
            q = XPoint3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        }
        const double d = Distance(p, q);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

bool CotationL::SuppressionSousCot(uint32_t k) {
    // k is the number of a point, not of a sub-dimension. The last remaining sub-dimension cannot
    // be removed.
    if (fNb <= 1 || k > fNb) return false;
    SousCotL* s = SousCots();
    uint32_t retire = 0; // index (0-based) of the sub-dimension removed
    if (k == 0) {
        // Removing point 0 makes point 1 the new start, so its extension length moves to fLRap1F.
        // Both ends shift by the same vector, which keeps the line's direction. All this reads the
        // first slot and so precedes the memmove.
        fLRap1F = s[0].fLRappel;
        const XPoint3 p1 = GetPtStocke(1);
        const XVecteur3 v = p1 - fOrigine;
        fOrigine = p1;
        fExtremite = fExtremite + v;
        retire = 0;
    } else if (k < fNb) {
        // An inner point merges its two neighbours: removing point 1 from 10, 15, 20 leaves 25,
        // 20. The merged step ends at the later point, so it takes that extension length, but
        // keeps its own text and offset.
        s[k - 1].fLongueur += s[k].fLongueur;
        s[k - 1].fLRappel = s[k].fLRappel;
        retire = k;
    } else {
        retire = fNb - 1;
    }
    if (retire + 1 < fNb)
        std::memmove(&s[retire], &s[retire + 1], size_t(fNb - retire - 1) * sizeof(SousCotL));
    --fNb;
    Modified();
    return true;
}

// ---- Geometry

void CotationL::GetTangenteDep(XVecteur3& v) {
    v = Transforme(fExtremite) - Transforme(fOrigine);
}

void CotationL::GetPlanTexte(XVecteur3& x, XVecteur3& y, XVecteur3& z) {
    GetPlan(x, y, z);
    StyleCotation style;
    GetStyleCotation(style);
    if (!style.Is(StyleCotation::kTtop)) return;
    // A text reading towards negative x is turned round, and upright lines are settled by the next
    // two tests: x = (0, -1, 0) with y = (1, 0, 0) becomes x = (0, 1, 0). Reversing both axes is a
    // half turn, so the text is not mirrored.
    if (x.x < 0 || (x.x == 0 && y.x > 0) || (x.x == 0 && y.x == 0 && x.y < 0)) {
        x = -x;
        y = -y;
    }
}

bool CotationL::IsCoherent() {
    const XVecteur3 n = fNormale.EstVide() ? XVecteur3(0, 0, 1) : fNormale;
    // A line along the normal has no perpendicular in the plane, and the extension lines would
    // have no direction.
    return !(fExtremite - fOrigine).EstPresqueParallele(n);
}

void CotationL::PointProche(XPoint3* p) {
    XPoint3 o;
    GetPt(&o, 0);
    const XVecteur3 d = GetDirection();
    // Without a direction there is nothing to project on, so the origin is the answer. Otherwise
    // the point is projected on the endless line, not limited to the drawn part, and DistPtElem
    // measures to that line too.
    if (d.EstVide()) {
        *p = o;
        return;
    }
    *p = o + d * ((*p - o) * d);
}

double CotationL::DistPtElem(XPoint3* p) {
    XPoint3 q = *p;
    PointProche(&q);
    return Distance(*p, q);
}

uint32_t CotationL::CoinProche(XPoint3* p) {
    double best = 2 * kLoinCotation;
    uint32_t found = 0;
    for (uint32_t i = 0; i <= fNb; ++i) {
        XPoint3 q;
        GetPt(&q, i);
        const double d = Distance(*p, q);
        // The strict comparison keeps the lower point number when two are equally near.
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

int16_t CotationL::ModifierElem(TMatrice4* m, uint8_t only) {
    Historique* h = nullptr;
    if (only == 1 || GetHistorique(&h) != 0) {
        if (m) {
            XVecteur3 u = fExtremite - fOrigine;
            u.Normer(1);
            const XPoint3 o = m->Transforme(fOrigine);
            for (uint32_t i = 0; i < fNb; ++i) {
                SousCotL& s = SousCots()[i];
                // Each length is measured again from the images of the origin and of a point that
                // far along the line: doubling turns 10 into 20 and -10 into -20. This needs the
                // old origin and direction, so the ends are replaced only after the loop.
                const double l = Distance(o, m->Transforme(fOrigine + u * s.fLongueur));
                // The stretched length keeps the step's direction along the line.
                s.fLongueur = s.fLongueur < 0 ? -l : l;
            }
            const XPoint3 bout = m->Transforme(fOrigine + fNormale);
            fNormale = bout - o;
            fExtremite = m->Transforme(fExtremite);
            fOrigine = o;
        }
    } else if (h && m) {
        h->Modifier(m);
    }
    Modified();
    return 1;
}

// ---- Record

void* CotationL::GetHistoriquePos() {
    // The history comes after the chain, so its address depends on fNb.
    return reinterpret_cast<unsigned char*>(this) + Taille(fNb);
}

uint32_t CotationL::Queue(uint32_t stored) {
    // The sub-dimensions take as many bytes in memory as on file.
    return stored;
}

OSErr CotationL::Read(TKorFile* file) {
    const OSErr err = Cotation::Read(file);
    if (err) return err;
    uint32_t n = 0;
    double e0 = 0;
    if (OSErr own = OrErr({file->Read(&n), file->Read(&e0)})) return own;
    int32_t reste = 0;
    if (OSErr e = file->GetRemaining(reste)) return e;
    // The count is checked against the bytes left before it sizes the vector, so a damaged count
    // cannot cause a huge allocation. The product is taken in 64 bits so that it cannot overflow.
    if (uint64_t(n) * kTailleSousCotL > uint64_t(std::max(reste, 0))) return kErrEndOfFile;
    if (uint64_t(sizeof(CotationL)) + uint64_t(n) * sizeof(SousCotL) > GetTailleMax())
        return Historique::kErrTaille;
    // The chain is read aside and copied in only once every entry has succeeded; a failure leaves
    // the old chain in place, though the Cotation part has been read by then.
    std::vector<SousCotL> lues(n);
    OSErr own = 0;
    for (SousCotL& s : lues) {
        int32_t longueur = 32;
        own = OrErr({own, file->Read(&s.fLongueur), file->Read(&s.fLRappel),
                     file->Read(&s.fDecalage.x), file->Read(&s.fDecalage.y),
                     file->Read(s.fTexte, &longueur)});
        if (own == 0 && longueur != 32) own = kErrEndOfFile;
        if (own) return own;
    }
    fNb = n;
    fLRap1F = e0;
    if (n) std::memcpy(SousCots(), lues.data(), size_t(n) * sizeof(SousCotL));
    // The record holds the sub-dimensions read, within its room.
    const uint32_t room = GetTailleMax();
    SetTaille(Taille(n));
    SetTailleMax(room);
    return 0;
}

OSErr CotationL::Write(TKorFile* file) {
    // The order here must match Read: count, first extension length, then the entries.
    OSErr err = OrErr({Cotation::Write(file), file->Write(&fNb), file->Write(&fLRap1F)});
    for (uint32_t i = 0; i < fNb; ++i) {
        const SousCotL& s = SousCots()[i];
        char texte[32];
        CopieTexteCotation(texte, TexteCotation(s.fTexte));
        int32_t longueur = 32;
        err = OrErr({err, file->Write(&s.fLongueur), file->Write(&s.fLRappel),
                     file->Write(&s.fDecalage.x), file->Write(&s.fDecalage.y),
                     file->Write(texte, &longueur)});
    }
    return err;
}

void CotationL::DoNeedDiskSpace(int32_t& total) const {
    Cotation::DoNeedDiskSpace(total);
    // The 12 bytes are the 4-byte count and the 8-byte first extension length.
    total += int32_t(12 + kTailleSousCotL * fNb);
}

OSErr EnregistrerCotationL() {
    ElemTypeTable::Genre g = ElemTypeTable::GenreDe<CotationL>(CotationL::kType);
    // The chain makes the size in memory vary, so the table is given Queue before the kind is
    // registered.
    g.queue = &CotationL::Queue;
    return ElemTypeTable::Enregistrer(g);
}
