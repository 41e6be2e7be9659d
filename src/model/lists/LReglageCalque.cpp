/*
 * Captures the states of a document's layers in a named setting and puts them back later. The
 * values sit directly behind the object in its list record, so a setting is constructed in place
 * in memory obtained from the list, and its room must be set before any value is written. Size
 * says what the record uses, room what it may use, and the value count must stay within the room.
 * New settings are filled and then named in the dialog; stored ones are read into the largest room
 * and then cut down.
 */
#include "model/lists/LReglageCalque.h"

#include "foundation/TKorFile.h"
#include "model/lists/LCalque.h"

#include <cstring>
#include <new>

EReglageCalque::ReglageDialog EReglageCalque::gReglageDialog = nullptr;
LReglageCalque::DocCalquesHook LReglageCalque::gDocCalques = nullptr;

EReglageCalque::EReglageCalque() {
    SetTaille(sizeof(EReglageCalque));
}

int16_t* EReglageCalque::Valeurs() {
    // The values lie right after the fixed part, inside the record's room.
    return reinterpret_cast<int16_t*>(reinterpret_cast<unsigned char*>(this) +
                                      sizeof(EReglageCalque));
}

// Derives the number of 16-bit values that fit behind the fixed part: 21 spare bytes give 10. The
// first test keeps the unsigned subtraction from wrapping when the room is smaller than the fixed
// part.
int32_t EReglageCalque::Capacite() const {
    uint32_t room = GetTailleMax();
    if (room < sizeof(EReglageCalque)) return 0;
    uint32_t n = (room - uint32_t(sizeof(EReglageCalque))) / 2;
    return n > uint32_t(kMaxCalques) ? kMaxCalques : int32_t(n);
}

int16_t EReglageCalque::IEReglageCalque(std::string_view name, LCalque* layers) {
    uint32_t count = layers ? layers->GetNbElem() : 0;
    if (count > uint32_t(kMaxCalques) || GetTailleMax() < TailleFor(int32_t(count))) return -1;
    // The count must be set before SetState, whose loop runs up to it, and the room has been
    // checked by then, so the values fit.
    fNb = int32_t(count);
    SetName(name);
    SetState(layers);
    SetTaille(TailleFor(fNb));
    return 0;
}

void EReglageCalque::SetState(LCalque* layers) {
    if (!layers) return;
    int16_t* values = Valeurs();
    for (int32_t i = 1; i <= fNb; ++i) {
        auto* layer = static_cast<ECalque*>(layers->GetElement(uint32_t(i)));
        if (!layer) break;
        int16_t state = layer->GetState();
        // The displayable mark travels in the same number as the state: a layer in state 2 that is
        // not displayable gives 10, and GetState splits it into 2 and a cleared mark.
        values[i - 1] = layer->GetAffichable() ? state : int16_t(state + kNonAffichable);
    }
    layers->Unlock();
}

void EReglageCalque::GetState(LCalque* layers) {
    if (!layers) return;
    const int16_t* values = Valeurs();
    uint32_t count = layers->GetNbElem();
    for (uint32_t i = 1; i <= count; ++i) {
        auto* layer = static_cast<ECalque*>(layers->GetElement(i));
        if (!layer) break;
        if (i <= uint32_t(fNb)) {
            int16_t value = values[i - 1];
            if (value & kNonAffichable) {
                layer->SetState(int16_t(value - kNonAffichable));
                layer->Affichable(0);
            } else {
                layer->SetState(value);
                layer->Affichable(1);
            }
        } else {
            // Layers created after the snapshot have no stored value. With three values and five
            // layers, layers 4 and 5 are hidden.
            layer->SetState(ECalque::kCache);
            layer->Affichable(1);
        }
    }
    layers->Unlock();
}

int16_t* EReglageCalque::GetCalquePos(int32_t n) {
    if (n < 1 || n > fNb) return nullptr;
    return Valeurs() + (n - 1);
}

int16_t EReglageCalque::SetNbCalques(int32_t n) {
    if (n < 0 || n > Capacite()) return -1;
    int16_t* values = Valeurs();
    // Only growth needs filling; when n is smaller than the current count the loop does not run
    // and the values past n are simply no longer counted.
    for (int32_t i = fNb; i < n; ++i)
        values[i] = 0;
    fNb = n;
    uint32_t room = GetTailleMax();
    SetTaille(TailleFor(n));
    // SetTaille brings the room down to the new size, so the earlier room is put back to let the
    // setting grow again.
    SetTailleMax(room);
    return 0;
}

void EReglageCalque::GetName(std::string& name) const {
    name.assign(fName, strnlen(fName, kNameSize));
    if (name.empty()) name = "UnNamed Layer Setting";
}

void EReglageCalque::SetName(std::string_view name) {
    std::memset(fName, 0, kNameSize);
    std::memcpy(fName, name.data(), name.size() < kNameSize ? name.size() : kNameSize);
}

int16_t EReglageCalque::Effacer() {
    fEfface = 1;
    return 0;
}

uint8_t EReglageCalque::Edit(TKorDoc* doc) {
    if (!gReglageDialog) return 0;
    // Takes the raw field instead of calling GetName, so the substitute text for an unnamed
    // setting is not offered and saved as a real name. An empty answer is accepted.
    std::string name(fName, strnlen(fName, kNameSize));
    if (!gReglageDialog(doc, name)) return 0;
    SetName(name);
    return 1;
}

OSErr EReglageCalque::Read(TKorFile* file) {
    int32_t n = int32_t(kNameSize);
    OSErr err = file->Read(fName, &n);
    if (!err && n != int32_t(kNameSize)) err = kErrEndOfFile;
    int32_t count = 0;
    err = OSErr(err | file->Read(&count));
    if (err) return err;
    // The count comes from the file and must be checked before the loop, which writes that many
    // values behind the object.
    if (count < 0 || count > kMaxCalques || count > Capacite()) return -1;
    int16_t* values = Valeurs();
    for (int32_t i = 0; i < count; ++i) {
        if (OSErr e = file->Read(&values[i])) return e;
    }
    // Set only once every value has been read, so a failed read leaves the previous count.
    fNb = count;
    uint32_t room = GetTailleMax();
    SetTaille(TailleFor(count));
    SetTailleMax(room);
    return 0;
}

OSErr EReglageCalque::Write(TKorFile* file) {
    int32_t n = int32_t(kNameSize);
    OSErr err = OrErr({file->Write(fName, &n), file->Write(&fNb)});
    const int16_t* values = Valeurs();
    for (int32_t i = 0; i < fNb; ++i)
        err = OSErr(err | file->Write(&values[i]));
    return err;
}

// ---- List

int16_t LReglageCalque::AddNewLCalque(TKorDoc* doc) {
    return AddNewLCalque(doc, gDocCalques ? gDocCalques(doc) : nullptr);
}

int16_t LReglageCalque::AddNewLCalque(TKorDoc* doc, LCalque* layers) {
    if (!layers) return 0;
    uint32_t count = layers->GetNbElem();
    if (count > uint32_t(EReglageCalque::kMaxCalques)) return 0;
    uint32_t room = EReglageCalque::TailleFor(int32_t(count));
    void* place = GetNouveau(room);
    if (!place) {
        Unlock();
        return 0;
    }
    auto* setting = ::new (place) EReglageCalque;
    // The constructor leaves room for the fixed part alone; without this call IEReglageCalque
    // would refuse any document that has layers.
    setting->SetTailleMax(room);
    if (setting->IEReglageCalque("", layers) == 0 && setting->Edit(doc)) {
        AjouterNouveau();
    } else {
        // Placement new calls for an explicit destructor call; the record does not join the list
        // because AjouterNouveau is not reached.
        setting->~EReglageCalque(); // not added
    }
    Unlock();
    // Also reached when the dialog is cancelled, so 1 does not prove that a setting was added.
    return 1;
}

namespace {

// Each setting is read into room for the most values a setting may hold, then cut to its own.
OSErr ReadOneSetting(Liste& into, TKorFile* file, void*) {
    // The count is not known until Read has begun, so room is taken for 32000 values, 64000 bytes
    // beyond the fixed part.
    uint32_t room = EReglageCalque::TailleFor(EReglageCalque::kMaxCalques);
    void* place = into.GetNouveau(room);
    if (!place) return -1;
    auto* setting = ::new (place) EReglageCalque;
    setting->SetTailleMax(room);
    if (OSErr err = setting->Read(file)) {
        setting->~EReglageCalque();
        return err;
    }
    // Read puts the large room back after sizing the record, so it is cut here, before the record
    // is added.
    setting->SetTaille(EReglageCalque::TailleFor(setting->GetNbCalques()));
    return into.AjouterNouveau() ? 0 : OSErr(-1);
}

} // namespace

OSErr LReglageCalque::ReadListe(TKorFile* file) {
    OSErr err = ReadChunk(file, &ReadOneSetting, nullptr, uint32_t(EReglageCalque::kDiskFixed));
    if (!err) Compacter();
    return err;
}
