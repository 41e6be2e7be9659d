#pragma once
// A tree of boxes over the members of an object group, through which a long hiding list meets
// the group mask after mask instead of member after member. The plain walk tests every member
// against every mask of the list, so a run over N independent elements grows as N squared; the
// tree lets a mask pass over a whole branch in one test of the branch's box (a branch whose box
// the mask sees wholly, or whose members are all hidden already), which brings the run down to
// about N log N.
//
// The cut is the plain walk's: each member meets the masks in the list's order, skipping only
// those that see a box holding its own wholly visible (which would have passed over it at its
// own box test) and stopping, as a group, once it is wholly hidden. Members whose volume is not
// a box (empty, full or never computed) are not placed in the tree and meet every mask.
//
// The tree lives outside the arena for the time of one PersGroupe::PartVisible.

#include "foundation/Envelope.h"
#include "foundation/PVec3.h"

#include <cstdint>
#include <vector>

class EqListe;
class EqPers;
class Faclip;
class PersGroupe;
class PersObj;

class ArbreObjets {
public:
    // Members and masks from which the tree is worth building (fewer go the plain way); fSeuil
    // is kSeuil but for the tests, which lower it so that small models go through the tree.
    static constexpr int32_t kSeuil = 16;
    static int32_t fSeuil;
    // The switch of the tree walk (on; tests and benchmarks compare with the plain walk).
    static bool fActif;
    // How many groups met a list through a tree since the start (tests).
    static uint32_t fNbParcours;

    // Every member of the group that the list's global entry does not see wholly, cut by every
    // mask of the list after its global entry. False when the interrupt key stopped the walk.
    // During a hidden-line pass (Observateur) the masks come nearest the eye first.
    static bool Cacher(PersGroupe& groupe, EqListe& liste);

    // The observer of the hidden-line pass under way, for the life of the object (the pass of
    // PrmPers::CalculVisible); nested passes keep the outer one's.
    class Observateur {
    public:
        explicit Observateur(const PVec3& obs);
        ~Observateur();
        Observateur(const Observateur&) = delete;
        Observateur& operator=(const Observateur&) = delete;

    private:
        bool fPrecedent;
        PVec3 fObsPrecedent;
    };

private:
    struct Membre {
        PersObj* objet = nullptr;
        Envelope boite;
        uint8_t fini = 0; // a group wholly hidden: no mask meets it any more
    };
    struct Noeud {
        Envelope boite;
        int32_t premier = 0; // a leaf: its member in fObjets; a branch: its first child (the
                             // second follows it)
        bool feuille = false;
        bool vide = false; // every member below is a group wholly hidden
    };

    // The subtree over fObjets[debut, fin) in node slot.
    void Construire(int32_t slot, int32_t debut, int32_t fin);
    // The mask through the subtree; false when the interrupt key stopped it.
    bool Visiter(int32_t noeud, EqPers& masque);
    // The same for a mask whose box test is that of a hiding volume (EqPers::GetTestBoite),
    // tested on the planes of `actifs` only: each branch leaves out for its subtree the planes
    // its box lies wholly behind. `volume` is the mask itself as a hiding volume, or null.
    bool VisiterPlans(int32_t noeud, EqPers& masque, const Faclip& test, const Faclip* volume,
                      uint64_t actifs);
    // The mask on one member; false when the interrupt key stopped it. A hiding volume cuts it
    // on the planes of `actifs`.
    bool Couper(int32_t objet, EqPers& masque);
    bool Couper(int32_t objet, EqPers& masque, const Faclip& volume, uint64_t actifs);

    // The eye the masks are sorted from: the observer's point, or for a parallel view a point far
    // back along its direction from the members' box.
    bool Oeil(XPoint3& oeil) const;

    static bool fAvecObs;
    static PVec3 fObs;

    std::vector<Noeud> fNoeuds;
    // The members with a box first (the tree's leaves), then the others.
    std::vector<Membre> fObjets;
    // The members not in the tree (their volume is not a box): every mask meets them.
    std::vector<int32_t> fHors;
};
