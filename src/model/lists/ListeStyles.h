#pragma once
// A document's list of named styles (dimension, hatch and text styles): a new style comes from
// the style dialog, is refused when its name is taken, and takes the place of an erased style
// when there is one.

#include "foundation/ListeTrier.h"
#include "model/services/Questions.h"

#include <cstdint>
#include <string>

class TKorDoc;

class ListeStyles : public ListeTrier {
public:
    // Message shown when a new style's name is already taken.
    static constexpr int16_t kMessageNomPris = 222;

protected:
    // The ID of the first erased style, 0 when none is. Ends with Unlock.
    uint32_t PremierEfface();

    // style, started by the caller, edited in its dialog and added: in the place of the erased
    // style efface when it is still erased, else at the end; the list is marked changed and
    // sorted again. Answers the style's ID, 0 when the dialog was cancelled, when the name is
    // taken (message kMessageNomPris is shown) or when no room could be had.
    template <class Style> uint32_t AjouterEdite(Style& style, uint32_t efface, TKorDoc* doc) {
        if (!style.Edit(doc)) return 0;
        if (ExisteElem(&style)) {
            Unlock();
            std::string name;
            style.GetName(name);
            Question1(kMessageNomPris, name);
            return 0;
        }
        Unlock();

        uint32_t id = 0;
        auto* place = efface ? GetElement<Style>(efface) : nullptr;
        if (place && place->EstEffacable()) {
            *place = style;
            place->SetID(efface);
            id = efface;
        } else {
            Unlock();
            if (auto* rec = Nouveau<Style>()) {
                *rec = style;
                id = AjouterNouveau();
            }
        }
        Unlock();
        if (id) {
            Modified(1);
            Trier(3);
        }
        Unlock();
        return id;
    }
};
