#pragma once
// A door-frame library made for a test: a document holding one block 90000 wide, 20000 deep and
// 210000 high, saved at the path given, listed in the document's door-frame libraries and chosen
// in its door-frame settings (inserted at the centre of its bottom face, point 20).

#include "support/app/Harness.h"

#include "app/TKorDoc.h"
#include "elements/building/Bloc.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

inline void BibliothequeCadre(Harness& h, TKorDoc& d, const std::filesystem::path& chemin) {
    TKorDoc& lib = h.newDocument();
    BaseDD& b = *lib.GetBase();
    void* place = b.GetNouveau(sizeof(Bloc));
    ASSERT_NE(place, nullptr);
    auto* bloc = ::new (place) Bloc(XPoint3(0, 0, 0), XPoint3(90000, 20000, 210000));
    bloc->IBloc(&b, nullptr);
    ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
    b.Unlock();
    h.save(cmd::kEnregistrerSous, chemin);
    h.post(doc_commands::kClose);
    auto* liste = dynamic_cast<BddListeKor*>(d.GetBase()->GetHuiListe());
    ASSERT_NE(liste, nullptr);
    const uint32_t id = liste->AjouterBibliotheque(chemin, 2, "");
    ASSERT_NE(d.GetBase()->GetHuiBase(id), nullptr);
    HuiParam* hui = d.GetPreferences()->GetHuiParam();
    hui->fHuisserie.Set(id);
    hui->fPointInsertion.Set(20);
}
