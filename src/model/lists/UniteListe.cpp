/*
 * Builds, edits and stores the entries of the unit list. An entry is made by Nouveau and joins the
 * list only with AjouterNouveau; DialAdd destroys by hand an entry it gives up between the two.
 * Editing works on a scratch unit and reaches the entry only on OK.
 */
#include "model/lists/UniteListe.h"

#include "foundation/ELBDD.h"
#include "foundation/TKorFile.h"
#include "model/settings/PreferenceApp.h"
#include "model/services/Questions.h"

#include "platform/system/Locale.h"

#include <new>

ElemUnite::UniteDialog ElemUnite::gUniteDialog = nullptr;
UniteListe::DocUniteHook UniteListe::gDocUnite = nullptr;
UniteListe::FrontDocHook UniteListe::gFrontDoc = nullptr;

ElemUnite::ElemUnite() {
    SetTaille(sizeof(ElemUnite));
}

void ElemUnite::GetName(std::string& name) const {
    name = fUnite.GetNamePtr();
}

int16_t ElemUnite::Effacer() {
    fEfface = 1;
    return 0;
}

bool ElemUnite::IsNotUsed(void*) {
    // Without preferences there is no current unit, so the entry counts as unused.
    return !(gPref && uint32_t(gPref->fUniteCourante) == GetID());
}

uint8_t ElemUnite::Edit(TKorDoc* doc) {
    if (!gUniteDialog) return 0;
    Unite scratch;
    // Copied by value before the swap, since the shared unit has to be put back whether the dialog
    // is confirmed or cancelled.
    scratch.IUnite(&fUnite);
    // Every length the dialog shows (its sample) follows the unit being edited.
    Unite previous = ELBDD::gUniteLongueur;
    ELBDD::SetUnit(&scratch);
    bool confirmed = gUniteDialog(doc, scratch);
    ELBDD::SetUnit(&previous);
    if (!confirmed) return 0;
    fUnite.IUnite(&scratch);
    return 1;
}

OSErr ElemUnite::Read(TKorFile* file) {
    return OrErr({file->Read(&fEfface), fUnite.Read(file)});
}

OSErr ElemUnite::Write(TKorFile* file) {
    return OrErr({file->Write(&fEfface), fUnite.Write(file)});
}

uint32_t UniteListe::StoreUnite(const Unite* unit) {
    ElemUnite* entry = Nouveau<ElemUnite>();
    if (!entry) return 0;
    entry->GetUnitePtr()->IUnite(unit);
    entry->SetTaille(sizeof(ElemUnite));
    // Replaces the shortened texts left by IUnite; with a null unit the entry keeps what IUnite
    // gave it.
    if (unit) *entry->GetUnitePtr() = *unit; // an exact copy, the texts whole
    return AjouterNouveau();
}

int16_t UniteListe::AddSomeUnit() {
    static constexpr int16_t kDenominateurs[] = {2, 4, 8, 16, 32, 64, 128, 256};
    // The decimal units write the separator of the user's locale: a point under the C and
    // English locales, a comma under French or German ones (any other separator: a comma).
    const char separateur = platform::system::DecimalSeparator() == "." ? '.' : ',';
    Unite unit;
    // The one unit object is reused for each entry, and the separator is set after its Init call,
    // just before storing.
    auto store = [&]() {
        unit.SetDecimalSeparator(separateur);
        return StoreUnite(&unit) != 0;
    };
    unit.Initcm();
    if (!store()) return 1;
    unit.Initmm();
    if (!store()) return 1;
    unit.Init2cm();
    if (!store()) return 1;
    unit.Initmm_100();
    if (!store()) return 1;
    unit.Initm100();
    if (!store()) return 1;
    unit.Initm1000();
    if (!store()) return 1;
    unit.InitDemicm();
    if (!store()) return 1;
    // Eight denominators in each of the two loops, with the seven units before and the three
    // after, make the 26 of kNbBuiltIn. Their order decides the order of storing, so a change here
    // shifts later units.
    for (int16_t d : kDenominateurs) {
        unit.InitPouce3(d);
        if (!store()) return 1;
    }
    for (int16_t d : kDenominateurs) {
        unit.InitPouce2(d);
        if (!store()) return 1;
    }
    unit.InitPiedPouce();
    if (!store()) return 1;
    unit.InitPied1000();
    if (!store()) return 1;
    unit.InitPouce100();
    if (!store()) return 1;
    return 0;
}

uint32_t UniteListe::DialAdd(TKorDoc* doc) {
    Unite start;
    if (!doc && gFrontDoc) doc = gFrontDoc();
    if (doc && gDocUnite) {
        if (const Unite* docUnit = gDocUnite(doc)) start.IUnite(docUnit);
    }
    ElemUnite* entry = Nouveau<ElemUnite>();
    if (!entry) {
        Unlock();
        return 0;
    }
    entry->SetTaille(sizeof(ElemUnite));
    entry->GetUnitePtr()->IUnite(&start);

    uint32_t existing = 0; // an entry of the same name found by an earlier pass
    uint32_t id = 0;
    std::string name;
    // Edit writes the confirmed unit into the entry, so when the user declines the entry already
    // present, the next pass reopens the dialog on what was last typed. Cancelling after such a
    // clash answers the ID of the entry found, not 0.
    for (;;) {
        if (!entry->Edit(doc)) {
            id = existing;
            break;
        }
        uint32_t same = ExisteElem(entry);
        if (!same) {
            id = AjouterNouveau();
            if (!id) {
                entry->~ElemUnite();
                Unlock();
                return 0;
            }
            break;
        }
        existing = same;
        entry->GetName(name);
        if (Question2(220, name) == kQuestionOK) {
            id = existing;
            break;
        }
    }
    // On this path the list never took the entry, so its destructor is called here; a newly added
    // ID differs from existing and skips the block.
    if (id == 0 || id == existing) {
        // The entry built was not added (cancelled, or the user kept the entry already named so).
        entry->~ElemUnite();
        if (id == 0) {
            Unlock();
            return 0;
        }
    }
    Modified(1);
    Unlock();
    return id;
}

OSErr UniteListe::ReadListe(TKorFile* file) {
    return ReadChunkOf<ElemUnite>(file, uint32_t(ElemUnite::kDiskSize));
}
