#pragma once
// A tree of boxes over the members of an object group, through which a long hiding list meets
// the group mask after mask instead of member after member. The plain walk tests every member
// against every mask of the list, so a run over N independent elements grows as N squared; the
// tree lets a mask pass over a whole branch in one test of the branch's box (a branch whose box
// the mask sees wholly, or whose members are all hidden already), which brings the run down to
// about N log N.
//
// The cut is the plain walk's: each member meets the masks of the list, skipping only those that
// see a box holding its own wholly visible (which would have passed over it at its own box test)
// and stopping, as a group, once it is wholly hidden. During a hidden-line pass the masks come
// nearest the eye first, where the plain walk takes them in the list's order: a segment's cut is
// the union of what they hide, written in the same form whatever their order. Members whose
// volume is not a box (empty, full or never computed) are not placed in the tree and meet every
// mask.
//
// The tree lives outside the arena for the time of one PersGroupe::PartVisible.
//
// During a hidden-line pass whose objects are all segments, circles, points, facets, faces and
// groups of them, a large tree is cut on several processors (Parallele.h): the members are
// independent (a mask only reads itself and changes the member it cuts; the cuts' overflow pools
// are shared under their locks and the facet merges' buffers are each thread's own), so the tree
// is split into subtrees, and each subtree meets every mask in the same order as the plain walk,
// after the same box tests of the branches above it. A subtree holding a member far larger than
// most is split until that member is alone, and such subtrees are handed out first. Each member
// thus meets the same masks in the same order on the same planes as on one processor, and its cut
// is the same to the bit. For the same reason the members of a group that a short list meets member
// after member (the storeys of a building grouped by storeys) are handed to the list on several
// processors at once when they hold enough objects (CacherMembres); a storey's own tree, cut
// inside, is shared with the processors left free.

#include "foundation/Envelope.h"
#include "foundation/PVec3.h"

#include <atomic>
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
    // How many groups met a list through a tree since the start, and how many of them on several
    // processors (tests).
    static std::atomic<uint32_t> fNbParcours;
    static std::atomic<uint32_t> fNbParalleles;
    // How many groups met a short list's masks nearest the eye first (EqListe::PartVisible;
    // tests).
    static std::atomic<uint32_t> fNbListesTriees;
    // How many groups had their members cut on several processors (CacherMembres; tests).
    static std::atomic<uint32_t> fNbGroupesParalleles;
    // How many groups a mask cut member by member on several processors
    // (PersGroupe::PartVisibleParMembres; tests).
    static std::atomic<uint32_t> fNbParMembres;
    // The members in the tree from which it is cut on several processors (tests lower it).
    static constexpr int32_t kSeuilParallele = 1024;
    static int32_t fSeuilParallele;
    // The objects held by the members (a group's members and theirs counted) from which a tree,
    // and the members of a group meeting a list (CacherMembres), are cut on several processors
    // whatever their number (tests lower it).
    static constexpr int32_t kSeuilObjets = 4096;
    static int32_t fSeuilObjets;

    // The group holds only segments, circles, points, facets, faces and groups of them: kinds
    // whose cut by a mask changes only their own record (and the cuts' overflow pools, shared
    // under their locks, and the facet merges' buffers, each thread's own).
    static bool MembresIndependants(const PersGroupe& groupe);
    // The object is one of those kinds (its own class, not one deriving from it), or a group of
    // them.
    static bool MembreIndependant(const PersObj& m);

    // The overflow pools of segment and facet cuts shared between threads for the life of the
    // object, opened by the outermost one (one made while they are shared does nothing).
    class PartageSurplus {
    public:
        PartageSurplus();
        ~PartageSurplus();
        PartageSurplus(const PartageSurplus&) = delete;
        PartageSurplus& operator=(const PartageSurplus&) = delete;

    private:
        bool fOuvert;
    };

    // During a hidden-line pass, the eye from which masks met by what lies in the box are sorted
    // nearest first: the observer's point, or for a parallel view a point far back along its
    // direction from the box. False outside a pass, or for a parallel view without a box.
    static bool OeilPour(const Envelope& boite, XPoint3& oeil);
    // The masks nearest that eye first (by EqPers::Eloignement), masks as near keeping their
    // order.
    static void PlusProchesDabord(std::vector<EqPers*>& masques, const XPoint3& oeil);

    // Every member of the group that the list's global entry does not see wholly, cut by every
    // mask of the list after its global entry. False when the interrupt key stopped the walk.
    // During a hidden-line pass (Observateur) the masks come nearest the eye first.
    static bool Cacher(PersGroupe& groupe, EqListe& liste);

    // The members of the group, each cut by the whole mask, on several processors when the pass
    // allows it and the members hold enough work together (each a few groups of many, such as
    // the storeys of a building, which a short list meets member after member): each member meets
    // the same masks in the same order as on one processor. False when the group is left to its
    // own walk; otherwise `suite` is false when the interrupt key stopped the walk.
    static bool CacherMembres(PersGroupe& groupe, EqPers& masque, bool& suite);

    // The observer of the hidden-line pass under way, for the life of the object (the pass of
    // PrmPers::CalculVisible over `objets`); nested passes keep the outer one's. The pass may go
    // on several processors when the objects hold only kinds whose cuts touch nothing shared.
    class Observateur {
    public:
        Observateur(const PVec3& obs, const PersGroupe& objets);
        ~Observateur();
        Observateur(const Observateur&) = delete;
        Observateur& operator=(const Observateur&) = delete;

    private:
        bool fPrecedent;
        PVec3 fObsPrecedent;
        bool fParallelePrecedent;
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
        int32_t debut = 0;   // the members below: fObjets[debut, fin)
        int32_t fin = 0;
        bool feuille = false;
        bool vide = false; // every member below is a group wholly hidden
    };
    // A piece of a walk on several processors: a subtree (or the members outside the tree, for
    // noeud -1), and the masks that reach it through the branches above, in order, each with the
    // planes left to test on the subtree.
    struct Arrivee {
        int32_t masque = 0;
        uint64_t actifs = 0;
    };
    struct Piece {
        int32_t noeud = -1;
        std::vector<Arrivee> arrivees;
    };
    // The planes of a mask's box test (a hiding volume, at most 64 planes), prepared once for
    // the walk of the mask (PlansBoite).
    struct TestPlans {
        PlansBoite plans;
        const Faclip* source = nullptr;

        void Init(const Faclip& test);
        int32_t Voir(const Envelope& boite, uint64_t& actifs) const {
            return boite.VoirPlansCachants(plans, actifs);
        }
    };

    // The subtree over fObjets[debut, fin) in node slot; bas and haut become the least and
    // greatest corners of those members' boxes (a branch's box is made from its children's
    // corners, once, rather than from every member's box at every level). `detaches`: the large
    // members given leaves of their own on the way from the root.
    void Construire(int32_t slot, int32_t debut, int32_t fin, XPoint3& bas, XPoint3& haut,
                    int32_t detaches);
    // The mask through the subtree; false when the interrupt key stopped it.
    bool Visiter(int32_t noeud, EqPers& masque);
    // The same for a mask whose box test is that of a hiding volume (EqPers::GetTestBoite),
    // tested on the planes of `actifs` only: each branch leaves out for its subtree the planes
    // its box lies wholly behind. `volume` is the mask itself as a hiding volume, or null.
    bool VisiterPlans(int32_t noeud, EqPers& masque, const TestPlans& test, const Faclip* volume,
                      uint64_t actifs);
    // The children of a branch whose box test left the planes of `actifs`, each as VisiterPlans
    // takes it.
    bool VisiterEnfants(int32_t noeud, EqPers& masque, const TestPlans& test, const Faclip* volume,
                        uint64_t actifs);
    // The mask on a leaf's member; the leaf is passed over from then on once the member is a
    // group wholly hidden.
    bool CouperFeuille(Noeud& feuille, EqPers& masque, const TestPlans& test, const Faclip* volume,
                       uint64_t actifs);
    // The mask on one member; false when the interrupt key stopped it. A hiding volume cuts it
    // on the planes of `actifs`.
    bool Couper(int32_t objet, EqPers& masque);
    bool Couper(int32_t objet, EqPers& masque, const Faclip& volume, uint64_t actifs,
                const TestPlans& test);

    // The eye the masks are sorted from: the observer's point, or for a parallel view a point far
    // back along its direction from the members' box.
    bool Oeil(XPoint3& oeil) const;

    // The masks, in order, through the tree on several processors; false when the interrupt key
    // stopped the walk.
    bool CacherEnParallele(const std::vector<EqPers*>& masques);
    // The mask through the branches above the pieces (`piece` gives each node's piece, -1 for
    // the branches above them), as the walk from the root tests them, recorded in the pieces it
    // reaches.
    void Distribuer(int32_t noeud, int32_t m, EqPers& masque, const TestPlans* test,
                    uint64_t actifs, const std::vector<int32_t>& piece,
                    std::vector<Piece>& pieces) const;
    // The masks that reach a piece, in order; false when the interrupt key stopped it.
    bool CouperPiece(const Piece& piece, const std::vector<EqPers*>& masques);

    static bool fAvecObs;
    static PVec3 fObs;
    static bool fParallele;

    std::vector<Noeud> fNoeuds;
    // The members with a box first (the tree's leaves), then the others.
    std::vector<Membre> fObjets;
    // The members not in the tree (their volume is not a box): every mask meets them.
    std::vector<int32_t> fHors;
};
