/*
 * Sets up a document's element list and appends records to it, either elements already built in
 * place or elements read from a file. Both paths end in AjouterNouveau, which turns the room
 * handed out by GetNouveau into a numbered record. ReadElement sizes that room, has InitElem build
 * the object and read it, then adds the history and settles the final size before registering.
 * Unlocking the base invalidates addresses into its block, so an element pointer must not be kept
 * across it.
 */
#include "model/BaseDD.h"

#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "foundation/TMemo.h"
#include "model/ElemTypeTable.h"
#include "model/Element3D.h"
#include "model/Historique.h"
#include "model/LCalque.h"
#include "model/PntC.h"

#include "platform/files/TFile.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kTailleInitiale = 10;
// The kind built in the room of a record whose type code no kind reads: a group, once groups
// are registered, else a plain Element3D.
constexpr uint32_t kTypeGroupe = 7;

// Takes the larger of the two sizes because InitElem builds either a group or a plain Element3D in
// this room, depending on what the table holds.
uint32_t TaillePlaceholder() {
    ElemTypeTable::Lecture groupe;
    if (ElemTypeTable::Trouver(kTypeGroupe, &groupe))
        return std::max(groupe.genre->taille, uint32_t(sizeof(Element3D)));
    return uint32_t(sizeof(Element3D));
}

} // namespace

BaseDD::BaseDD() : fCouleurUniforme(ColorFromClut(0)) {}

BaseDD::~BaseDD() {
    delete fCalques;
}

OSErr BaseDD::IBaseDD(void* owner) {
    OSErr err = IListe(kType, owner, kTailleInitiale);
    // A list made by an earlier call is kept and initialised again, not replaced.
    if (!fCalques) fCalques = new (std::nothrow) LCalque;
    if (!fCalques) return OSErr(err | kMemoFull);
    OSErr code = fCalques->IListe(LCalque::kType, this, kTailleInitiale);
    if (code == 0) {
        if (!fCalques->AddECalque(GetKorMessage(401)) || !fCalques->AddECalque(GetKorMessage(402)))
            code = kMemoFull;
    }
    err = OSErr(err | code);
    // Adding the two layers may count as a change, so the marks are cleared last, on the layer
    // list and then on the base.
    fCalques->Modified(0);
    Modified(0);
    return err;
}

ElemBase* BaseDD::GetElem(uint32_t id) {
    return static_cast<ElemBase*>(GetElement(id));
}

// The element is reached through its new ID, not through the pointer passed in, so it must be the
// one built in the room last obtained from GetNouveau.
OSErr BaseDD::AjouterElement(ElemBase*, uint8_t first, uint8_t hold) {
    if (first) fSnapshotSwitch = hold;
    uint32_t id = AjouterNouveau();
    if (!id) return -1;
    ElemBase* elem = GetElem(id);
    elem->SetTailleMax(elem->GetTaille());
    fReconstruireModele = 1;
    // With the counter at 5, the first element is born at 5 and the counter moves to 6; the next
    // ones of the operation take 6 - 1 = 5.
    if (first)
        elem->SetNaissance(fNOFonc++);
    else
        elem->SetNaissance(fNOFonc - 1);
    OSErr code = 0;
    Historique* history = nullptr;
    if (elem->GetHistorique(&history) == 0 && history) {
        for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
            PntC point;
            code = history->GetPntC(&point, i);
            // A point may name no element: GetElem then answers null and no use is counted.
            if (ElemBase* e = GetElem(point.GetId1())) e->IncNbUtilisation(1);
            if (ElemBase* e = GetElem(point.GetId2())) e->IncNbUtilisation(1);
        }
    }
    return code;
}

// The room and the base are set before reading, so the kind's reader finds them in place. The
// table's own reader is preferred, with the element's Read used when the table gives none.
ElemBase* BaseDD::InitElem(void* place, uint32_t room, uint32_t type, TKorFile* file, OSErr* code) {
    ElemTypeTable::Lecture lecture;
    bool known = ElemTypeTable::Trouver(type, &lecture);
    ElemTypeTable::Lecture groupe;
    ElemBase* elem = nullptr;
    if (known)
        elem = lecture.genre->construire(place);
    else if (ElemTypeTable::Trouver(kTypeGroupe, &groupe))
        elem = groupe.genre->construire(place);
    else
        elem = ::new (place) Element3D;
    elem->SetTailleMax(room);
    elem->SetBase(this);
    if (!known)
        *code = -1;
    else
        *code = lecture.lire ? lecture.lire(elem, file) : elem->Read(file);
    return elem;
}

OSErr BaseDD::ReadElement(TKorFile* file, int32_t end, OSErr* elemCode) {
    namespace files = platform::files;
    Unlock();
    if (elemCode) *elemCode = 0;
    uint32_t type = 0;
    int32_t length = 0;
    uint32_t stored = 0; // the record size when written: not used to size anything
    if (OSErr err = OrErr({file->Read(&type), file->Read(&length), file->Read(&stored)}))
        return err;
    int32_t start = 0;
    if (OSErr err = file->GetDataMark(start)) return err;
    // The length covers the stored size just read, hence the 4 taken off: a length of 24 with the
    // mark at 100 ends the record at 120. The sum is made in 64 bits so that a huge length cannot
    // wrap past the check.
    if (length < 4 || int64_t(start) + (length - 4) > int64_t(end)) return kErrRecord;
    const int32_t recordEnd = start + (length - 4);

    // The room of the kind's object, and of its own variable data when it keeps some.
    ElemTypeTable::Lecture lecture;
    uint64_t room = TaillePlaceholder();
    if (ElemTypeTable::Trouver(type, &lecture)) {
        room = lecture.genre->taille;
        if (lecture.genre->queue) room += lecture.genre->queue(uint32_t(length - 4));
    }
    // Keeps the narrowing to 32 bits exact and leaves a margin of one alignment for rounding up.
    if (room > UINT32_MAX - Liste::kAlignement) return kErrRecord;
    void* place = GetNouveau(uint32_t(room));
    if (!place) return kErrRecord;
    OSErr code = 0;
    ElemBase* elem = InitElem(place, uint32_t(room), type, file, &code);

    // The history: its counts checked against what the record has left, then room for exactly
    // that history.
    int32_t mark = 0;
    // A reader that ran beyond its own record has consumed bytes of the next one, so this counts
    // as a failure even when each transfer succeeded.
    if (code == 0 && (code = file->GetDataMark(mark)) == 0 && mark > recordEnd) code = kErrRecord;
    if (code == 0 && elem->HasHistorique()) {
        uint32_t n = 0;
        uint32_t function = 0;
        uint32_t m = 0;
        uint32_t offset = 0;
        code = Historique::LireComptes(file, &n, &function, &m);
        uint64_t size = Historique::Taille(n, m);
        // The size the counts call for must fit in the bytes left in the record before it is used
        // to ask for memory.
        if (code == 0 && (!elem->GetHistoriqueOffset(&offset) || size > uint64_t(recordEnd - mark)))
            code = Historique::kErrTaille;
        // With the history at offset 200, 150 bytes of it and room for 300, the room is asked for
        // again at 350.
        if (code == 0 && offset + size > elem->GetTailleMax()) {
            uint64_t needed = offset + size;
            if (needed > UINT32_MAX - Liste::kAlignement) return kErrRecord;
            Unlock(); // the block grows: the record's bytes move with it
            place = GetNouveau(uint32_t(needed));
            if (!place) return kErrRecord;
            elem = static_cast<ElemBase*>(place);
            elem->SetTailleMax(uint32_t(needed));
        }
        if (code == 0) code = elem->ReadHistoriques(file);
    }
    if (code == 0 && (code = file->GetDataMark(mark)) == 0 && mark > recordEnd) code = kErrRecord;
    if (code != 0) {
        elem->FlagON(ElemBase::kMort);
        elem->FlagOFF(ElemBase::kHistorique);
    }
    // Whatever was read, the next record starts here; this is what lets the caller go on after a
    // failed element.
    file->SetDataMark(recordEnd, files::kFromStart);

    elem->FlagON(ElemBase::kAffDessin | ElemBase::kAffClip);
    elem->Modified();
    // The record keeps its object part and its history, within the room it was given.
    uint32_t offset = 0;
    uint32_t size = elem->GetTaille();
    if (elem->GetHistoriqueOffset(&offset)) size = offset + elem->GetTailleHistorique();
    // A size beyond the room would take in bytes that were never reserved, so it is cut back and
    // the element kept dead.
    if (size > elem->GetTailleMax()) {
        size = elem->GetTailleMax();
        elem->FlagON(ElemBase::kMort);
        elem->FlagOFF(ElemBase::kHistorique);
        if (code == 0) code = kErrRecord;
    }
    elem->SetTaille(size);
    uint32_t naissance = elem->GetNaissance();
    uint32_t deces = elem->GetDeces();
    if (!AjouterNouveau()) return kErrRecord;
    // The counter never falls behind a birth or death that was read; ExecuteHistorique would
    // otherwise skip an element born after the counter.
    fNOFonc = std::max({fNOFonc, naissance, deces});
    if (elemCode) *elemCode = code;
    Unlock();
    return 0;
}
