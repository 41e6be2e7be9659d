#pragma once
// The model of one document: a persistent list whose records are the elements (ElemBase.h),
// each a variable-size record built in place, named by its 1-based ID, together with the
// document's owned lists (library documents, saved drawings, section definitions, layer
// settings, work environments, layers, text, dimension and hatch styles), its length unit, the
// function counter that numbers the births and deaths of elements, the undo slots, the bounding
// box of the model and the view and presentation parameters saved with the document. Every
// document owns one; library documents are loaded into one; the clipboard gPressePapier is one.
//
// An element is made in room the base hands out at the end of the list (GetNouveau), built
// there, given its history and regenerated, then registered with AjouterElement, which gives it
// its ID and birth number and counts the uses its history makes of other elements.
//
// Function counter. It starts at 1. The first element added by an operation takes the counter
// as its birth number and advances it; further elements of the same operation take the counter
// less 1, so that all elements built by one operation share one birth number. Deleting
// operations advance it too and give it to the elements they kill as their death number.
//
// Modification. Modified(b) advances the modification counter on every call; the counter is the
// validity stamp of the bounding box and of the model's display list.
//
// Regeneration (Historique.h): ExecuteHistorique rebuilds one element in work buffer 0, so that
// the element may change size without the list moving under it; ExecuteAllHistorique rebuilds
// every element in four passes, those that others depend on first:
//   1. every element that is not marked for late regeneration (kFaceDependante), not a contour
//      piece, not a dimension and not a 3D accessory;
//   2. the 3D accessories and door frames;
//   3. the elements marked for late regeneration;
//   4. the dimensions and contour pieces, which measure or follow the rest.
// A full regeneration notes the corners of every block before its first pass, and the joins
// compare what they make of a block with them (ElemRelation.h): a second full regeneration
// reproduces the first to the last bit instead of moving joined walls by the rounding of their
// corner computations.
//
// Element chunk (file format, little-endian), under the tag the document writer gives ('DATA'):
//   offset 0   4  tag
//   offset 4   4  length: the bytes after this field (4 + the records' stored sizes)
//   offset 8   4  record count
//   offset 12     the records in ID order, each as ElemBase::WriteElemBase puts it (the layout
//                 is in ElemBase.h): the kind's part, then its history when it has one.
// ReadElement reads one record into room sized from the kind's own size (the type-code table,
// ElemTypeTable.h) and from the history the record holds, its counts checked against the bytes
// the record has left; the size stored in the record never sizes memory. A record that cannot be
// read (a type code no kind reads, or a record its kind's reader refuses) keeps its place, so
// that the IDs after it do not move, as an ElemInconnu: a dead element that holds the record's
// bytes and writes them back unchanged. GetNbIllisibles tells how many records of the last chunk
// read were kept so, for the document to tell the user before anything is saved over the file.

#include "foundation/DFlag.h"
#include "foundation/ELBDD.h"
#include "foundation/FourCC.h"
#include "foundation/Liste.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "model/elements/ElemTypeTable.h"
#include "model/lists/PhotoBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BddListe;
class CoupeListe;
class ElemParam;
class DListe;
class ElemBase;
class EnvListe;
class IndexSpatial;
class LCalque;
class LReglageCalque;
class ProcAction;
class Projection;
class SCotListe;
class SHachureListe;
class STxtListe;
class TKorDoc;
class TKorFile;
class TMemo;
class Unite;

class BaseDD : public Liste {
public:
    static constexpr uint32_t kType = FourCC("BDD ");
    static constexpr uint32_t kTypeUndo = FourCC("UNRE");
    static constexpr uint32_t kTagElements = FourCC("DATA");
    // The fewest bytes a record takes in a chunk: its type code, its length and its size.
    static constexpr uint32_t kEnteteRecord = 12;
    // The most records an elements' chunk of `length` bytes (at least 4: its count) can hold.
    static constexpr uint32_t NbRecordsMax(int32_t length) {
        return length < 4 ? 0 : uint32_t(length - 4) / kEnteteRecord;
    }
    static constexpr int kNbUndo = 4;
    // A record whose framing cannot be read: a length that the chunk cannot hold, or no room.
    static constexpr OSErr kErrRecord = -1;
    // A read the user stopped (Escape, or Cancel in the progress window).
    static constexpr OSErr kErrArret = -128;

    // Type codes the database tests (whole codes unless said).
    static constexpr uint32_t kTypeBloc = 1;
    static constexpr uint32_t kTypeSegment = 3;
    static constexpr uint32_t kTypeMultiFace = 0x10000004;
    static constexpr uint32_t kTypeAcc3D = 5; // low byte 5: 3D accessories and door frames
    static constexpr uint32_t kTypeCercle = 0xA;
    static constexpr uint32_t kTypeContour = 0x2000000B;
    static constexpr uint32_t kTypeContourPiece = 0x1000010B;
    static constexpr uint32_t kTypeCotation = 0xC; // low byte 12: every dimension
    static constexpr uint32_t kTypeCotationL = 0x10C;
    static constexpr uint32_t kTypeCotationA = 0x1000020C;
    static constexpr uint32_t kTypeTexte = 0x1000000D;
    static constexpr uint32_t kTypeAcc2D = 0x20000011;
    // Kind flag of a 3D accessory that is a door frame.
    static constexpr uint32_t kHuisserie = 0x80000000;

    // ---- Process-wide state (launch to exit)

    // The four work buffers: 0 serves element regeneration and the growth room of meshes, 1 to 3
    // the mesh faces built from blocks. Each is kept locked from AtLaunch to AtExit; the
    // addresses are null outside.
    static constexpr uint32_t kBuffer0Size = 32000;
    static constexpr uint32_t kBuffer1Size = 64000;
    static constexpr uint32_t kBuffer2Size = 32000;
    static constexpr uint32_t kBuffer3Size = 32000;
    static TMemo* gBuffer0ZoneCalcul;
    static void* gBuffer0Ptr;
    static uint32_t gBuffer0Size;
    // Work buffer 0 holds an element being rebuilt: a rebuild started from within that one
    // (a kind rebuilding its meshes) works in a buffer of its own.
    static bool gBuffer0Occupe;
    static TMemo* gBuffer1ZoneCalcul;
    static void* gBuffer1Ptr;
    static uint32_t gBuffer1Size;
    static TMemo* gBuffer2ZoneCalcul;
    static void* gBuffer2Ptr;
    static uint32_t gBuffer2Size;
    static TMemo* gBuffer3ZoneCalcul;
    static void* gBuffer3Ptr;
    static uint32_t gBuffer3Size;

    // Opens the four work buffers and creates the clipboard (IBaseDD(null, 0, 1)); non-zero when
    // any of them cannot be made (what was made stays for AtExit to release).
    static OSErr AtLaunch();
    // Releases the buffers and destroys the clipboard; answers 0. Also the tests' reset.
    static OSErr AtExit();
    // A buffer of size bytes, locked, its address in *ptr; the memory code.
    static OSErr OpenBuffer(TMemo** memo, void** ptr, uint32_t size);
    static void CloseBuffer(TMemo** memo, void** ptr);

    // ---- Construction and life

    // An empty base: no block, no owned list, no unit, function counter 1, the values of a new
    // base (length unit index and background colour from the application preferences).
    BaseDD();
    // Destroys the undo slots, every owned list, the units and the display lists, then the
    // elements with the list.
    ~BaseDD() override;
    // How many bases were destroyed so far: a cache keyed on a base's address and modification
    // count also keys on this, since a new base may take a destroyed one's address.
    static uint32_t NbDetruites();

    // Type 'BDD ', the owner (the document; null for the clipboard), a block of 10 bytes, and the
    // owned lists (each owned by the base, a block of 10 bytes) with their default records, in
    // this order: the four undo slots (keepUndo);
    // for a full base the three library lists, the drawings, the section definitions with
    // "Standard", the layer settings and the three units (the first installed as the length unit
    // and the shared display unit); always the environments, the layers with messages 401 and
    // 402, the eight text styles, the nine dimension styles and the three hatch styles. Answers
    // the codes of the lists' initialisations combined; when a list cannot be made the units
    // are not made either; a unit that cannot be made or installed answers 1. The base is not
    // modified at the end.
    OSErr IBaseDD(void* owner, uint8_t keepUndo, uint8_t full);

    // ---- Elements

    // The element with that ID, locked like any record (Liste.h); null for 0 or beyond.
    ElemBase* GetElem(uint32_t id);
    // Registers the element built in the room of GetNouveau: the first addition of an operation
    // takes an undo snapshot (in a base that keeps them) and, unless an undo step is open (which
    // holds the switch on), sets the snapshot switch to hold; the
    // element's ID (the new index number), its room becomes its size, its birth number (first: the
    // first element of an operation, which advances the counter), and one use more for every
    // element its history names. Answers the snapshot's code, or the code of the last
    // constrained-point access when the element has a history; -1 when the index cannot grow. The
    // base stays locked for the caller and is not marked modified here.
    OSErr AjouterElement(ElemBase* elem, uint8_t first, uint8_t hold);
    // Room at the end holding a byte copy of element id (without its display lists), for a tool
    // that changes the copy and then adds it; *copy points at it. -1 when there is no such
    // element or memory is short.
    OSErr CreerDupliquer(uint32_t id, ElemBase** copy);
    // The function counter.
    uint32_t GetNOFonc() const { return fNOFonc; }
    void SetNOFonc(uint32_t n) { fNOFonc = n; }
    // Advances the function counter: a new operation.
    void IncNOFonc() { ++fNOFonc; }

    // Counts. The selected elements (kOperable all set) with an ID of at least fromId; the
    // members of their families; their families' total size in bytes; the total of every
    // element's family size. Each unlocks only when the base was not locked on entry.
    uint32_t GetNbSelection(uint32_t fromId = 1);
    // Whether an element is selected (stops at the first).
    bool HasSelection();
    uint32_t GetNbSelectionFamille();
    uint32_t GetTailleSelection();
    uint32_t GetTaille();

    // ---- Undo: up to four snapshots of the element records (BaseDDUndo.cpp)
    //
    // Before an operation changes the model, the element list is copied into a snapshot (slot 0
    // the newest); undo exchanges the live records with the newest snapshot and redo exchanges
    // them back, without copying. Only the element records are covered: the owned lists (layers,
    // styles, drawings...), the units and the settings are not part of a snapshot, and neither is
    // the function counter.

    // Takes a snapshot: nothing and 0 while the snapshot switch is on; -1 when the base keeps no
    // snapshots or the snapshot list cannot be made. The oldest snapshot (slot 3) is destroyed
    // and the others move back one place; the new one goes to slot 0 and the base is marked
    // modified. A copy that fails is dropped (slot 0 stays empty) with message 3 (Question1);
    // otherwise the undo count grows, up to 4. The redo count becomes 0. Answers the copy's code.
    OSErr ReserveData();
    // Undo: the live records and slot 0 exchanged (PermuteData), the slots turned towards the
    // front (0 takes 1, 1 takes 2, 2 takes 3, 3 takes the records undone); one undo less, one
    // redo more. Nothing when IsUndoable is false. The document is not used.
    void Undo(TKorDoc* doc);
    // Redo: the slots turned towards the back (0 takes 3, the records before the last undo),
    // one undo more, one redo less, then PermuteData. Nothing when IsRedoable is false.
    void Redo(TKorDoc* doc);
    // Slot 0 holds a snapshot, the undo count is not 0 and the base keeps snapshots.
    bool IsUndoable() const;
    // The redo count is not 0 and the base keeps snapshots.
    bool IsRedoable() const;
    // Exchanges the live element list (index, block, locks, used size) with slot 0, then gives
    // every record now in the base the base as its own; the model is marked modified (its box
    // and display list are stale). Nothing when slot 0 is empty.
    void PermuteData();
    // The undo slot i (0 the newest); null when empty or when the base keeps no snapshots.
    Liste* GetUndoSlot(int i) const { return i >= 0 && i < kNbUndo ? fUndo[i] : nullptr; }
    bool KeepsUndo() const { return fKeepUndo != 0; }
    // Whether a step was let go to keep the newest four: undo then stops short of the first
    // change made.
    bool HasDroppedUndo() const { return fUndoLache; }
    int32_t GetNbUndo() const { return fNbUndo; }
    int32_t GetNbRedo() const { return fNbRedo; }
    // What tells the last undo step apart: its snapshot and the undo and redo counts. A tool
    // whose later click adds to the step its earlier click took (the later dimensions of a row,
    // a room's label) notes the mark after that click; when the mark has changed since (a step
    // taken, undone or redone), the addition takes a step of its own.
    struct MarqueUndo {
        const Liste* cliche = nullptr;
        int32_t nbUndo = 0;
        int32_t nbRedo = 0;
        bool operator==(const MarqueUndo&) const = default;
    };
    MarqueUndo GetMarqueUndo() const { return {fUndo[0], fNbUndo, fNbRedo}; }
    // The snapshot switch the first addition of an operation was given (EtapeAnnulable holds it
    // on while its step is open).
    uint8_t GetSnapshotSwitch() const { return fSnapshotSwitch; }

    // ---- Undo steps (EtapeAnnulable.h)
    //
    // What a step set aside when it took its snapshot, so that a step abandoned (its operation
    // changed nothing) leaves the slots, the counts and the modified flag as they were.
    struct EtatUndo {
        bool pris = false;       // the step took a snapshot (the slots turned)
        Liste* cliche = nullptr; // its snapshot (slot 0 then; null when the copy failed)
        Liste* sorti = nullptr;  // the slot the snapshot pushed out (slot 3)
        std::string nomSorti;    // and its name
        int32_t nbUndo = 0;
        int32_t nbRedo = 0;
        bool lache = false;   // HasDroppedUndo before the step
        bool modifie = false; // the base's own modified flag
        OSErr code = 0;       // the snapshot's code
    };
    // ReserveData for a step named nom (the command's name; may be empty): the slot pushed out is
    // set aside in etat instead of destroyed. Nothing is taken (etat.pris false) while the
    // snapshot switch is on or when the base keeps no snapshots.
    OSErr ReserveData(EtatUndo& etat, std::string nom);
    // The step is kept: what it set aside is released.
    void ValiderData(EtatUndo& etat);
    // The step changed nothing: its snapshot is released, the slots turn back, the slot set
    // aside returns to slot 3, and the counts and the base's own modified flag are as before.
    // A step whose snapshot is no longer in slot 0 (another was taken since) is kept instead.
    void AbandonnerData(EtatUndo& etat);
    // The name of the step undo would take back, and of the one redo would carry out again;
    // empty when there is none or it was given none.
    const std::string& GetNomUndo() const;
    const std::string& GetNomRedo() const;

    // ---- Selection, hiding and grouping (BaseDDSelection.cpp)
    //
    // An element is selected when all of ElemBase::kOperable (0x83E3: selected, pickable,
    // displayed, selectable) are set; selecting sets kSelection and kListeGLPerimee. When a
    // document is given, the screen follows at once through the drawing of its main view
    // (DocHooks.h): a drawing pass is opened, each changed element is erased with its family
    // (not on an OpenGL device, which redraws from its display lists), changed, drawn again, and
    // the pass is closed. The walks lock the base and unlock it at the end only when it was not
    // locked on entry.

    // Selects every element that is pickable, displayed and selectable (0x83E2).
    void SelectAll(TKorDoc* doc);
    // Deselects every selected element (kSelection cleared, kListeGLPerimee set). The drawing
    // pass is opened and closed only when redraw is on; changed elements are drawn whenever a
    // document is given.
    void DeselectAll(TKorDoc* doc, uint8_t redraw);
    // One level of neighbours of the selection, found first (mark kMarque) and selected after,
    // so that an element selected here brings in nothing of its own:
    //   partners: for each selected, displayed element (0x3E1) and each of its children, the
    //   child's other parent;
    //   antecedents: for each selected, displayed element with a history (0x43E1), the elements
    //   its constrained points name; only those pickable and selectable are selected;
    //   dependants: for each selected, displayed element k, every later element (ID above k)
    //   pickable, displayed, selectable and with a history (0xC3E2) whose constrained points
    //   name k.
    void SelectConjoint(TKorDoc* doc);
    void SelectAntecedant(TKorDoc* doc);
    void SelectDependant(TKorDoc* doc);
    // Hides the selected elements (kAffUtilisateur cleared).
    void Cacher();
    // Shows every element again.
    void AnnulerCacher();
    // Toggles kAffUtilisateur on every element without father and mother.
    void InverserCacher();
    // Every element takes its layer's state (UpdateCalque).
    void CacherParCalque();
    // Hides every displayed element that is not selected and has neither father nor mother.
    void Isoler();
    // Shows the elements of one saved drawing under one layer setting (setting 0 or a missing
    // one: every layer enabled). The layers take the setting's states; every element gets the
    // display bits, keeps kAffDessin only when it belongs to the drawing and kAffCalque only
    // when its layer's state in the setting is shown (1 or 2), is deselected, and a
    // construction point (type 2) is not displayed.
    void ShowOnlyDrawingAndLayer(int32_t drawing, int16_t layerSetting);
    // Item callbacks of Liste::DoToAll: the element put in the current drawing; the element in
    // the current drawing only when its drawing flags hold the drawing number (int32_t) pointed
    // to.
    static void ShowAllDrawing(ElemListe* e, void*);
    static void ShowOnlyDrawing(ElemListe* e, void* drawing);
    // Moves the selected elements (or their whole families) to a layer, erasing those that the
    // layer hides and drawing those it shows; answers the number moved.
    uint32_t Selection2Calque(TKorDoc* doc, uint16_t layer, uint8_t wholeFamily);
    // Item callbacks: a selected element (kSelection) takes the layer (uint16_t), or the drawing
    // flags (DFlag), pointed to.
    static void ActionSetCalque(ElemListe* e, void* layer);
    static void ActionSetDFlag(ElemListe* e, void* flags);
    // Groups into a new group (Groupe.h) the elements from fromId up to the one before the group
    // that are selected, or, when pickable is on, that are pickable. Unless pickable is on, at
    // least two such elements must be selected. The group is made with the attributes of param
    // and added (AjouterElement(group, first, 0)); each member loses 0x8003, takes the group as
    // father and joins its chain in ID order; the group gets 0x87E2, and kSelection when select
    // is on. Answers the group's ID; 0 when nothing was grouped (too few elements, no room).
    uint32_t Grouper(ElemParam* param, uint8_t select, uint32_t fromId, uint8_t first,
                     uint8_t pickable);
    // Dissolves the selected groups: each member becomes selected, pickable, displayed and
    // selectable (0x87E3) and loses its father and father brother; the group loses 0x87E2 and its
    // first child and is killed with the function counter. Then the base is compacted; answers
    // the bytes freed.
    uint32_t Degrouper();
    // The mark of the two-pass selections, clear before and after them.
    static constexpr uint32_t kMarque = 0x400000;

    // ---- Deletion, duplication, clipboard and transformation (BaseDDEdition.cpp)
    //
    // Each works on whole families (an element with its children) and keeps the references
    // between elements consistent through the clone table (ElemBase.h). The edit commands take
    // the undo snapshot before calling them.

    // Kills the selected families with the function counter as death number, rebuilds the chain
    // of each killed child's other parent, advances the counter when newOperation is on,
    // compacts the base, and regenerates every history when the owner document's automatic
    // regeneration is on (DocHooks.h). A killed element that a history still names keeps its
    // record, dead, until no history names it.
    void Effacer(uint8_t newOperation);
    // The dialog that edits all the selected elements at once (the dialogs' hook); true when it
    // applied changes.
    bool EditAll(TKorDoc* doc);
    // Kills the joins (types 15, 16, 18) hanging on the selected elements, advances the counter
    // and compacts; answers the bytes freed.
    uint32_t EffaceLiaison();
    // Copies the selected families of this base into dest (this base or another). Room is made
    // in dest first (index entries and bytes): -1, both bases unchanged, when it cannot be.
    // Within one base the copies carry the selection and the originals are deselected; into
    // another base the copies take that base's layers and styles (MajListeAnnexe), dest's count
    // of references not brought along set to 0 first. Answers 0.
    OSErr Dupliquer(BaseDD* dest);
    // Makes room at once for `entrees` more elements of `octets` bytes in all (the identifier
    // table, then the data block), registering nothing; 0, or -1 when it cannot be made.
    OSErr ReserverPlace(uint32_t entrees, uint32_t octets);
    // Replaces the 3D accessory of that identifier by plain copies of its library's elements,
    // one set per copy of the accessory, and kills it (the accessories' hook; nothing for another
    // element, nothing changed when no room can be made).
    void ExploseAcc3D(uint32_t id);
    // Records that elements copied into this base from another could not bring along: an
    // element names a layer or a style of its source base, which its MajListeAnnexe adds to this
    // base's list; when the list cannot take it, the element names record 1 instead and counts
    // it here, so that the operation can tell the user.
    void CompterRenvoiPerdu() { ++fNbRenvoisPerdus; }
    uint32_t GetNbRenvoisPerdus() const { return fNbRenvoisPerdus; }
    // The copy buffer's contents (layers and elements) replaced by the selected families, whose
    // histories are then regenerated; the buffer stays empty when room cannot be made (-1; also
    // without a buffer, or when the buffer is this base), else 0. Without a buffer given, the
    // user's clipboard (gPressePapier).
    OSErr Copier(BaseDD* tampon);
    OSErr Copier();
    // Copier, then Effacer(0) when the copy was made: a cut never deletes what the buffer did
    // not receive.
    void Couper(BaseDD* tampon);
    void Couper();
    // When the copy buffer holds elements and this base has room for them: everything deselected
    // (with a redraw), the buffer's families copied here (the copies selected, at the end, with
    // the current operation's birth number), every history regenerated. Without a buffer given,
    // the user's clipboard.
    void Coller(TKorDoc* doc, BaseDD* tampon);
    void Coller(TKorDoc* doc);
    // Moves the selected families by m (copies 0 or 1), or makes copies - 1 successive copies,
    // each a copy of the one before moved by m, the originals left in place. Regenerates every
    // history afterwards when the owner document's automatic regeneration is on. -1 at the first
    // copy that cannot be made (the passes done stay done), else 0.
    OSErr Transformer(TMatrice4& m, uint32_t copies);

    // ---- Dimensions and texts (BaseDDCotation.cpp; the kinds' share through CotationHooks.h)

    // Replaces the chained linear dimension id (n sub-dimensions) by n single dimensions joining
    // its points 0-1, 1-2 ... (n-1)-n, selected, added as part of the current operation; the
    // chain is killed with the function counter as death number and leaves at the next
    // compaction. Nothing happens for a chain of fewer than two sub-dimensions, for an element
    // that is not a chain, or when room for the n dimensions cannot be made.
    void ExploseCotationL(uint32_t id);
    // The plain elements a text of another base becomes under a projection, added here. 0.
    OSErr CreerTexte(ElemBase* texte, Projection* projection);
    // An angular or linear dimension of another base under a projection: copied as a dimension
    // when its plane faces the projection plane under a parallel projection, otherwise exploded
    // like a text. -1 when the copy's record cannot be made, else 0.
    OSErr CreerCotaA(ElemBase* cotation, Projection* projection);
    OSErr CreerCotaL(ElemBase* cotation, Projection* projection);

    // ---- Modification

    // Advances the modification counter, sets the flag to on; when on is 0 also clears the
    // modified flag of every owned list.
    void Modified(uint8_t on) override;
    // The base's flag or any owned list's.
    bool IsModified() const;

    // ---- Owned lists

    // fn on the owned lists in this order: environments, sections, 3D accessory libraries,
    // door-frame libraries, 2D accessory libraries, layers, dimension styles, text styles, layer
    // settings, drawings, hatch styles (an absent list is passed as null).
    void DoToAllListe(void (*fn)(Liste*, void*), void* p);
    BddListe* GetAcc3Liste() const { return fAcc3; }
    BddListe* GetHuiListe() const { return fHui; }
    BddListe* GetAcc2Liste() const { return fAcc2; }
    EnvListe* GetListeEnvTrv() const { return fEnv; }
    DListe* GetDrawingListe() const { return fDessins; }
    CoupeListe* GetCoupeListe() const { return fCoupes; }
    LReglageCalque* GetReglageCalque() const { return fReglages; }
    LCalque* GetListeCalque() const { return fCalques; }
    SCotListe* GetListeStyleCot() const { return fStylesCot; }
    STxtListe* GetListeStyleTxt() const { return fStylesTxt; }
    SHachureListe* GetListeHachure() const { return fHachures; }
    // Replaces the 3D accessory list (the base owns the new one; the old one is destroyed).
    void SetAcc3BaseListe(BddListe* liste);
    // The 3D accessory list given up without being destroyed (null after): the caller puts it
    // back with SetAcc3BaseListe.
    BddListe* DetacherAcc3Liste() {
        BddListe* liste = fAcc3;
        fAcc3 = nullptr;
        return liste;
    }
    void SetAcc2BaseListe(BddListe* liste);
    // Copies p into the base's section list, destroys p and answers 1; 0 for null.
    int16_t SetCoupeListe(CoupeListe* p);

    // ---- Library items

    // The base of the n-th library document of a kind; null when the list is absent.
    BaseDD* GetAcc3Base(uint32_t n);
    BaseDD* GetHuiBase(uint32_t n);
    BaseDD* GetAcc2Base(uint32_t n);
    // Have the 3D accessory and door-frame lists load a library document chosen for the owner
    // document; the list's code, -1 without list.
    OSErr SetAcc3Base();
    OSErr SetHuiBase();
    // The elements that use library item n: 3D accessories that are not door frames, door
    // frames, 2D accessories.
    uint32_t GetNbUseAcc(uint32_t libraryId);
    uint32_t GetNbUseHui(uint32_t libraryId);
    uint32_t GetNbUseAcc2D(uint32_t libraryId);

    // ---- Units

    Unite* GetUniteLongeur() const { return fUnites[0]; }
    Unite* GetUnite(int i) const { return i >= 0 && i < 3 ? fUnites[i] : nullptr; }
    uint32_t GetUniteLongeurIndex() const { return fUniteIndex; }
    // The index alone, as a document file stores it; the length unit itself is not changed
    // (SetUniteLongeur(0) installs the unit of the index).
    void SetUniteLongeurIndex(uint32_t index) { fUniteIndex = index; }
    // Index 0: the base's own index. Nothing happens without application preferences, when a
    // non-zero index is the base's already, or when the application's unit list has no entry
    // there. Otherwise the base takes the index, the application preferences take it as their
    // current unit, and the entry's unit is copied into the base's length unit, which becomes
    // the shared display unit of lengths.
    void SetUniteLongeur(uint32_t index);

    // ---- Placement of a library item drawn inside another document

    void SetUseMatrice(uint8_t on) { fUseMatrice = on; }
    bool UseMatrice() const { return fUseMatrice != 0; }
    void SetMatrice(const TMatrice4* m, const XVecteur3* v);
    // The vector only when v is given.
    void GetMatrice(TMatrice4* m, XVecteur3* v) const;
    // With the switch on: the point transformed in place; the vector as the difference of the
    // images of its tip and of the origin; the length as the length of the image of (l, 0, 0),
    // negated when l is not positive (also answered). With the switch off nothing changes.
    void TransformePt(XPoint3* p) const {
        if (fUseMatrice) TransformePtMatrice(p);
    }
    void TransformePtMatrice(XPoint3* p) const;
    void TransformeVec(XVecteur3* v) const;
    double TransformeLongueur(double* l) const;

    // ---- Drawing parameters

    // While the switch is on, the elements of this base are drawn in the uniform colour.
    bool GetUseCouleurUniforme() const { return fUseCouleurUniforme != 0; }
    uint32_t GetCouleurUniforme() const { return fCouleurUniforme; }
    void SetCouleurUniforme(uint8_t on, uint32_t colour) {
        fUseCouleurUniforme = on;
        fCouleurUniforme = colour;
    }
    // The model's display list is to be rebuilt (set by every addition).
    bool GetReconstruireModele() const { return fReconstruireModele != 0; }
    void SetReconstruireModele(uint8_t on) { fReconstruireModele = on; }
    int32_t GetCompteModele() const { return fCompteModele; }
    void SetCompteModele(int32_t count) { fCompteModele = count; }
    uint32_t GetListeModele() const { return fListeModele; }
    void SetListeModele(uint32_t name) { fListeModele = name; }
    // The four display lists kept for the drawing devices and their three rebuild switches.
    uint32_t GetListeGL(int i) const { return i >= 0 && i < 4 ? fListesGL[i] : 0; }
    void SetListeGL(int i, uint32_t name) {
        if (i >= 0 && i < 4) fListesGL[i] = name;
    }
    uint8_t GetReconstruireGL(int i) const { return i >= 0 && i < 3 ? fReconstruireGL[i] : 0; }
    void SetReconstruireGL(int i, uint8_t on) {
        if (i >= 0 && i < 3) fReconstruireGL[i] = on;
    }
    uint32_t GetCouleurFond() const { return fCouleurFond; }
    void SetCouleurFond(uint32_t colour) { fCouleurFond = colour; }
    // The background colour itself: the document's views read it through this reference, so a
    // change shows at their next redraw.
    uint32_t* GetCouleurFondRef() { return &fCouleurFond; }
    bool GetClipBoite() const { return fClipBoite != 0; }
    void SetClipBoite(uint8_t on) { fClipBoite = on; }
    // Origin and direction point of a library item.
    void GetPointsReference(XPoint3* origin, XPoint3* direction) const;
    void SetPointsReference(const XPoint3& origin, const XPoint3& direction);
    ELBDD& GetCadreX() { return fCadreX; }
    ELBDD& GetCadreY() { return fCadreY; }
    // Whether the user placed the print origin (the print-frame tool, the print page), or a file
    // brought one other than (0, 0). An origin never placed leaves printing to place the pages
    // over what the view shows. Not stored: a file keeps only the two lengths.
    bool IsCadrePlace() const { return fCadrePlace || fCadreX.Get() != 0 || fCadreY.Get() != 0; }
    void SetCadrePlace(bool on) { fCadrePlace = on; }
    EReel& GetEchelle() { return fEchelle; }
    int32_t GetIndexPhoto() const { return fIndexPhoto; }
    void SetIndexPhoto(int32_t i) { fIndexPhoto = i; }
    const PhotoBase& GetPhoto() const { return fPhoto; }
    void SetPhoto(const PhotoBase& photo) { fPhoto = photo; }
    void GetPlanTravail(XPoint3* point, XVecteur3* normal) const;
    void SetPlanTravail(const XPoint3& point, const XVecteur3& normal);
    int32_t GetValeurDocument() const { return fValeurDocument; }
    void SetValeurDocument(int32_t v) { fValeurDocument = v; }
    int32_t GetValeurListeDessins() const { return fValeurListeDessins; }
    void SetValeurListeDessins(int32_t v) { fValeurListeDessins = v; }
    DFlag* GetDrawingFlags() { return &fDrawingFlags; }

    // ---- Bounding box

    // Every element fully displayed (kExplosion) and not a dependent face widens the box with
    // its own; markStale first makes each element's box stale (a dependent face's too). True
    // when some element had a box; the stored box is unchanged otherwise.
    bool CalculEncombrement(uint8_t markStale);
    // The box, recomputed only when the modification counter moved since the last computation;
    // answers 1.
    int16_t GetEncombrement(XPoint3* min, XPoint3* max);
    // The box as last computed, without computing it (both corners at the origin before the
    // first computation).
    void GetEncombrementStocke(XPoint3* min, XPoint3* max) const {
        *min = fMin;
        *max = fMax;
    }
    // Moves the whole model so that the box is centred on the origin.
    void Recentre();

    // ---- Traversal and clone

    // Each element in ID order that the visitor takes: modes 1 and 2 explode it, 3 traces it.
    // Unlocks at the end only when the base was not locked on entry; answers 0.
    int32_t Do(ProcAction& visitor);
    // The element records as a list (byte copy, then each element's EClone); into another base
    // also each owned list that exists in both, in the order of DoToAllListe. Answers the
    // elements' code. Undo slots, units, placement and view parameters are not copied.
    OSErr LClone(Liste* dest) override;

    // ---- Databases of the elements (the drawing a 2D accessory shows)
    //
    // An element keeps a database of its own here and names it by a number (0: none), never by
    // its address: element records are copied as bytes (undo snapshots, clones), and a copy must
    // not own what the original owns. Numbers are unique in the process, so that a number copied
    // into another base names nothing there. The databases go with this base.

    // Keeps db; its number (0 for no database).
    uint32_t GarderBaseElement(std::unique_ptr<BaseDD> db);
    // The database of that number this base keeps; null when it keeps none of that number.
    BaseDD* GetBaseElement(uint32_t n) const;
    // The database of that number given up by this base (null when it keeps none).
    std::unique_ptr<BaseDD> RendreBaseElement(uint32_t n);
    // Every one released (no element of this base names any any more).
    void OublierBasesElements() { fBasesElements.clear(); }

    // ---- Upkeep of the owned lists

    // Erases every drawing record that no element belongs to, then sorts the drawings by ID.
    void CompacteListe();
    // Each layer's occupancy: the total size of the elements on it.
    void MAJListeCalque();
    // Every 2D accessory marked for recomputation (flag 0x10000000), or every one when all,
    // recomputes its projected drawing.
    void RecalculAcc2(uint8_t all);
    // Every element of every library document of the three library lists is inside the clip.
    void SetAccListeVisibleClip();
    // Dimension style n of source added to this base's styles (an identical one reused);
    // answers its number, 0 when source has no such style.
    uint32_t CopyStyleCotationFromBase(BaseDD* source, uint32_t n);
    // Does nothing; answers 0.
    OSErr SetFileAutoPersParam(TKorDoc* doc);
    // Every drawing's occupancy: the total size of the elements that belong to it.
    void MAJListeElemD();
    // Every list number the owner document's settings records hold is kept valid for its list
    // (Liste::ForceInListe): the library numbers of the accessory, door-frame and 2D accessory
    // settings; the layer of the element, block, circle, contour, dimension, door-frame, mesh,
    // opening, point, segment, text and join settings; the section and environment numbers of
    // the perspective settings; the style numbers of the dimension and text settings. Nothing
    // without settings or for an absent list.
    void ForceInListe();
    // After the document's views are made: when the drawing list exists and is empty, a first
    // drawing named by message 13 with the number 1, padded with spaces to 32 characters; then
    // the base is marked not modified.
    void DoPostCreate();

    // ---- The style lists of a document preference file

    // The text, dimension and hatch styles as list chunks 'STX1', 'SCO1', 'HAC1' (each list
    // only when it exists), then 'FINI'. Answers the codes combined.
    OSErr WriteListePref(TKorFile* file);
    // Reads chunks (tag, then the list's chunk) up to and including 'FINI': the text, dimension
    // and hatch styles (a chunk of a list the base does not have is skipped); the document
    // reader adds the other chunks of a document. Answers 0, the failing chunk's code, or -1 for
    // a tag it does not know; the lists already read keep what they read.
    OSErr ReadListes(TKorFile* file, TKorDoc* doc);
    // Makes dest's three style lists copies of this base's (those both have); the codes.
    OSErr CopierListesStyles(BaseDD& dest);
    // Exchanges the three style lists with another base's (where both have them); each list
    // stays owned by the base that holds it afterwards.
    void EchangerListesStyles(BaseDD& other);

    // ---- Regeneration and history removal

    // Rebuilds element id from its history in work buffer 0 (a temporary buffer of exactly its
    // size when it is larger); answers 0, -1 when memory is short, or the element's code. A dead
    // or unborn element, or one with a death number, is skipped. When the rebuild or the resize
    // fails the element in the base is left as it was.
    int16_t ExecuteHistorique(uint32_t id);
    // With automatic off nothing; otherwise the four passes, the codes or-ed; run again (a few
    // times at most) while a join turns a block round in them, the codes of the last run.
    int16_t ExecuteAllHistorique(uint8_t automatic);
    // The stored corners of block id as the running full regeneration found them before its
    // first pass; false outside a full regeneration and for an element that had none then.
    bool GetCoinsAvantRegeneration(uint32_t id, XPoint3* bas, XPoint3* haut) const;
    // The stored ends of element id (a segment, ElemBase::GetBoutsStockes) as the running full
    // regeneration found them before its first pass; false outside a full regeneration and for
    // an element that had none then.
    bool GetBoutsAvantRegeneration(uint32_t id, XPoint3* first, XPoint3* second) const;
    // Whether a full regeneration is under way, and whether it has rebuilt element id from its
    // own history (a rebuild that answered 0). A block or opening edit is applied again only to
    // an element rebuilt so: one not rebuilt (it has no history, or its rebuild failed) still
    // holds the edit.
    bool RegenerationEnCours() const { return fCoinsAvant != nullptr; }
    bool ReconstruitDepuisHistoire(uint32_t id) const;
    // Told by a join that turned a block round during a full regeneration (its outline now runs
    // the other way from the corners the regeneration found): the joins run before it read that
    // block's far end where it stood, and the regeneration runs its passes again from what it
    // left (see ExecuteAllHistorique). Outside a full regeneration nothing.
    void NoterBlocRetourne() {
        if (fCoinsAvant) fBlocRetourne = true;
    }
    // Rebuilds the meshes hanging on element id; the codes or-ed, 0 without element or mesh.
    int16_t ExecuteAllEnfantMultiFaceHistorique(uint32_t id);
    // Drops the histories of every element (or of the selected families), then compacts the
    // base; answers the bytes freed.
    uint32_t EffaceAllHist();
    uint32_t EffaceHist();

    // ---- Consistency repair (BaseDDCleanUp.cpp)

    // Finds and repairs the inconsistencies of the model (children in the wrong parent, broken
    // family links, wrong use counts, degenerate geometry, impossible working planes, erased
    // layers still in use) by killing, relinking or resetting, compacts the base, regenerates
    // every history twice, and writes what it found to the report "CleanUp.txt" of the
    // preferences folder (Mac Roman lines ending with "\nFIN\n"). The checks and repairs run
    // even when the report cannot be written. The caller takes the undo snapshot.
    void CleanUp();

    // ---- Files

    // The element chunk under tag (see the top of this file). Answers the codes of the writes,
    // or kErrChunk when the records did not write what they declared. Unlocks only when the base
    // was not locked on entry.
    OSErr WriteListe(TKorFile* file, uint32_t tag) override;
    // Adds the element chunk's size: 12, then each record with its history.
    void DoNeedDataDiskSpace(int32_t& total);
    // Reads an element chunk (after its tag). The records read replace the base's only when the
    // whole chunk reads (a record that fails keeps its place as an ElemInconnu, counted by
    // GetNbIllisibles, and does not fail the chunk); otherwise the base keeps its elements, its
    // function counter and its count of records not read, and the stream is left at the chunk's
    // end. -1 when the chunk's framing is damaged or no room can be had.
    OSErr ReadListe(TKorFile* file) override;
    // Reads one element record (its type code first) of a chunk that ends at the file position
    // end, and adds it to the base. Answers 0 when the record took its place in the base, read
    // whole or kept as its bytes; *elemCode (when given) receives the element's own reading code:
    // 0 when it read whole, -1 for a type code that no kind reads, else the code of the failed
    // transfer or check. A record that fails is dropped from memory whatever its reader had
    // filled, and takes its place as an ElemInconnu holding its bytes (none when the file ends
    // inside it), the stream at the record's end, so that the IDs of the records after it do not
    // move; it adds 1 to GetNbIllisibles. A non-zero answer (the record's header cannot be read,
    // its length does not fit the chunk, no room) means the chunk cannot be read further.
    OSErr ReadElement(TKorFile* file, int32_t end, OSErr* elemCode);
    // The records of the last element chunk read that could not be read (ReadListe sets it,
    // ReadElement adds to it). Each is kept in the base as an ElemInconnu: it is not shown, but
    // a save writes it back as it was read.
    uint32_t GetNbIllisibles() const { return fNbIllisibles; }

    // The edges of a block (every bit of its visibility).
    static constexpr uint32_t kToutesAretesBloc = 0x3FFFF;

    // Chunks of a file that no reader of this program knows (written by a later version): each
    // is kept as its tag and payload and written back unchanged after the known chunks, so that
    // saving the document loses nothing the later version stored.
    struct ChunkInconnu {
        uint32_t tag = 0;
        std::string octets;
    };
    const std::vector<ChunkInconnu>& GetChunksInconnus() const { return fChunksInconnus; }
    void AjouterChunkInconnu(uint32_t tag, std::string octets) {
        fChunksInconnus.push_back({tag, std::move(octets)});
    }

    // ---- Spatial index (IndexSpatial.h)

    // The index of the elements' boxes, made at the first use and kept by the base; it follows
    // the base's changes on its own before each search.
    IndexSpatial& GetIndexSpatial();
    // How many elements were rebuilt from their histories (ExecuteHistorique) in the base's life:
    // one of the stamps the index checks.
    uint32_t GetNbRegenerations() const { return fNbRegenerations; }

    // ---- Element filters: true excludes the element (tools pass them when they pick)

    static bool BlocSeul(ElemBase* e);
    static bool SegmentSeul(ElemBase* e);
    static bool CercleSeul(ElemBase* e);
    static bool SegmentOuCercle(ElemBase* e);
    static bool SegmentBlocCercle(ElemBase* e);
    static bool ContourSeul(ElemBase* e);
    static bool ContourPieceSeul(ElemBase* e);
    static bool Acc2DSeul(ElemBase* e);
    static bool Acc3DSeul(ElemBase* e);
    static bool UneCotation(ElemBase* e);
    static bool UneCotationL(ElemBase* e);
    static bool ElementAvecPlan(ElemBase* e);
    // Openings always; other elements only without father and with every display bit.
    static bool Visible(ElemBase* e);

private:
    // WriteListe for a stream that cannot say its position: the records' sizes counted first, for
    // the chunk's length, then the records written.
    OSErr WriteListeEnDeuxPasses(TKorFile* file, uint32_t tag);
    // Records lie at multiples of 8 bytes in the block (Liste.h): the room n records of `size`
    // bytes in all take, kept within half the 32-bit range.
    static uint32_t Place(uint32_t size, uint32_t n);

    // Builds the element of a kind in place (room bytes available) and reads its record from the
    // layer on with the reader the code chose, without its history; *code is the reader's.
    ElemBase* InitElem(void* place, uint32_t room, const ElemTypeTable::Lecture& lecture,
                       TKorFile* file, OSErr* code);
    // Builds and reads the element of a record whose header was read (its bytes end at
    // recordEnd), of the kind its code reads as, at the end of the block, with its history. *out
    // is the element when it read whole; otherwise null, the element made in the room destroyed,
    // and *code says why. *taille receives the size the element keeps (its object part
    // and its history). Non-zero only when no room can be had.
    OSErr LireElement(TKorFile* file, const ElemTypeTable::Lecture& lecture, int32_t recordEnd,
                      ElemBase** out, OSErr* code, uint32_t* taille);
    // The owned lists made, with their defaults; the combined codes.
    OSErr CreerListes(uint8_t keepUndo, uint8_t full);
    OSErr CreerUnites();
    uint32_t CompterUtilisations(uint32_t libraryId, bool (*kind)(ElemBase*));

    // The corners noted by the running full regeneration (BaseDDRegeneration.cpp); null outside.
    // Dupliquer: the face meshes marked for copying whose block's join at that face is not
    // copied lose their mark; answers the blocks copied without any of their joins.
    std::vector<uint32_t> LaisserMaillagesSansRaccord(uint32_t count);
    struct CoinsRegeneration;
    const CoinsRegeneration* fCoinsAvant = nullptr;
    // One run of the four passes of ExecuteAllHistorique; retourne tells whether a join turned a
    // block round in it, relire whether it moved a block kept without history that has openings,
    // boucle how far (the largest move of a corner, 0 for none) it moved a block kept without
    // history on which one join reads a face that another join moves (see JointsEnBoucle).
    int16_t ExecuteAllHistoriqueUneFois(bool& retourne, bool& relire, double& boucle);
    bool fBlocRetourne = false;

    XPoint3 fMin;
    XPoint3 fMax;
    uint32_t fNOFonc = 1;
    uint32_t fNbIllisibles = 0;
    std::vector<ChunkInconnu> fChunksInconnus;
    std::map<uint32_t, std::unique_ptr<BaseDD>> fBasesElements;
    uint32_t fNbRenvoisPerdus = 0;
    BddListe* fAcc3 = nullptr;
    BddListe* fHui = nullptr;
    BddListe* fAcc2 = nullptr;
    Liste* fUndo[kNbUndo] = {};
    // The names of the steps whose snapshots the slots hold.
    std::string fNomUndo[kNbUndo];
    int32_t fNbUndo = 0;
    int32_t fNbRedo = 0;
    bool fUndoLache = false;
    uint8_t fKeepUndo = 0;
    EnvListe* fEnv = nullptr;
    DListe* fDessins = nullptr;
    CoupeListe* fCoupes = nullptr;
    uint32_t fUniteIndex = 1;
    Unite* fUnites[3] = {};
    LReglageCalque* fReglages = nullptr;
    LCalque* fCalques = nullptr;
    SCotListe* fStylesCot = nullptr;
    STxtListe* fStylesTxt = nullptr;
    SHachureListe* fHachures = nullptr;
    uint8_t fUseMatrice = 0;
    TMatrice4 fMatrice;
    XVecteur3 fVecteurMatrice;
    uint8_t fUseCouleurUniforme = 0;
    uint32_t fCouleurUniforme = 0;
    XPoint3 fRefOrigine;
    XPoint3 fRefDirection;
    uint8_t fClipBoite = 0;
    uint32_t fCouleurFond = 0;
    uint32_t fListesGL[4] = {};
    uint8_t fReconstruireGL[3] = {1, 1, 1};
    ELBDD fCadreX;
    ELBDD fCadreY;
    bool fCadrePlace = false;
    EReel fEchelle;
    int32_t fIndexPhoto = 0;
    PhotoBase fPhoto;
    XPoint3 fPlanPoint;
    XVecteur3 fPlanNormale;
    int32_t fValeurDocument = 0;
    int32_t fValeurListeDessins = 0;
    DFlag fDrawingFlags;
    // Held on by an open undo step (EtapeAnnulable), and set by AjouterElement's first addition
    // while no step is open.
    friend class EtapeAnnulable;
    void SetSnapshotSwitch(uint8_t on) { fSnapshotSwitch = on; }
    uint32_t fEtapesOuvertes = 0;
    uint8_t fSnapshotSwitch = 0;
    int32_t fCompteModele = -1;
    uint8_t fReconstruireModele = 1;
    uint32_t fListeModele = 0;
    int32_t fCompteBoite = -1;
    uint32_t fNbRegenerations = 0;
    IndexSpatial* fIndexSpatial = nullptr;
};

// The clipboard: the base that copied elements go to, from AtLaunch to AtExit; null outside.
extern BaseDD* gPressePapier;

// Restores the lock state of a base: a base unlocked when the guard was made is unlocked again
// when it ends (every address obtained meanwhile becomes invalid), a locked one stays locked.
class VerrouBase {
public:
    explicit VerrouBase(Liste* base) : fBase(base), fVerrouillee(base && base->IsLocked()) {}
    ~VerrouBase() {
        if (fBase && !fVerrouillee) fBase->Unlock();
    }
    VerrouBase(const VerrouBase&) = delete;
    VerrouBase& operator=(const VerrouBase&) = delete;

private:
    Liste* fBase;
    bool fVerrouillee;
};
