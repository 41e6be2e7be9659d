/*
 * Holds one snapped position together with the references, modifiers and vector needed to find it
 * again. GetPt starts from the stored point and replaces it only when the named elements give
 * something better, so the stored point has to be kept meaningful for each type that can fall back
 * on it. Modifier and Renumeroter keep that data in step with transformations and with new element
 * numbers. Two encodings, through a file and through memory, share one 68-byte field order, which
 * differs from the order of the members.
 */
#include "model/elements/PntC.h"

#include "foundation/PlanProj.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/IntersectionServices.h"

#include <cstring>

void PntC::Init(const XPoint3* p) {
    fType = eLibre;
    fPoint = *p;
    fId1 = fId2 = 0;
    fMod1 = fMod2 = 0;
}

void PntC::Init(PntCType type, const XPoint3* p, uint32_t ref1, int32_t mod1, uint32_t ref2,
                int32_t mod2, const XVecteur3* v, uint8_t project, uint8_t vertical) {
    fType = type;
    fPoint = *p;
    fId1 = ref1;
    fMod1 = mod1;
    fId2 = ref2;
    fMod2 = mod2;
    // Without v the former vector stays, and GetPt would still use it for a cut or a projection.
    if (v) fVecteur = *v;
    fFlags = project ? kProjeter : 0;
    // Stored even without project, but Projeter ignores it unless kProjeter is set too.
    if (vertical) fFlags = int16_t(fFlags | kVertical);
}

void PntC::Init(const XVecteur3* v) {
    fType = eVecteur;
    fVecteur = *v;
    // A vector names no element: numbers left from the point it was made from would be taken
    // for references (use counts, copies).
    fId1 = fId2 = 0;
    fMod1 = fMod2 = 0;
}

bool PntC::IsDefined() const {
    switch (fType) {
    case eLibre:
    case eVecteur:
        return true;
    case eReference:
    case eExtremite:
    case eProche:
    case eCoupeSegment:
    case eCoupeFace:
        return fId1 != 0;
    case eIntersection:
        return fId1 != 0 && fId2 != 0;
    default:
        return false;
    }
}

int16_t PntC::GetVec(XVecteur3* v) const {
    *v = fVecteur;
    return 0;
}

void PntC::ForceALaVole() {
    if (fType == eLibre) return;
    fType = eLibre;
    fId1 = fId2 = 0;
    fMod1 = fMod2 = 0;
}

void PntC::Renumeroter(std::span<const uint32_t> numeros) {
    // A number beyond the table counts as an element gone. With numeros = {0, 1, 0, 2}, references
    // 3 and 1 become 2 and 1, while 3 and 2 make the point free, since 2 maps to 0.
    auto nouveau = [&](uint32_t id) { return id < numeros.size() ? numeros[id] : 0u; };
    const uint32_t id1 = fId1 ? nouveau(fId1) : 0;
    const uint32_t id2 = fId2 ? nouveau(fId2) : 0;
    // Both new numbers are known before either is stored, so a point never ends up with one old
    // and one new reference. A reference that was 0 from the start is no loss.
    if ((fId1 && !id1) || (fId2 && !id2)) {
        ForceALaVole();
        return;
    }
    fId1 = id1;
    fId2 = id2;
}

void PntC::SetPt(const XPoint3* p) {
    if (fType == eVecteur || fType == eIndefini) return;
    fPoint = *p;
}

void PntC::Modifier(const TMatrice4* m) {
    if (fType == eVecteur || fType == eCoupeSegment || fType == eCoupeFace) {
        // Subtracting the image of the origin removes the translation: moved by (10, 0, 0), the
        // vector (0, 0, 1) has its ends at (10, 0, 0) and (10, 0, 1) and stays (0, 0, 1).
        XPoint3 origine = m->Transforme(XPoint3());
        XPoint3 bout = m->Transforme(XPoint3() + fVecteur);
        fVecteur = bout - origine;
    }
    // Done for every type: it is the fall-back position, and for the two cuts also a point of the
    // cutting plane.
    fPoint = m->Transforme(fPoint);
}

void PntC::Projeter(XPoint3* out) const {
    // Without kProjeter the resolved position is kept, so callers need not test the flag
    // themselves.
    if (!(fFlags & kProjeter)) return;
    if (fFlags & kVertical) {
        PlanProj plan;
        plan.Init(fPoint, fVecteur);
        *out = plan.Projette(*out, XVecteur3(0, 0, 1));
        return;
    }
    // A null vector gives no plane to project onto (the projection would divide by zero).
    if (fVecteur.EstVide()) return;
    *out = XPlan(fPoint, fVecteur).Projette(*out);
}

int16_t PntC::GetPt(XPoint3* out, BaseDD* base) const {
    *out = fPoint;
    if (!base) return 0;
    // Remembered so that a base already locked on entry stays locked for the caller; only one
    // found unlocked is unlocked at the end.
    bool wasLocked = base->IsLocked();
    int16_t code = 0;
    ElemBase* first = nullptr;
    switch (fType) {
    case eLibre:
    case eReference:
        break;
    case eIntersection: {
        first = base->GetElem(fId1);
        ElemBase* second = base->GetElem(fId2);
        // With either element gone, out keeps the stored point and the code stays 0.
        if (first && second) code = gIntersectionServices->IntersectionElement(first, second, out);
        break;
    }
    case eExtremite:
        if ((first = base->GetElem(fId1)) != nullptr) {
            code = first->GetPt(out, uint32_t(fMod1));
            Projeter(out);
        }
        break;
    case eProche:
        if ((first = base->GetElem(fId1)) != nullptr) {
            // out serves as input here: it still holds the stored point, from which the element
            // finds its nearest one.
            first->PointProche(out);
            Projeter(out);
        }
        break;
    case eCoupeSegment:
        if ((first = base->GetElem(fId1)) != nullptr) {
            XPoint3 a, b;
            first->GetSegment(uint32_t(fMod1), a, b);
            XDroite line;
            line.Init(a, b);
            XPoint3 cut;
            // When the line yields no intersection with the plane, the stored point stands and the
            // code remains 0.
            if (line.Intersection(XPlan(fPoint, fVecteur), cut)) *out = cut;
        }
        break;
    case eCoupeFace:
        if ((first = base->GetElem(fId1)) != nullptr) {
            XPlan face;
            first->GetPlan(face, uint32_t(fMod1));
            // Two ways to fall back on the stored point: the element gives no face plane, or the
            // two planes give no common line.
            if (!face.EstVide()) {
                XDroite line;
                line.Init(face, XPlan(fPoint, fVecteur));
                // A line has no single position, so the point of it nearest the stored one is
                // taken, which keeps the result close to the original click.
                if (!line.EstVide()) *out = line.PlusProche(fPoint);
            }
        }
        break;
    case eExtremiteAuto:
        if ((first = base->GetElem(fId1)) != nullptr) {
            XPoint3 stocke = fPoint;
            // The number is chosen again at each resolution, from a copy of the stored point,
            // whereas eExtremite keeps the fixed number in fMod1.
            uint32_t n = first->CoinProche(&stocke);
            code = first->GetPt(out, n);
        }
        break;
    default:
        break;
    }
    if (!wasLocked) base->Unlock();
    return code;
}

OSErr PntC::Read(TKorFile* file) {
    // Filled apart and assigned only after every transfer succeeded, so an error cannot leave a
    // half-read point.
    PntC p;
    int16_t type = 0;
    OSErr err = OrErr({file->Read(&type), file->Read(&p.fFlags), file->Read(&p.fPoint, 1),
                       file->Read(&p.fVecteur.x), file->Read(&p.fVecteur.y),
                       file->Read(&p.fVecteur.z), file->Read(&p.fId1), file->Read(&p.fMod1),
                       file->Read(&p.fId2), file->Read(&p.fMod2)});
    if (err) return err;
    // The number is not checked against the enumeration; an unlisted one counts as undefined in
    // IsDefined and resolves to the stored point.
    p.fType = PntCType(type);
    *this = p;
    return 0;
}

OSErr PntC::Write(TKorFile* file) const {
    int16_t type = fType;
    return OrErr({file->Write(&type), file->Write(&fFlags), file->Write(&fPoint, 1),
                  file->Write(&fVecteur.x), file->Write(&fVecteur.y), file->Write(&fVecteur.z),
                  file->Write(&fId1), file->Write(&fMod1), file->Write(&fId2),
                  file->Write(&fMod2)});
}

// Copied field by field because the layout is packed and puts each modifier right after its
// reference, at 52, 56, 60 and 64. The fields are in the machine's own byte order. Offsets here,
// in DeOctets and in the order used by Read and Write have to change together.
void PntC::VersOctets(unsigned char* out) const {
    int16_t type = fType;
    std::memcpy(out + 0, &type, 2);
    std::memcpy(out + 2, &fFlags, 2);
    std::memcpy(out + 4, &fPoint.x, 8);
    std::memcpy(out + 12, &fPoint.y, 8);
    std::memcpy(out + 20, &fPoint.z, 8);
    std::memcpy(out + 28, &fVecteur.x, 8);
    std::memcpy(out + 36, &fVecteur.y, 8);
    std::memcpy(out + 44, &fVecteur.z, 8);
    std::memcpy(out + 52, &fId1, 4);
    std::memcpy(out + 56, &fMod1, 4);
    std::memcpy(out + 60, &fId2, 4);
    std::memcpy(out + 64, &fMod2, 4);
}

void PntC::DeOctets(const unsigned char* in) {
    int16_t type = 0;
    std::memcpy(&type, in + 0, 2);
    fType = PntCType(type);
    std::memcpy(&fFlags, in + 2, 2);
    std::memcpy(&fPoint.x, in + 4, 8);
    std::memcpy(&fPoint.y, in + 12, 8);
    std::memcpy(&fPoint.z, in + 20, 8);
    std::memcpy(&fVecteur.x, in + 28, 8);
    std::memcpy(&fVecteur.y, in + 36, 8);
    std::memcpy(&fVecteur.z, in + 44, 8);
    std::memcpy(&fId1, in + 52, 4);
    std::memcpy(&fMod1, in + 56, 4);
    std::memcpy(&fId2, in + 60, 4);
    std::memcpy(&fMod2, in + 64, 4);
}

// Each %s stands for a referenced element and is the caller's to fill: two for an intersection,
// one for the other patterns. The lone percent sign of ePourcent is plain text, not a pattern.
const char* PntC::GetLabel(PntCType type) {
    switch (type) {
    case eReference:
        return "R";
    case eVecteur:
        return "V";
    case eIntersection:
        return "X %s %s";
    case eExtremite:
        return "E %s";
    case eProche:
        return "P1 %s";
    case eProche2:
        return "P2 %s";
    case eCoupeSegment:
        return "D1 %s";
    case eCoupeFace:
        return "D2 %s";
    case ePourcent:
        return "%";
    case eMilieu:
        return "/";
    case ePerpendic:
        return "p";
    case eExtremiteAuto:
        return "EA %s";
    default:
        return "";
    }
}
