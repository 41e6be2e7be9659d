#include "app/ImpressionDocument.h"

#include "app/KorPrint.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"

#include "model/services/Questions.h"

ImpressionDocument::ImpressionDocument(TKorDoc& document) : fDoc(document) {}

ImpressionDocument::~ImpressionDocument() {
    Liberer();
}

void ImpressionDocument::Liberer() {
    fPrint.reset();
    fPrintView.reset();
}

void ImpressionDocument::Creer() {
    if (fPrint) return;
    // The invisible print view and its handler, next to the screen views.
    fPrintView = std::make_unique<TKorViewPrint>();
    fPrintView->DoPostCreate(&fDoc);
    fPrint = std::make_unique<TKorPrintHandler>(&fDoc, fPrintView.get());
}

int16_t ImpressionDocument::DoCmdPrint(int16_t command) {
    switch (command) {
    case cmd::kFormatImpressionEtat:
    case cmd::kImprimerUnEtat:
        // The page setup and the printing; a document without a print handler says so.
        if (!fPrint || !fPrint->HasPrinter()) {
            Question1(kMessageSansImpression, "");
            return TKorDoc::kCmdFait;
        }
        fPrint->DoPrintCommand(command == cmd::kFormatImpressionEtat ? TKorPrintHandler::kPageSetup
                                                                     : TKorPrintHandler::kPrint);
        return TKorDoc::kCmdFait;
    case cmd::kCadrerImpression:
        return fDoc.Outils().ActiverFabrique(command, cmd::kCadrerImpression);
    default:
        return TKorDoc::kCmdPasAMoi;
    }
}
