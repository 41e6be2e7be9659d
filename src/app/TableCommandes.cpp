/*
 * Gathers the command families defined elsewhere into one list and answers questions about a
 * command from its number. Lookups go through an index built at the first search, which names,
 * prompts and menu items share. Enabling walks the families directly instead, calling each
 * command's own condition and tick functions with the document concerned. The conditions at the
 * end are such functions; those that read the database test for it first, so they accept a null
 * document.
 */
#include "app/TableCommandes.h"

#include "app/ImpressionDocument.h"
#include "app/KorPrint.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin2D.h"
#include "model/database/BaseDD.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/text/MacRoman.h"
#include "tools/commun/Fonction.h"

#include <string_view>
#include <unordered_map>

// The families, each defined with its commands in its own file.
extern const FamilleCommandes kFamilleApplication;
extern const FamilleCommandes kFamilleFichier;
extern const FamilleCommandes kFamilleImpression;
extern const FamilleCommandes kFamilleImpressionEtat;
extern const FamilleCommandes kFamilleExport;
extern const FamilleCommandes kFamilleTexte;
extern const FamilleCommandes kFamilleEdition;
extern const FamilleCommandes kFamilleManipulation;
extern const FamilleCommandes kFamilleBloc;
extern const FamilleCommandes kFamilleOuverture;
extern const FamilleCommandes kFamilleEditionElement;
extern const FamilleCommandes kFamilleSegment;
extern const FamilleCommandes kFamilleCercle;
extern const FamilleCommandes kFamilleContour;
extern const FamilleCommandes kFamillePiece;
extern const FamilleCommandes kFamilleOutilsTexte;
extern const FamilleCommandes kFamillePoint;
extern const FamilleCommandes kFamilleCotation;
extern const FamilleCommandes kFamilleAccessoire;
extern const FamilleCommandes kFamilleAccessoire2D;
extern const FamilleCommandes kFamilleClipAccessoire2D;
extern const FamilleCommandes kFamillePerspective;
extern const FamilleCommandes kFamilleVue;
extern const FamilleCommandes kFamillePlanTravail;
extern const FamilleCommandes kFamilleZoom;
extern const FamilleCommandes kFamilleOpenGL;
extern const FamilleCommandes kFamilleEtat;
extern const FamilleCommandes kFamilleOutil;
extern const FamilleCommandes kFamilleDeformation;

namespace table_commandes {

namespace {

// A family absent from this list is neither found by number nor enabled, even if it is declared
// above. Only addresses are stored, so the list does not depend on the families being initialised
// first. The order matters when two families hold the same number.
const FamilleCommandes* const kFamilles[] = {
    &kFamilleApplication, &kFamilleFichier,      &kFamilleImpression,  &kFamilleImpressionEtat,
    &kFamilleExport,      &kFamilleTexte,        &kFamilleEdition,     &kFamilleManipulation,
    &kFamilleBloc,        &kFamilleAccessoire,   &kFamilleAccessoire2D, &kFamillePerspective,
    &kFamilleVue,         &kFamillePlanTravail,  &kFamilleZoom,        &kFamilleOpenGL,
    &kFamilleEtat,        &kFamilleOutil,        &kFamilleOuverture,   &kFamilleEditionElement,
    // The drafting tools.
    &kFamilleSegment,     &kFamilleCercle,       &kFamillePoint,
    // Reshaping blocks.
    &kFamilleDeformation,
    // The dimensions.
    &kFamilleCotation,
    // Contours, the text tools, rooms.
    &kFamilleContour,     &kFamilleOutilsTexte,  &kFamillePiece,
    // The clips of 2D accessories.
    &kFamilleClipAccessoire2D,
};

// Both pointers lead into the constant families, which last as long as the program; nothing is
// copied or owned.
struct Place {
    const Commande* commande;
    const FamilleCommandes* famille;
};

// The entries by number, made at the first search (the table itself is constant).
const std::unordered_map<CommandNumber, Place>& Index() {
    // A local static is built once, at the first call, when the families from the other files can
    // be read.
    static const std::unordered_map<CommandNumber, Place> index = [] {
        std::unordered_map<CommandNumber, Place> map;
        // emplace keeps an entry that is already present, so for a number used twice the earlier
        // family in kFamilles wins, and within one family the earlier command.
        for (const FamilleCommandes* famille : kFamilles)
            for (const Commande& commande : famille->commandes)
                map.emplace(commande.numero, Place{&commande, famille});
        return map;
    }();
    return index;
}

// Commands are only ever switched on here, so the caller must start from a state where they are
// off. A command with no condition function is left untouched.
void Activer(const FamilleCommandes& famille, TKorDoc* document) {
    for (const Commande& commande : famille.commandes) {
        if (commande.peut && commande.peut(document)) EnableCommand(commande.numero, true);
        // The tick is set whether or not the command is enabled, and a false answer clears an old
        // one. Without a menu bar the tick function is not called.
        if (commande.coche && gMenuBar)
            gMenuBar->Check(commande.numero, commande.coche(document, commande.numero));
    }
}

} // namespace

std::span<const FamilleCommandes* const> Familles() {
    return kFamilles;
}

// The famille argument is optional, and is written only when the command is found.
const Commande* Trouve(CommandNumber command, const FamilleCommandes** famille) {
    const auto& index = Index();
    const auto it = index.find(command);
    if (it == index.end()) return nullptr;
    if (famille) *famille = it->second.famille;
    return it->second.commande;
}

std::string Nom(CommandNumber command) {
    const Commande* commande = Trouve(command);
    return commande ? commande->nom : std::string();
}

std::string InviteSansOutil(CommandNumber command) {
    // The cast through 16 unsigned bits prevents sign extension: a number held as -25536 asks for
    // text 40000, not 4294941760.
    std::string invite = Fonction::GetTexte(uint32_t(uint16_t(command)), 0);
    // A lone question mark is taken as no prompt, and the command's name stands in, converted from
    // UTF-8 to Mac Roman. With no name either, the question mark is returned.
    if (invite == "?") {
        const std::string nom = Nom(command);
        if (!nom.empty()) invite = platform::text::Utf8ToMacRoman(nom);
    }
    return invite;
}

void ActiverDocument(TKorDoc& document) {
    for (const FamilleCommandes* famille : kFamilles)
        if (famille->document) Activer(*famille, &document);
}

// The front document may be null, so the conditions and tick functions of application families
// must cope with that.
void ActiverApplication(TKorDoc* frontDocument) {
    for (const FamilleCommandes* famille : kFamilles)
        if (famille->application) Activer(*famille, frontDocument);
}

void InstallerDansMenus() {
    // Answering false for an unknown number leaves the item unfilled. An item counts as checkable
    // exactly when its command has a tick function.
    TMenuBar::SetItemSource([](CommandNumber command, MenuItemSource& item) {
        const Commande* commande = Trouve(command);
        if (!commande) return false;
        item.text = commande->nom;
        item.keys = commande->touches;
        item.checkable = commande->coche != nullptr;
        return true;
    });
}

} // namespace table_commandes

namespace peut {

bool Toujours(TKorDoc*) {
    return true;
}

bool PasModal(TKorDoc*) {
    return !gModalDialogOpen;
}

// The base test for most conditions below: once it holds, both the document and its database can
// be dereferenced.
bool Document(TKorDoc* document) {
    return document && document->GetBase();
}

bool Selection(TKorDoc* document) {
    return Document(document) && document->GetBase()->HasSelection();
}

// The clipboard is shared by the whole application, so its content may come from another document.
bool Coller(TKorDoc* document) {
    return Document(document) && gPressePapier && gPressePapier->GetNbElem() > 0;
}

// Must agree with the undo command, which shows its message only when steps were dropped and none
// is left to undo.
bool Annuler(TKorDoc* document) {
    // With older steps let go, Undo stays available once the kept ones are undone: it then says
    // that no earlier step is kept.
    return Document(document) &&
           (document->GetBase()->IsUndoable() ||
            (document->GetBase()->HasDroppedUndo() && document->GetBase()->KeepsUndo()));
}

bool Refaire(TKorDoc* document) {
    return Document(document) && document->GetBase()->IsRedoable();
}

bool Dessin(TKorDoc* document) {
    return Document(document) && document->GetDessin();
}

// Holds only outside a layout; the document can be read here because Dessin has already ruled out
// null.
bool Plan(TKorDoc* document) {
    return Dessin(document) && !document->IsLayout();
}

// Reverting needs both a file to go back to and changes to give up.
bool Revenir(TKorDoc* document) {
    return Document(document) && document->HasDiskFile() && document->IsChanged();
}

// The print handler is fetched before Document is tested, hence the separate null check.
bool Imprimante(TKorDoc* document) {
    const TKorPrintHandler* print = document ? document->Impression().GetPrintHandler() : nullptr;
    return Document(document) && print && print->HasPrinter();
}

bool StylesTexte(TKorDoc* document) {
    return Document(document) && document->GetBase()->GetListeStyleTxt();
}

bool Acc3(TKorDoc* document) {
    return Document(document) && !document->IsLayout() && document->GetBase()->GetAcc3Liste();
}

bool Hui(TKorDoc* document) {
    return Document(document) && !document->IsLayout() && document->GetBase()->GetHuiListe();
}

// Requires a layout, the opposite of Acc3 and Hui.
bool Acc2(TKorDoc* document) {
    return Document(document) && document->IsLayout() && document->GetBase()->GetAcc2Liste();
}

bool OpenGL(TKorDoc* document) {
    return Dessin(document) && HasOpenGL();
}

} // namespace peut
