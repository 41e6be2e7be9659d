// The application's commands (the about box, new documents, opening, quitting, the application's
// preference pages) and the document's file, print and export commands.

#include "app/FichiersDocument.h"
#include "app/ImpressionDocument.h"
#include "app/KorGlobals.h"
#include "app/KorPrint.h"
#include "app/OutilsDocument.h"
#include "app/TApplicationKor.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "foundation/Messages.h"
#include "model/settings/TexteParam.h"
#include "tools/commun/OutilsContour.h"
#include "tools/cotation/FoncCrTexte.h"

#include <memory>

namespace {

constexpr Commande kApplication[] = {
    {cmd::kAPropos, "About Kor...", peut::Toujours},
    {cmd::kNouveau, "New", peut::Toujours, "Ctrl+N"},
    {cmd::kNouvelleMiseEnPage, "New Layout", peut::Toujours},
    {cmd::kOuvrir, "Open...", peut::Toujours, "Ctrl+O"},
    {cmd::kQuitter, "Quit", peut::PasModal, "Ctrl+Q"},
    {cmd::kNouveauAuDepart, "New at Start", peut::Toujours},
    {cmd::kRaccourcis, "Keyboard Shortcuts", peut::Toujours},
    {cmd::kPrefImport, "Import Settings...", peut::Toujours},
    {cmd::kPrefBibliotheques, "Library Folders...", peut::Toujours},
    {cmd::kPrefInterface, "Colours and Interface...", peut::Toujours},
    {cmd::kPrefDWGDXF, "DWG and DXF Exchange...", peut::Toujours},
    {cmd::kPrefApplication, "Preferences...", peut::Toujours},
};

constexpr Commande kFichier[] = {
    {cmd::kEnregistrer, "Save", peut::Document, "Ctrl+S"},
    {cmd::kFermer, "Close", peut::Document, "Ctrl+W"},
    {cmd::kEnregistrerSous, "Save As...", peut::Document, "Ctrl+Shift+S"},
    {cmd::kEnregistrerCopie, "Save a Copy...", peut::Document},
    {cmd::kRevenir, "Revert", peut::Revenir},
};

constexpr Commande kImpression[] = {
    {cmd::kFormatImpression, "Page Setup...", peut::Imprimante},
    {cmd::kImprimer, "Print...", peut::Imprimante, "Ctrl+P"},
    {cmd::kImprimerUn, "Print One", peut::Imprimante, "Ctrl+Shift+P"},
};

constexpr Commande kImpressionEtat[] = {
    {cmd::kFormatImpressionEtat, "Page Setup...", peut::Document},
    {cmd::kCadrerImpression, "Place the Print Frame", peut::Dessin},
    {cmd::kImprimerUnEtat, "Print One", peut::Document},
};

constexpr Commande kExport[] = {
    {cmd::kExportPICTBitmap, "Export Bitmap Picture (PICT)...", peut::Dessin},
    {cmd::kExportJPEG, "Export JPEG Picture...", peut::Dessin},
    {cmd::kExportPICTVecteur, "Export Vector Picture (PICT)...", peut::Dessin},
    {cmd::kExportMetre, "Export Quantity Take-off...", peut::Document},
    {cmd::kExportHPGL, "Export HP-GL/2 Plot...", peut::Dessin},
    {cmd::kExportVRML, "Export VRML 2.0 Scene...", peut::Document},
};

// The text tools go through the command road (their prompt in the message line), the import
// and export of text styles are carried out as they come.
constexpr Commande kOutilsTexte[] = {
    {cmd::kTexte, "Text", peut::Document},
    {cmd::kTexte2Points, "Text along Two Points", peut::Document},
    {cmd::kTexteParagraphe, "Paragraph between Two Points", peut::Document},
};

constexpr Commande kTexte[] = {
    {cmd::kImportStylesTexte, "Import Text Styles...", peut::StylesTexte},
    {cmd::kExportStylesTexte, "Export Text Styles...", peut::StylesTexte},
};

bool Application(TApplicationKor& application, CommandNumber command) {
    return application.CommandeApplication(command);
}

// The framework's file commands: saving, closing and reverting.
int16_t Fichier(TKorDoc& document, CommandNumber command) {
    return document.TFileBasedDocument::DoMenuCommand(command) ? TKorDoc::kCmdFait
                                                               : TKorDoc::kCmdPasAMoi;
}

// The page setup, the print dialog and the print of one copy, by the print handler (with Option,
// the page setup starts the print-frame tool instead).
int16_t Impression(TKorDoc& document, CommandNumber command) {
    TKorPrintHandler* print = document.Impression().GetPrintHandler();
    if (!print) return TKorDoc::kCmdPasAMoi;
    print->DoPrintCommand(command);
    return TKorDoc::kCmdFait;
}

int16_t ImpressionEtat(TKorDoc& document, CommandNumber command) {
    return document.DoCmdPrint(int16_t(command));
}

// An export kind applies to the one save a copy that follows.
int16_t Export(TKorDoc& document, CommandNumber command) {
    gOutputFormat = int16_t(command - FichiersDocument::kCommandExport);
    document.DoSave(cmd::kEnregistrerCopie);
    return TKorDoc::kCmdFait;
}

// The text tools place the text palette's text: with none there, no tool is made.
int16_t Textes(TKorDoc& document, CommandNumber command) {
    switch (command) {
    case cmd::kTexte:
    case cmd::kTexte2Points:
    case cmd::kTexteParagraphe: {
        if (gInputTexte.Text().empty()) {
            document.AfficheMessage(GetKorMessage(outils_contour::kMessageTexteVide));
            return TKorDoc::kCmdFaitMessage;
        }
        auto tool = std::make_unique<FoncCrTexte>(int16_t(command));
        return document.Outils().Activer(std::move(tool));
    }
    default:
        break;
    }
    const int16_t result = document.DoCmdTexte(int16_t(command));
    // The text-style pop-up of the text palette shows the styles read.
    if (result == 0) document.UpdatePalKor(outils_contour::kPaletteTextes);
    return result;
}

} // namespace

extern const FamilleCommandes kFamilleApplication = {
    FamilleCommande::kApplication, "Application", nullptr, Application, false, kApplication};
extern const FamilleCommandes kFamilleFichier = {FamilleCommande::kFichier, "Files", Fichier,
                                                 nullptr, false, kFichier};
extern const FamilleCommandes kFamilleImpression = {
    FamilleCommande::kImpression, "Printing", Impression, nullptr, false, kImpression};
extern const FamilleCommandes kFamilleImpressionEtat = {FamilleCommande::kImpressionEtat,
                                                        "Print tools", ImpressionEtat, nullptr,
                                                        true, kImpressionEtat};
extern const FamilleCommandes kFamilleExport = {FamilleCommande::kExport, "Exports", Export,
                                                nullptr, false, kExport};
extern const FamilleCommandes kFamilleOutilsTexte = {
    FamilleCommande::kOutilsTexte, "Text tools", Textes, nullptr, true, kOutilsTexte};
extern const FamilleCommandes kFamilleTexte = {FamilleCommande::kTexte, "Texts", Textes, nullptr,
                                               false, kTexte};
