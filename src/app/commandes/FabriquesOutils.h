#pragma once
// The family dispatchers whose commands each make one tool: a table of the family's numbers with
// the maker of each one's tool, and the dispatcher protocol (TableCommandes.h) carried out over
// it.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "platform/framework/TEventHandler.h"
#include "tools/commun/Fonction.h"

#include <cstdint>
#include <memory>
#include <span>

struct FabriqueOutil {
    CommandNumber numero;
    std::unique_ptr<Fonction> (*fabrique)(int16_t command);
};

// The maker of a tool built from its command number.
template <class Outil> std::unique_ptr<Fonction> Fabrique(int16_t command) {
    return std::make_unique<Outil>(command);
}

// A number the table does not have answers TKorDoc::kCmdPasAMoi; otherwise its tool is made,
// bound to the document (IFonction with numero; 0: the number the tool was built with) and made
// the active tool.
inline int16_t ActiverOutilDeFamille(TKorDoc& document, CommandNumber command,
                                     std::span<const FabriqueOutil> fabriques,
                                     uint32_t numero = 0) {
    for (const FabriqueOutil& f : fabriques)
        if (f.numero == command)
            return document.Outils().Activer(f.fabrique(int16_t(command)), numero);
    return TKorDoc::kCmdPasAMoi;
}
