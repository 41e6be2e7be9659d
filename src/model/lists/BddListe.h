#pragma once
// The list of library documents of one kind a document uses: 3D accessories ('ACC3'), door frames
// ('HUI3') or 2D accessories ('ACC2'). Each entry names a library document, loaded into a
// database of its own on first use; accessories name their library by its position in the list.
//
// The entries, their loading and their chunks belong to the building elements, which install a
// factory (gFabrique) that makes their own list class. Until then a database gets this plain
// list: no entry, no library base, and choosing a library is cancelled; the entries of a chunk it
// reads are counted as not found.
//
// Library nesting while a document is read: a library list chunk is read one level deeper
// (gNiveau, the deepest level reached in gNiveauMax), and the entries whose library document
// cannot be had are counted in slot gNiveauBuf of gElemBddListeNotFound: slot 0 for the
// document's own lists, slot 1 for those of the library documents read on its behalf. The
// document reader adds the counts of each list to its kind's, gAccessoireNotFound ('ACC1'),
// gHuisserieNotFound ('HUI1') or gAccessoire2NotFound ('AC21'); the document sets them all to 0
// before it reads a file and reports them afterwards.

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>
#include <filesystem>

class BaseDD;
class TKorDoc;
class TKorFile;

extern int32_t gNiveau;
extern int32_t gNiveauMax;
extern int32_t gNiveauBuf;
extern int32_t gElemBddListeNotFound[2];
extern int32_t gAccessoireNotFound[2];
extern int32_t gHuisserieNotFound[2];
extern int32_t gAccessoire2NotFound[2];
// Every counter above back to 0.
void ResetBibliothequesNotFound();

class BddListe : public ListeTrier {
public:
    static constexpr uint32_t kTypeAcc3 = FourCC("ACC3");
    static constexpr uint32_t kTypeHui = FourCC("HUI3");
    static constexpr uint32_t kTypeAcc2 = FourCC("ACC2");
    // The bytes an entry is stored in.
    static constexpr uint32_t kTailleEntree = 260;

    // Makes the list object a database owns for a kind (the type is given to IListe after).
    using Fabrique = BddListe* (*)();
    static Fabrique gFabrique;
    static void ResetFabrique() { gFabrique = nullptr; }
    // Through the installed factory, else a plain list; null when memory is short.
    static BddListe* Creer();

    BddListe() = default;

    // The database of library entry id (1-based), loaded on first use; null for 0, beyond the
    // list, or when it cannot be loaded.
    virtual BaseDD* GetAccBase(uint32_t id);
    // Lets the user choose a library document and adds it; answers its code (-1: cancelled).
    virtual OSErr SetAccBase(TKorDoc* doc);
    // Checks that every library of the list can still be had (the plain list has none).
    virtual void UpdateAll(TKorDoc*) {}
    // The ID in this list of the library that entry id of source names (an entry of the same
    // name, else a new one copied from it): accessories copied from another document keep their
    // library. 0 when it cannot be had (the plain list has no entries).
    virtual uint32_t AjouterDepuis(BddListe& source, uint32_t id);
    // The file-system path of entry id's library document or image file; empty for none (the
    // plain list has no entries).
    virtual std::filesystem::path GetChemin(uint32_t id);

    // The plain list cannot load a library: it passes over the entries of its chunk (after the
    // tag), counts each one that is not erased as not found (gElemBddListeNotFound) and stays
    // empty. kErrChunk for a chunk whose count its length cannot hold; the stream is left at the
    // chunk's end (or the file's, when the chunk claims more than the file holds).
    OSErr ReadListe(TKorFile* file) override;
};
