#pragma once
// The root of every element of the model: blocks, openings, accessories, meshes, segments,
// contours, circles, dimensions, texts, construction points, edit operations, groups and joins.
// It carries what every element has: its place in a family (father, mother, first child and the
// two brother links), the number of history references that point at it, its layer, work-plane
// number, reference, drawing membership, the flags that decide whether it is drawn, picked and
// selected, the birth and death numbers taken from the database's function counter, and its two
// OpenGL display lists. Its virtual operations are those through which the rest of the system
// draws, explodes, picks, edits, regenerates and builds perspective objects of any element.
//
// Every element is a record of the database's element list (BaseDD, a Liste), built in place
// and moved as bytes (the rules at the top of Liste.h): it holds no pointer into itself, owns no
// memory and names other elements by ID only. A record may carry its construction history
// (Historique.h) right after the kind's object part: flag kHistorique says so, and the record's
// size and room then cover both.
//
// Element record (file format, little-endian), the common part, 78 bytes:
//   offset  0  4  type code (GetType)
//   offset  4  4  length: the bytes of the record after this field (its whole stored size,
//                 history included, less 8)
//   offset  8  4  record size in the database when written, history included (never trusted
//                 by the reader to size memory)
//   offset 12  2  layer
//   offset 14  4  work-plane number
//   offset 18  4  father          offset 22  4  father brother
//   offset 26  4  mother          offset 30  4  mother brother
//   offset 34  4  first child
//   offset 38  4  use count
//   offset 42  2  reserved value
//   offset 44  4  flags
//   offset 48  4  birth           offset 52  4  death
//   offset 56  1  attribute byte 1
//   offset 57  1  attribute byte 2
//   offset 58  4  reference
//   offset 62 16  drawing flags (DFlag)
// Element3D adds the reserved value (2) and the colour (4): 84 bytes; ElementTE the line type
// and thickness (2 each): 88; ElementTEB the brush (4): 92. The kind's own fields follow, then
// the history when flag kHistorique is set (12 + 68 n + 8 m bytes).
//
// The defaults that need later subsystems go through the service tables those subsystems install:
// the drawing devices (TraceServices.h, ListesGLServices.h), the drawing visitor
// (VisiteurServices.h), the hidden-line engine and the perspective construction
// (PersServices.h), the dialogs (DialogueServices.h), the accessories (AccessoireServices.h) and
// the drafting kinds' intersections (IntersectionServices.h).

#include "foundation/DFlag.h"
#include "foundation/ElemListe.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

class BaseDD;
class CreePersK;
class CreePersM;
class ElemParam;
class Envelope;
class EqListe;
class EqPers;
class Historique;
class Liste;
class PersFac;
class PrmCoupe;
class PrmPers;
class ProcAction;
class ProcDessin;
class Table;
class TDessin;
class TKorDoc;
class TKorFile;
class TMatrice4;
class Viseur;
class XDroite;
class XPlan;

class ElemBase : public ElemListe {
public:
    // A distance that no picking ever prefers.
    static constexpr double kLoin = 2147483647.0;

    // ---- Flags. The low bits are common to every element; from 0x100000 up they are the
    // kind's own, except kTransparent.
    static constexpr uint32_t kSelection = 0x1;               // selected
    static constexpr uint32_t kPickable = 0x2;                // picking may find the element
    static constexpr uint32_t kMort = 0x8;                    // dead (Tuer)
    static constexpr uint32_t kCree = 0x10;                   // set at creation; nothing reads it
    static constexpr uint32_t kAffGenre = 0x20;               // the element's kind is shown
    static constexpr uint32_t kAffCalque = 0x40;              // the element's layer is shown
    static constexpr uint32_t kAffUtilisateur = 0x80;         // not hidden by the user
    static constexpr uint32_t kAffDessin = 0x100;             // in the current drawing
    static constexpr uint32_t kVivant = 0x200;                // alive
    static constexpr uint32_t kAffClip = 0x400;               // inside the view's clip volume
    static constexpr uint32_t kFaceDependante = 0x800;        // a mesh built from its father's face
    static constexpr uint32_t kBoitePerimee = 0x1000;         // box to be recomputed
    static constexpr uint32_t kApercu = 0x2000;               // preview display
    static constexpr uint32_t kHistorique = 0x4000;           // has a history
    static constexpr uint32_t kSelectionnable = 0x8000;       // its layer is enabled
    static constexpr uint32_t kZoneSelection = 0x10000;       // caught by the area selection
    static constexpr uint32_t kListeGLPerimee = 0x20000;      // display list to be rebuilt
    static constexpr uint32_t kListeSectionPerimee = 0x40000; // section display list likewise
    static constexpr uint32_t kTransparent = 0x800000; // transparent for the hidden-line engine
    // Combinations.
    static constexpr uint32_t kTrace = 0x7E0;     // all needed to be traced
    static constexpr uint32_t kExplosion = 0x3E0; // all needed by visitor drawing
    static constexpr uint32_t kOperable = 0x83E3; // taken by the operations on the selection
    static constexpr uint32_t kModifie = 0x61000; // box and both display lists stale
    static constexpr uint32_t kInitial = 0x697F2; // set by IElemBase

    // Stored size of the common part.
    static constexpr int32_t kDiskSize = 78;
    // Read's answer for a record whose use count is negative.
    static constexpr OSErr kErrUtilisation = -1;
    // Type code of edit operations, which have no meaning without their history.
    static constexpr uint32_t kTypeAction = 0x1000;
    // Type code of openings.
    static constexpr uint32_t kTypeOuverture = 6;

    // Every field 0 (layer 0, drawing 1 in the drawing flags), no base; size and room the
    // object's own.
    ElemBase();
    // Releases the display lists; frees no storage.
    ~ElemBase() override;
    ElemBase(const ElemBase&) = default;
    // Copies every field of ElemBase, the list header included; the display lists become 0.
    ElemBase& operator=(const ElemBase& other);

    // ---- Creation and attributes

    // Base set; the parameter record's attributes when p is given; flags kInitial; birth the
    // base's function counter (0 without a base); death 0. Answers the birth number.
    uint32_t IElemBase(BaseDD* base, ElemParam* p);
    // Layer, reference, drawing flags, work-plane number and the two attribute bytes.
    void SetElemParam(ElemParam* p);
    // The record's same five fields from the element, each value rebuilt with default limits.
    void GetElemParam(ElemParam* p) const;
    // GetElemParam; kinds fill their own parameter record too.
    virtual void GetVElemParam(ElemParam* p) const;

    void SetBase(BaseDD* base) { fBase = base; }
    BaseDD* GetBase() const { return fBase; }
    uint32_t GetNumPlan() const { return fNoPlan; }
    void SetNumPlan(uint32_t n) { fNoPlan = n; }
    int32_t GetReference() const { return fReference; }
    void SetReference(int32_t r) { fReference = r; }
    uint32_t GetNaissance() const { return fNaissance; }
    void SetNaissance(uint32_t n) { fNaissance = n; }
    uint32_t GetDeces() const { return fDeces; }
    uint32_t GetIDPere() const { return fPere; }
    uint32_t GetIDFrereP() const { return fFrereP; }
    uint32_t GetIDMere() const { return fMere; }
    uint32_t GetIDFrereM() const { return fFrereM; }
    uint32_t GetIDFils() const { return fFils; }
    void SetIDPere(uint32_t id) { fPere = id; }
    void SetIDFrereP(uint32_t id) { fFrereP = id; }
    void SetIDMere(uint32_t id) { fMere = id; }
    void SetIDFrereM(uint32_t id) { fFrereM = id; }
    void SetIDFils(uint32_t id) { fFils = id; }
    // Adds n (negative to release) to the use count, held within the 32-bit range.
    void IncNbUtilisation(int32_t n) {
        fNbUtilisation =
            int32_t(std::clamp<int64_t>(int64_t(fNbUtilisation) + n, INT32_MIN, INT32_MAX));
    }
    void SetNbUtilisation(int32_t n) { fNbUtilisation = n; }
    int32_t GetNbUtilisation() const { return fNbUtilisation; }
    bool IsUsedInHistoric() const { return fNbUtilisation != 0; }
    uint32_t GetIndexGL() const { return fIndexGL; }
    void SetIndexGL(uint32_t n) { fIndexGL = n; }
    uint32_t GetIndexGreenGL() const { return fIndexGreenGL; }
    void SetIndexGreenGL(uint32_t n) { fIndexGreenGL = n; }
    uint8_t GetAttribut1() const { return fAttr1; }
    uint8_t GetAttribut2() const { return fAttr2; }
    int16_t GetReserve() const { return fReserve; }

    // The element's own drawing flags.
    DFlag* GetDrawingFlagPtr() { return &fDessins; }
    void SetDrawingFlags(const DFlag& flags) { fDessins = flags; }
    void SetDrawingFlag(uint16_t n, uint8_t on);
    // The drawing flags that count: the father's (recursively) when the father exists, else the
    // element's own.
    DFlag GetDrawingFlag() const;

    // Stores the layer and updates the layer's visibility flags (UpdateCalque).
    void SetCalque(uint32_t layer);
    // The layer as stored.
    uint16_t GetCalquePropre() const { return fCalque; }
    // The father's layer when the father exists, else the element's own.
    virtual uint16_t GetCalque() const;
    // The layer's state onto the flags: hidden (3) clears kAffCalque, kSelectionnable and
    // kSelection; shown (2) sets kAffCalque and clears the other two; enabled (any other state)
    // sets kAffCalque and kSelectionnable. A layer ID that names no record sets kAffCalque and
    // kSelectionnable; a base without layer list changes nothing.
    void UpdateCalque();

    // Flags: Is answers whether all the bits of mask are set.
    bool Is(uint32_t mask) const { return (fFlags & mask) == mask; }
    void FlagON(uint32_t mask) { fFlags |= mask; }
    void FlagOFF(uint32_t mask) { fFlags &= ~mask; }
    void FlagONOFF(uint32_t mask) { fFlags ^= mask; }
    void SetFlag(uint32_t mask, uint8_t on) { on ? FlagON(mask) : FlagOFF(mask); }
    uint32_t GetFlags() const { return fFlags; }
    // Box and both display lists stale.
    void Modified() { FlagON(kModifie); }

    // The selection colour of the application preferences (colour 4 without preferences).
    static uint32_t CouleurSelection();

    // One line of the element dump of the diagnostic report.
    void PrintElem(std::FILE* file) const;

    // ---- Families (the child chain of a parent P starts at P's first child and goes on from
    // a child K through K's father brother when K's father is P, else through K's mother
    // brother when K's mother is P, else it ends)

    ElemBase* GetPere() const;
    ElemBase* GetMere() const;
    ElemBase* GetFirstEnfant() const;
    // The first child whose type code is type (whole code).
    ElemBase* GetFirstEnfant(uint32_t type) const;
    // The child after child in this element's chain, or null.
    ElemBase* GetNextEnfant(const ElemBase* child) const;
    ElemBase* GetNextEnfant(const ElemBase* child, uint32_t type) const;
    // The ID of the last child of the chain; 0 without child.
    uint32_t GetLastEnfantID() const;
    // 1 + the same count for every child, recursively.
    uint32_t GetNbElemFamille() const;
    // The record size + the same total for every child, recursively.
    uint32_t GetTailleFamille() const;
    // Some child's type is not an opening, or some child (an opening) is itself a parent.
    bool IsParent() const;
    // Rebuilds this element's chain in ID order from the elements of the base whose death
    // number is 0 and whose father or mother this element is (a child of both roles is linked
    // through its father brother only). both: every other parent of these children has its own
    // chain rebuilt too (with both off).
    void MiseAJourFamille(uint8_t both);
    // Nothing when already dead; otherwise Tuer, then TuerFamille of each child in chain order.
    void TuerFamille(uint32_t death);
    // ModifierElem on the element; unless only, ModifierFamille on each child. Answers 1.
    int16_t ModifierFamille(TMatrice4* m, uint8_t only);
    // SetCalque on the element and each child, recursively.
    void SetCalqueFamille(uint32_t layer);
    // Drawing bit n set or cleared on the element and each child, recursively.
    void SetDrawingFlagFamille(uint16_t n, uint8_t on);

    // ---- Drawing a family (the pen of a selected element: line type 2, width 0, the selection
    // colour; in preview display (kApercu) the children are not drawn)

    // On a device, the write mode 2 (erase): on an OpenGL device the display list made empty,
    // otherwise TraceFamille; the previous write mode restored.
    void EffaceFamille(TDessin* drawing);
    // One drawing pass around TraceFamille, drawing (TraceUneFamille) or erasing (EffaceUne...).
    void TraceUneFamille(TDessin* drawing);
    void EffaceUneFamille(TDessin* drawing);
    // The section display list: compiled from DoExplosionGreenFamille (drawn at once when the
    // device asks for direct drawing); the list is stale no more.
    void TraceGreenGL(ProcDessin* visitor);

    // ---- Cloning: copying families within a database or into another one
    //
    // One process-wide table, indexed by the source element's ID, says which elements are to be
    // copied and the ID each copy took. The duplication marks the families to copy, lets every
    // element check its mark, copies the marked elements in ID order, translates the parents of
    // every copy and links the copies into their parents' chains.

    struct CloneEntree {
        int32_t marque;    // 1: to be copied
        uint32_t nouvelID; // the copy's ID in the destination, 0 until it is made
        uint32_t reserve;  // 0
    };
    static constexpr uint32_t kTailleCloneEntree = 12;
    static Table* gCloneTable;
    // The table of 12-byte entries; its creation code.
    static OSErr InitCloneTable();
    static void EmptyCloneTable();
    // Releases the table's locks and appends an entry of zeros; answers its number (0 when no
    // room can be had).
    static uint32_t ClnAjouter();
    static void UnlockCloneTable();
    static void DeleteCloneTable();
    // The clone table made (InitCloneTable's code); emptied and destroyed at exit (answers 0).
    static OSErr AtLaunch();
    static OSErr AtExit();
    // The entry of element id; false when the table has none.
    static bool GetCloneEntree(uint32_t id, CloneEntree* out);
    static void SetCloneEntree(uint32_t id, const CloneEntree& entry);

    // Marks the element's entry and every child's, recursively; nothing without entry.
    void ClnMarquerFamille();
    // The entry exists and is marked.
    bool IsClnMarquer() const;
    // Checks the mark: within one database, a father (mother) that ClnAutorisationPere
    // (ClnAutorisationMere) refuses clears it; into another database, a father or mother whose
    // entry is missing or not marked clears it. One pass in ID order: a mark cleared later does
    // not clear the marks checked before it.
    void ClnVerifier(uint8_t sameBase);
    // Makes the copy at the end of dest: byte copy (MakeCln), dest as its base, use count 0, its
    // history cleaned against this element's base (dropped when that fails: the record cut to
    // its object part), added (AjouterElement(copy, first, 0)); on success the copy's ID goes to
    // this element's entry. Answers the addition's code, -1 when dest has no room.
    OSErr Cln(BaseDD* dest, uint8_t first);
    // Every constrained point of h but vectors, resolved against source: each reference becomes
    // the ID of the referenced element's copy when that element is marked, else 0; a point that
    // is no longer defined becomes a free point where it resolved. The lookup and resolution
    // codes or-ed.
    OSErr CleanUpHistorique(Historique* h, BaseDD* source);
    // On a copy: father and mother translated through the table (a parent not copied stays when
    // sameBase, becomes 0 otherwise; a parent beyond the table becomes 0); first child and both
    // brothers 0.
    void ClnMajParent(uint8_t sameBase = 1);
    // On a copy whose parents are translated: linked at the end of its father's chain, then of
    // its mother's.
    void ClnMajFrere();
    void ClnMajGrandFrere(uint32_t parent);

    // ---- Histories (Historique.h)

    bool HasHistorique() const { return Is(kHistorique); }
    // Bytes from the start of the record to the history position; false without one.
    bool GetHistoriqueOffset(uint32_t* offset);
    // A fresh history at the history position, for a record whose size and room are already
    // the full size (object part + history). -1, nothing changed, when the room exceeds the
    // size by more than the history's size, when the kind has no history position, or when the
    // record does not hold the history; otherwise kHistorique is set, the history initialised
    // (Historique::Init) and *out points at it: 0.
    int16_t GetNewHistorique(Historique** out, uint32_t function, uint32_t n, uint32_t m);
    // *out becomes the history position in every case; 1 without history, else 0.
    int16_t GetHistorique(Historique** out);
    // 0 without history.
    uint32_t GetTailleHistorique() const;
    // Adds the history's size when there is one.
    void DoNeedDiskSpaceHistoriques(int32_t& total) const;
    // Nothing and 0 without history.
    OSErr WriteHistoriques(TKorFile* file);
    // The history at `offset` bytes into the element (the place GetHistoriqueOffset gives, found
    // once by the reader); nothing and 0 without history. The record's room must hold the
    // history the file announces: otherwise nothing is read into the record, the element no
    // longer claims a history and the answer is non-zero (Historique::kErrTaille).
    OSErr ReadHistoriques(TKorFile* file, uint32_t offset);
    // The record as stored: Write, then the history.
    OSErr WriteElemBase(TKorFile* file);
    // Releases the use counts the history holds: the elements named by each constrained point
    // lose one use per reference.
    void DecNbUtilisationPntC();
    // Before the element is removed: every constrained point of a later element (greater ID)
    // that names this one becomes a free point at its stored position.
    void EffaceUtilisation();

    // ---- Virtual operations, with the root's defaults

    // Own ID, family IDs and the history's references translated through the renumbering
    // table of a compaction (a reference the table does not have stays).
    void CorrigeID(Table* index) override;
    // The copy with this ID in dest gets dest as its base (when dest is a database) and no
    // display lists.
    OSErr EClone(Liste* dest) override;
    uint32_t GetType() const override; // 0; kinds answer their type code
    // The type code written at the head of the record: GetType, except for a kind that shares
    // its type code with another kind in memory but must read back as itself.
    virtual uint32_t GetTypeFichier() const;
    // Use count 0 and dead.
    bool EstEffacable() const override;
    uint8_t Edit(TKorDoc* doc) override; // 0
    // The common part from the layer on (type, length and size are the database's).
    // kErrUtilisation for a negative use count, the count left as it was.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 78

    virtual uint32_t GetCouleur(uint8_t real) const; // 0
    virtual uint32_t GetCouleurFac() const;          // GetCouleur(false)
    virtual uint32_t GetCouleurSeg() const;          // GetCouleur(false)
    virtual void SetCouleur(uint32_t colour);        // nothing
    virtual int16_t GetEpaisseur() const;            // 0
    virtual int16_t GetTexture() const;              // 0
    virtual uint32_t GetBrosse() const;              // 0
    virtual uint32_t GetPattern() const;             // 0
    virtual void SetBrosse(uint32_t brush);          // nothing
    virtual void SetTexture(int16_t lineType);       // nothing
    virtual void SetEpaisseur(int16_t thickness);    // nothing

    // Output. DoExplosion sends the element's primitives to a visitor (nothing by default);
    // DoTrace is the explosion as a drawing visitor sees it; the Green forms give the section
    // by the work plane; the Famille forms take the children after the element.
    virtual int32_t DoExplosion(ProcAction& visitor); // 0
    // The pen when selected, DoExplosion, then the children's unless in preview display.
    // Answers the element's DoExplosion.
    virtual int32_t DoExplosionFamille(ProcAction& visitor);
    // The pen when selected, DoExplosionGreen, then the children's DoTraceGreenFamille unless in
    // preview display.
    virtual int32_t DoExplosionGreenFamille(ProcDessin& visitor);
    virtual int32_t DoTrace(ProcDessin& visitor);
    // Nothing unless kExplosion is all set; the pen when selected, DoTrace, then the children's
    // unless in preview display.
    virtual int32_t DoTraceFamille(ProcDessin& visitor);
    virtual int32_t DoExplosionGreen(ProcDessin& visitor); // 0
    // DoExplosionGreenFamille when kExplosion is all set, else 0.
    virtual int32_t DoTraceGreenFamille(ProcDessin& visitor);
    virtual int32_t CoupeGreen(TDessin* drawing); // 0
    // Nothing unless kTrace is all set. On an OpenGL device TraceGL with the device's visitor;
    // otherwise the selection pen when selected, Trace, and unless in preview display the
    // children, in the selection colour when the element is selected.
    virtual void TraceFamille(TDessin* drawing);
    virtual void Trace(TDessin* drawing);             // nothing
    virtual void TraceEncombrement(TDessin* drawing); // nothing
    // The family's display list: compiled from DoExplosionFamille (made first when the element
    // has none; drawn at once when the device asks for direct drawing), in the selection colour
    // when selected; the list is stale no more. No list is made while no OpenGL is installed.
    virtual void TraceGL(ProcDessin* visitor);

    // Box.
    virtual int16_t CalculEncombrement();                        // 0: no box
    virtual int16_t GetEncombrement(XPoint3* min, XPoint3* max); // 0
    // Middle of the box, and the sum of the absolute differences between the box maximum and
    // the middle; answers GetEncombrement's answer (c and r untouched when 0).
    virtual int16_t GetCentreRayonEncombrement(XPoint3* c, double* r);
    virtual bool EstVide() const; // true

    // Editing and history.
    virtual int16_t ModifierElem(TMatrice4* m, uint8_t only); // 0
    virtual double DistPtElem(XPoint3* p);                    // 2147483647.0
    // The address right after the kind's object part, where its history lies; null for the
    // root, which has no history position.
    virtual void* GetHistoriquePos();
    virtual int16_t ChangeTaille(); // 0
    // Regeneration from the history (Historique.h): 0 without history; otherwise
    // ExecuteHisto's answer, the element keeping its history only when that is 0 and the
    // history fits the record again.
    virtual int16_t ExecuteHistos();
    virtual int16_t ExecuteHisto(Historique* history); // -1
    // The two ends as the element stores them (untransformed), for the kinds made of two ends
    // (the segment): a full regeneration notes them before its passes. False for the others.
    virtual bool GetBoutsStockes(XPoint3* first, XPoint3* second) const; // false

    // Picking geometry.
    virtual int16_t GetPt(XPoint3* out, uint32_t n); // -1: no characteristic point n
    virtual uint32_t CoinProche(XPoint3* p);         // 0
    // The number of the segment nearest p (with a drawing: whose crossing with the drawing's
    // working plane is nearest), -1 when none.
    virtual int32_t SegProche(XPoint3* p, TDessin* drawing);
    virtual int32_t FaceProche(XPoint3* p, TDessin* drawing, uint32_t n); // -1
    virtual void PointProche(XPoint3* p);                                 // leaves p
    virtual XVecteur3 VecteurNormal(XPoint3* p);                          // (1, 0, 0)
    virtual void GetPlan(XPlan& plan, uint32_t n);                        // the empty plane
    virtual bool IsPlan() const;                                          // false
    virtual uint32_t GetNbSegment();                                      // 0
    virtual void GetSegment(uint32_t n, XPoint3& a, XPoint3& b);          // both the origin

    // Life.
    // Death number (unless 0), dead, box and lists stale, use counts of the history released,
    // unlinked from its father's and mother's chains (its own links stay).
    virtual void Tuer(uint32_t death);
    virtual void Ressuciter();         // alive again; chains and use counts unchanged
    virtual bool IsIn(EqListe* masks); // false
    // Clears kHistorique; a size not 0 becomes the record's size and room.
    virtual void EffaceHistorique(uint32_t size);
    // Drops the histories of the family: a dependent face keeps its own (its children are not
    // visited); an edit operation dies with its family instead; any other element releases its
    // uses, loses its history and does the same for each child in chain order.
    virtual void EffaceHist(uint32_t death);
    // Byte copy of the whole record to `to`; the copy has no display lists and is modified.
    virtual void MakeCln(ElemBase* to);
    // The father's (mother's) entry exists and is marked.
    virtual bool ClnAutorisationPere() const;
    virtual bool ClnAutorisationMere() const;
    // On a copy in another database: when both databases have layers, the copy goes on the
    // layer of its own database named as its own layer is in source, added (with the source
    // layer's state) when missing; layer 1 when none can be had.
    virtual void MajListeAnnexe(BaseDD* source);

    virtual XVecteur3 GetNormal(uint32_t n); // (0, 0, 1)
    virtual void GetOrigine(XPoint3* p);     // the origin
    // The extremity of a dimension: 0 with the point; -1 (p untouched) for kinds without one.
    virtual int16_t GetExtremite(XPoint3* p);
    // Whether the element's geometry makes sense (a block's corners and faces, a circle's points
    // within the model's range, a segment's two distinct ends); true for kinds that do not check.
    virtual bool IsCoherent();
    // No father, no mother, and IsParent.
    virtual bool IsChefDeFamille() const;

    // Visibility tests and intersections (the hidden-line engine, through the services).
    virtual int32_t VisibleGlobal(EqListe& masks);
    virtual int32_t ExactVisibleGlobal(EqListe& masks);                            // '__PA'
    virtual int32_t InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max);    // 0
    virtual int32_t InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max);  // 0
    virtual int32_t InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max); // 0
    virtual int32_t InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                                     PrmCoupe& section);                // 0
    virtual int32_t InterBip2(XDroite& line, double* out, int32_t max); // 0
    virtual int32_t InterDroite2(XDroite& line, double* out, int32_t max);
    virtual bool IsInSight(Viseur& sight);
    virtual XPoint3 GetPointProche(Viseur& sight);
    virtual double DistanceOeil(Viseur& sight);
    virtual double DistanceLat(Viseur& sight);

    // First pass of a perspective run: sizes.
    virtual void MAJTailles(PrmPers& prm);
    virtual void MAJTaillesC(PrmPers& prm);
    virtual uint32_t GetTailleSeg() const; // 0
    virtual uint32_t GetTailleFac() const; // 0
    virtual uint32_t GetTailleCer() const; // 0
    virtual uint32_t GetTaillePnt() const; // 0
    virtual uint32_t GetTailleObj(PrmPers& prm);
    virtual uint32_t GetTailleObjCoupe(PrmPers& prm);
    virtual uint32_t GetTailleVolume() const;                  // 0
    virtual uint32_t GetTailleMasque() const;                  // 0
    virtual uint32_t GetTailleMasqueCoupe(PrmPers& prm) const; // 0

    // Second pass: creation.
    virtual void CreeSeg(PrmPers& prm) const; // nothing
    virtual void CreeFac(PrmPers& prm) const; // nothing
    virtual void CreeCer(PrmPers& prm) const; // nothing
    virtual void CreePnt(PrmPers& prm) const; // nothing
    virtual void CreeObj(PrmPers& prm) const;
    virtual void CreeObjOrient(PrmPers& prm);
    virtual void CreeVolume(PrmPers& prm) const; // nothing
    virtual void CreeMasque(PrmPers& prm) const;
    virtual void CreeMasqueGlobal(PrmPers& prm) const;
    virtual void CreeObjMasque(PrmPers& prm);
    virtual void CreeObjMasqueCoupe(PrmPers& prm);
    virtual bool IsMasqueCoupe(PrmPers& prm);
    virtual void CreeMasqueCoupe(PrmPers& prm) const;
    virtual void CreeMasqueSansCoupe(PrmPers& prm) const;
    virtual void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const;
    virtual bool IsObjCoupe(PrmPers& prm) const;
    virtual void CreeObjCoupe(PrmPers& prm) const;
    virtual void CreeObjSansCoupe(PrmPers& prm) const;
    virtual void CreeFaceCoupe(PrmPers& prm, int32_t plane) const;
    virtual void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const;
    virtual void CoupeFace(PersFac& face) const;
    virtual void CreeObjInterCoupe(PrmPers& prm, int32_t slab) const;
    virtual void FCreeObj(PrmPers& prm, uint8_t all) const;
    virtual void FCreeObjMasque(PrmPers& prm, EqPers* mask, uint8_t all);
    virtual void FCreeObjMasqueCoupe(PrmPers& prm, EqPers* mask, uint8_t all);
    virtual void FCreeObjCoupe(PrmPers& prm) const;

    // ---- Perspective protocol: taking part, family estimates, walkers and family entry points
    // (the engine's work goes through the installed services; without the perspective
    // construction nothing takes part, estimates are 0 and nothing is created)

    // Takes part in a run as a family root: not empty, not dead, all display bits, no father nor
    // mother, selected unless all, a box, not wholly hidden by the clip (when given).
    bool IsGoodForPers(EqPers* clip, uint8_t all);
    // Not empty, not dead, all display bits, no father, no mother (the parts of an accessory).
    bool IsGoodForPers();
    // A child takes part with its family: the same tests without the father and mother test.
    bool IsChildForPers(EqPers* clip, uint8_t all);
    bool IsTransparent() const { return Is(kTransparent); }
    // The element's box (GetEncombrement); an empty envelope when it has none.
    Envelope GetVolume() const;
    // Widens box by the element's box and every child's family box.
    void FGetEncombrement(Envelope& box) const;
    // Family estimates: the element's own, a group header when it heads a family, every child's.
    uint32_t FGetTailleObj(PrmPers& prm);
    uint32_t FGetTailleObjCoupe(PrmPers& prm);
    uint32_t FGetTailleVolume();
    uint32_t FGetTailleMasque();
    uint32_t FGetTailleMasqueCoupe(PrmPers& prm);
    // Adds the family's estimates, each raised by a tenth, to the run.
    void FMAJTaillesC(PrmPers& prm);
    // The intersection operations over the family: the element's answers, then each child's
    // written after them while room is left.
    int32_t FInterBip(XPoint3& a, XPoint3& b, double* out, int32_t max);
    int32_t FInterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max);
    int32_t FInterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max);
    int32_t FInterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max, PrmCoupe& section);
    // The family walkers: a creation strategy carried over the element and its children.
    void DoFamillePK(PrmPers& prm, CreePersK& strategy) const;
    void DoFamilleP(PrmPers& prm, CreePersM& strategy);
    // Family entry points, each walking with the strategy of its name.
    void FCreeVolume(PrmPers& prm) const;
    void FCreeMasque(PrmPers& prm) const;
    void FCreeMasqueCoupe(PrmPers& prm) const;
    void FCreeObjOrient(PrmPers& prm);
    void FCreeObjSansCoupe(PrmPers& prm);
    void FCreeMasqueSansCoupe(PrmPers& prm);
    void FCreeObjInterCoupe(PrmPers& prm, int32_t slab);
    void FCreeFaceCoupe(PrmPers& prm, int32_t plane);
    void FCreeMasqueInterCoupe(PrmPers& prm, int32_t slab);
    // The hiding volume of the family's box; a constant '__PA' entry.
    void FCreeMasqueGlobal(PrmPers& prm) const;
    void CreeMasqueGlobalSimple(PrmPers& prm) const;

protected:
    // The history position of a kind K: right after its object.
    template <class K> static void* ApresObjet(K* self) {
        return reinterpret_cast<unsigned char*>(self) + sizeof(K);
    }
    // The element with that ID in the base, or null (no base, ID 0 or beyond the list). The
    // base is locked by the lookup; the caller keeps the lock discipline of Liste.h.
    ElemBase* GetElemDeBase(uint32_t id) const;

    // Guards the walks up and down a family. Family links come from documents, and a damaged
    // one may close a loop of fathers or children: a walk that goes deeper than any real family
    // (TropProfond) stops there.
    class Descente {
    public:
        static constexpr int kProfondeurMax = 256;
        Descente() { ++gProfondeur; }
        ~Descente() { --gProfondeur; }
        Descente(const Descente&) = delete;
        Descente& operator=(const Descente&) = delete;
        bool TropProfond() const { return gProfondeur > kProfondeurMax; }

    private:
        static int gProfondeur;
    };
    // The most steps a walk along one child chain takes (the number of elements of the base).
    uint32_t GetPasMax() const;

private:
    // Removes this element from the chain of parent (as its father when asFather).
    void Delier(ElemBase* parent, bool asFather);

    uint32_t fPere = 0;
    uint32_t fFrereP = 0;
    uint32_t fMere = 0;
    uint32_t fFrereM = 0;
    uint32_t fFils = 0;
    int32_t fNbUtilisation = 0;
    int16_t fReserve = 0;
    uint16_t fCalque = 0;
    uint32_t fNoPlan = 0;
    uint32_t fFlags = 0;
    uint32_t fNaissance = 0;
    uint32_t fDeces = 0;
    uint8_t fAttr1 = 0;
    uint8_t fAttr2 = 0;
    int32_t fReference = 0;
    uint32_t fIndexGL = 0;
    uint32_t fIndexGreenGL = 0;
    BaseDD* fBase = nullptr;
    DFlag fDessins;
};
