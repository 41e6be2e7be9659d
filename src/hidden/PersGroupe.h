#pragma once
// The group of perspective objects: a header followed in place by its members (objects of any
// kind, sub-groups included), each found at the previous one's address plus its size. New
// members are built in the group's free space and then accepted; nothing is ever removed or
// moved. The group's box, widened as members are accepted once it has been computed, is the
// quick pre-test of a mask against the whole group.
//
// Refusals are recorded in the anomaly tally and leave the group unchanged; the computation goes
// on without the refused objects.

#include "foundation/Envelope.h"
#include "hidden/PersObj.h"

#include <cstdint>

class CoupFac;
class CoupSeg;
class Faclip;
class PCotation;
class PTexte;
class PersCer;
class PersFac;
class PersSur;
class PersFace;
class PersPnt;
class PersSeg;
class TMatrice4;
struct XPoint3;

class PersGroupe : public PersObj {
public:
    // An empty group with capacity 0.
    PersGroupe();

    // The footprint of an empty group (its header).
    static uint32_t EvalueTaille();

    // No member, state '__PA', box new, size of the header; Init(capacite) then the capacity.
    void Init();
    void Init(uint32_t capacite);
    // Flattening copy: while other holds exactly one member and that member is a group, other
    // is replaced by it; then this group is emptied and every member of other appended.
    void Init(const PersGroupe& other);

    int32_t GetNb() const { return fNb; }
    int32_t GetEtat() const { return fEtat; }
    // The first member (right after the header); meaningful when the count is not 0.
    PersObj* GetFirst() const { return reinterpret_cast<PersObj*>(GetSuite(EvalueTaille())); }
    static PersObj* Suivant(const PersObj* membre) {
        return reinterpret_cast<PersObj*>(membre->GetSuivant());
    }

    // Opens an empty sub-group with all the free space after the content, not accepted yet; null
    // with anomaly 272 when less than a group header is free.
    PersGroupe* GetSGroupe();
    // Accepts the object built right after the content: refused when it is empty (anomaly 297)
    // or larger than the free space (298). Its capacity shrinks to its size.
    bool AjouteLeSuivant();
    // Appends a copy of an object (an empty one is ignored; 274 without room).
    bool Ajoute(const PersObj& objet);
    // A point object built in the free space as a copy of the point (or at the position with the
    // attribute) and accepted; 287 without room.
    bool AjoutePnt(const PersPnt& point);
    bool AjoutePnt(const XPoint3& position, const Attribut& attribut);
    // Opens an empty face with all the free space after the content, not accepted yet; null with
    // anomaly 787 when the free space cannot hold the smallest face.
    PersFace* GetSFace();
    // Accepts the face just built: refused when its surface is not coherent (938), then as
    // AjouteLeSuivant.
    bool AjouteSuivantFace(PersFace& face);
    // A copy of the face carrying the given cut, built and accepted; 294 without room.
    bool AjouteFace(const PersFace& face, const CoupFac& coupe);
    // Opens an empty facet with all the free space after the content, not accepted yet; null
    // with anomaly 273 when the free space cannot hold the smallest facet.
    PersFac* GetSFac();
    // Accepts the facet just built: refused when its surface is not coherent (937), then as
    // AjouteLeSuivant.
    bool AjouteSuivantFac(PersFac& fac);
    // A facet of four corners in contour order (288), of three corners (291), a copy of a facet
    // carrying the given cut (289), built and accepted; the code is recorded without room.
    bool AjouteFac(const XPoint3* coins, const Attribut& attribut);
    bool AjouteFac3(const XPoint3* coins, const Attribut& attribut);
    bool AjouteFac(const PersFac& fac, const CoupFac& coupe);
    // A text face (kind 5: four corners and the text's placement) and a dimension face (kind 6:
    // four corners and the dimension's transform), built and accepted; 293 and 939 without room.
    bool AjouteFaceT(const XPoint3* coins, const Attribut& attribut, const PTexte& texte);
    bool AjouteFaceC(const XPoint3* coins, const Attribut& attribut, const TMatrice4& matrice);

    // Opens an empty segment (circle) with all the free space after the content, not accepted
    // yet; null with anomaly 785 (786) when the free space cannot hold the smallest one.
    PersSeg* GetSSeg();
    PersCer* GetSCer();
    // Accepts the segment (circle) just built, as AjouteLeSuivant, the box widened by its ends
    // (its circle's box).
    bool AjouteSuivantSeg(PersSeg& seg);
    bool AjouteSuivantCer(PersCer& cer);
    // A segment built and accepted in one call: from two ends (278), the first two points of an
    // array (275), two points with a cut (277), a copy (279), a copy with another cut (281); the
    // code is recorded when there is no room.
    bool AjouteSeg(const XPoint3& a, const XPoint3& b, const Attribut& attribut);
    bool AjouteSeg(const XPoint3* points, const Attribut& attribut);
    bool AjouteSeg(const XPoint3* points, const CoupSeg& coupe, const Attribut& attribut);
    bool AjouteSeg(const PersSeg& seg);
    bool AjouteSeg(const PersSeg& seg, const CoupSeg& coupe);
    // A circle copied (282), or copied with another cut (284).
    bool AjouteCer(const PersCer& cer);
    bool AjouteCer(const PersCer& cer, const CoupSeg& coupe);
    // Empties the segments that repeat one of the first 16 kept (same ends in either order),
    // sub-groups treated on their own.
    void KillDoubleSeg();

    // The box made empty, then widened by every member.
    void CalculVolume() const;
    // Whether a group of plain segments of finite ends makes its box in one go (on; tests
    // compare with the member-by-member way).
    static bool fVolumeSegmentsDirect;

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    // The header and the members' copy sizes of the flattened group.
    uint32_t GetTailleCopie() const override;
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypeGroupe; }
    // The box, computed first when it is new.
    Envelope GetVolume() const override;
    void MAJVolume(Envelope& boite) const override;
    // Nothing when already hidden or without member; otherwise '__PA' at the first member that
    // is not empty after its own TestVide, '__CA' when every one is.
    void TestVide() override;
    // No member, or state '__CA'.
    bool EstVide() const override;
    // Every member hidden; state '__CA'.
    void CacherTout() override;
    // Nothing when hidden or when the mask sees the whole box; otherwise the mask cuts each
    // member in turn, the interrupt key polled before each.
    void PartVisible(EqPers& masque) override;
    // PartVisible by a hiding volume (the mask's GetFaclipCachant) limited to the planes of
    // `actifs`: the same cuts as long as the planes left out are planes that a box holding the
    // group's lies wholly behind (Faclip::VoirPlans). `plans`, when given, are the volume's
    // planes prepared for the test of the group's box (PlansBoite), made once for many groups.
    void PartVisibleCachant(EqPers& masque, const Faclip& volume, uint64_t actifs,
                            const PlansBoite* plans = nullptr);
    // PartVisible of a mask that meets the members one by one (not through the tree of boxes):
    // with many members holding only kinds whose cuts touch nothing shared, the members are cut
    // on several processors (Parallele.h), each by the same mask as on one, so that the result is
    // the same to the bit; otherwise as PartVisible. False when the interrupt key stopped it.
    bool PartVisibleParMembres(EqPers& masque);
    // The box computed now when it is new: with many members, each member group's box first on
    // several processors (each keeps its own), then gathered in order, so that it is the same to
    // the bit as on one. False when the interrupt key stopped it.
    bool PreparerVolume();
    // Marked hidden ('__CA') when every member is empty, so that the masks after pass it at once.
    void MarquerSiVide();
    void KillPetitSeg() override;
    void Modifier(const ModifAttribut& modif) override;
    // No member: nothing; one member: its own split. Several: a sub-group opened in the visible
    // group (301 without room); when the mask sees the whole box it becomes a copy of this group,
    // accepted; otherwise a sub-group is also opened in the hidden group (302), every member
    // splits itself into the two, and each is accepted unless empty.
    void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const override;
    void Colorer(const ColorLight& lumiere) override;
    void LumiereSimple() override;
    // Every member's elements, in storage order.
    void GetBDD(BaseDD* base) const override;
    void GetBDDSeg(BaseDD* base) const override;
    void GetBDDLum(BaseDD* base, uint8_t eclaire) const override;
    void GetBDDLin(BaseDD* base) const override;
    void GetBDDSur(BaseDD* base) const override;
    void GetBDD(BaseDD* base, Projection* projection) const override;
    void GetBDDSeg(BaseDD* base, Projection* projection) const override;
    void GetBDDLum(BaseDD* base, Projection* projection, uint8_t eclaire) const override;
    void GetBDDLin(BaseDD* base, Projection* projection) const override;
    void GetBDDSur(BaseDD* base, Projection* projection) const override;
    uint32_t GetTailleBDD() const override;
    uint32_t GetTailleBDDSeg() const override;
    // Not hidden, and every member full (true without member).
    bool EstPlein() const override;
    void Vider() override;
    // The first member's code, '__PA' as soon as a member differs; the state without member.
    int32_t VisibleGlobal() const override;
    void ModifierSeg(const ModifAttribut& modif) override;
    void ModifierSegFixe(const ModifAttribut& modif) override;
    // One member: its own copy. Several: a sub-group opened in the group (299, 300 without
    // room); when the mask sees the whole box the visible copy is the whole group and the hidden
    // copy nothing; otherwise every member adds its part, the sub-group accepted unless empty.
    void PartieVisible(PersGroupe& groupe, EqPers& masque) const override;
    void PartieCache(PersGroupe& groupe, EqPers& masque) const override;
    // No member: nothing; one: its own; several: nothing unless the plane crosses the box, then
    // a sub-group of every member's intersection (303 without room), accepted unless empty.
    void Intersection(PersGroupe& groupe, const XPlan& plan) const override;
    // The members in storage order.
    void Trace(TDessin* dessin) const override;
    void TraceLin(TDessin* dessin) const override;
    void TraceSur(TDessin* dessin, uint8_t ombre) const override;
    // The visible pieces of the segments among the members drawn as one device path (the
    // rubber band of an opening): at most 12 device segments, none twice (either way round); a
    // segment seen end-on gives nothing more.
    void Trace2(TDessin* dessin) const;

private:
    uint32_t Libre() const;
    // Counts in the member just placed (its size known and fitting).
    void Accepte(PersObj* membre, uint32_t n);
    template <class Fonction> void PourChaque(Fonction f) const;
    // CalculVolume for a group whose members are all plain segments of finite ends; false,
    // leaving the box as it was, for any other group.
    bool VolumeSegments() const;
    // Builds an object of kind T in the free space with all of it as capacity; null when it
    // cannot hold the smallest one (the caller records its own code).
    template <class T> T* Ouvre();
    // Accepts the object just built unless it is not the next one, then as AjouteLeSuivant.
    bool AccepteSuivant(PersObj& objet);
    // Accepts the surface just built: refused when not coherent (the given code), then as
    // AjouteLeSuivant.
    bool AccepteSurface(PersSur& surface, int32_t incoherente);

    int32_t fNb = 0;
    int32_t fEtat = 0;
    mutable Envelope fEnveloppe;
};
