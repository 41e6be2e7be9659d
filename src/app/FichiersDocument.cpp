#include "app/FichiersDocument.h"

#include "app/FenetresDocument.h"
#include "app/KorFormat.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TCommandKor.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "drawing/TDessinDevice.h"
#include "elements/drafting/FichierStylesTexte.h"
#include "files/AnnexParam.h"
#include "files/BddListeKor.h"
#include "files/BibliothequesFournies.h"
#include "files/FichierKor.h"
#include "files/export/CoupeExport.h"
#include "files/export/Exports.h"
#include "files/import/Importer.h"
#include "files/import/Old2DMacLoader.h"
#include "files/import/Old3DMacLoader.h"
#include "files/names/FichiersKor.h"
#include "files/names/TFileName.h"
#include "foundation/FileHead.h"
#include "foundation/KbArret.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "hidden/BaseDDPers.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/lists/LCalque.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/services/Questions.h"
#include "model/services/TraceServices.h"
#include "model/settings/PersParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TriParam.h"

#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/files/Thumbnail.h"
#include "platform/framework/FrameworkError.h"
#include "platform/framework/TEventLoop.h"
#include "platform/system/Alerts.h"

#include <fstream>
#include <iterator>

// ---- Reading

std::unique_ptr<TFile> FichiersDocument::DoMakeFile(CommandNumber command) {
    // A page layout is a file of its own kind.
    if (fDoc.IsLayout())
        return std::make_unique<TKorFile>(int32_t(FourCC("KFLY")), int32_t(FourCC("KOR1")));
    // An export is a file of its format; every other file written is a drawing document.
    if (command == doc_commands::kSaveCopy && IsExportKind(fOutputKind)) {
        int32_t type = int32_t(FourCC("TEXT"));
        if (fOutputKind == kSortieJPEG) type = int32_t(FourCC("JPEG"));
        if (fOutputKind == kSortiePICTbmp || fOutputKind == kSortiePICTvec)
            type = int32_t(FourCC("PICT"));
        return std::make_unique<TKorFile>(type, int32_t(FourCC("    ")));
    }
    return std::make_unique<TKorFile>(int32_t(FourCC("KF01")), int32_t(FourCC("KOR1")));
}

void FichiersDocument::NavPutFileParms(CommandNumber command, std::string& prompt,
                                       std::string& name) {
    fDoc.TFileBasedDocument::NavPutFileParms(command, prompt, name);
    if (command != doc_commands::kSaveCopy || !IsExportKind(fOutputKind)) {
        // The native document is proposed under its own suffix.
        const std::string suffixe = fDoc.IsLayout() ? ".kly" : ".kor";
        if (name.empty()) name = fDoc.ShownTitle();
        if (name.size() < suffixe.size() ||
            name.compare(name.size() - suffixe.size(), suffixe.size(), suffixe) != 0)
            name += suffixe;
        return;
    }
    // The export kinds propose the document's title with the kind's suffix, under its prompt;
    // the title's own suffix gives way to the kind's ("house.kor" proposes "house.WRL"). A
    // document never saved has no file name: it proposes "Untitled" with the suffix, as Save
    // does, not a hidden ".WRL".
    if (name.empty()) name = fDoc.ShownTitle();
    for (const std::string natif : {".kor", ".kly"})
        if (name.size() > natif.size() &&
            name.compare(name.size() - natif.size(), natif.size(), natif) == 0) {
            name.resize(name.size() - natif.size());
            break;
        }
    struct Suffixe {
        int16_t kind;
        int16_t message;
        const char* suffix;
    };
    for (const Suffixe& s :
         {Suffixe{kSortiePICTbmp, 192, ".PICT"}, Suffixe{kSortieMetre, 193, ".TXT"},
          Suffixe{kSortieHPGL2, 194, ".HPGL2"}, Suffixe{kSortiePICTvec, 197, ".PICT"},
          Suffixe{kSortieVRML, 198, ".WRL"}, Suffixe{kSortieJPEG, 199, ".jpg"}})
        if (fOutputKind == s.kind) {
            prompt = GetKorMessage(s.message);
            name += s.suffix;
        }
}

void FichiersDocument::AjouterBibliothequesFournies() {
    if (BaseDD* base = fDoc.GetBase())
        bibliotheques_fournies::Ajouter(*base, fDoc.GetPreferences());
}

void FichiersDocument::ReadFile(bool forPrinting) {
    TFile* file = fDoc.GetFile();
    WriteJournalES(file ? file->GetPath().string() : std::string(), "Read");
    gNiveau = 0;
    gNiveauBuf = 0;
    gNiveauMax = 0;
    ResetBibliothequesNotFound();

    if (!file || !file->Exists()) {
        // A name that leads to no file (mistyped on the command line, moved since) is not a
        // damaged document: the message names the file looked for.
        if (file)
            Question1(kMessageNotFound, file->GetPath().filename().string());
        else
            Question1(kMessageNotRead, {});
        throw FrameworkError{platform::files::kErrFileNotFound};
    }
    fDoc.TFileBasedDocument::ReadFile(forPrinting);
    // A document of an earlier format opens untitled, under the earlier file's name: saving it
    // asks for a file and never writes the native format over the earlier one.
    if (fImporte) {
        const std::string title = fNomLu;
        fDoc.ForgetFile();
        fDoc.SetTitle(title);
    }

    // Library items not found do not fail the opening; they are told after it.
    if (gAccessoireNotFound[0] && gHuisserieNotFound[0])
        Question1(213, {});
    else if (gAccessoireNotFound[0])
        Question1(216, {});
    else if (gHuisserieNotFound[0])
        Question1(217, {});
    if (gAccessoire2NotFound[0]) Question1(218, {});
    if (gAccessoireNotFound[1] || gHuisserieNotFound[1] || gAccessoire2NotFound[1])
        Question1(223, {});
    // The user then decides, library by library, whether the uses of a missing one go or the
    // entry names another file.
    if (fDoc.GetBase() &&
        (gAccessoireNotFound[0] || gHuisserieNotFound[0] || gAccessoire2NotFound[0])) {
        for (BddListe* l : {fDoc.GetBase()->GetAcc3Liste(), fDoc.GetBase()->GetHuiListe(),
                            fDoc.GetBase()->GetAcc2Liste()})
            if (auto* liste = dynamic_cast<BddListeKor*>(l)) liste->UpdateAll(*fDoc.GetBase());
    }

    // Records kept unread are told now, and asked about before the first save over the file.
    // The tool that was active when the file was saved comes back.
    if (fDoc.GetBase() && fDoc.GetBase()->GetValeurDocument() != 0 && gDispatcher)
        gDispatcher->PostCommand(new TCommandKor(fDoc.GetBase()->GetValeurDocument(), &fDoc));

    fDoc.Vues().SetVueLue(!fImporte);
    fUnreadable = fDoc.GetBase() ? fDoc.GetBase()->GetNbIllisibles() : 0;
    fSaveOverAgreed = false;
    if (fUnreadable != 0) Alerte(kMessageUnreadable, int32_t(fUnreadable));
}

int16_t FichiersDocument::Importer(KnowLoader* loader) {
    namespace pf = platform::files;
    const std::filesystem::path log = pf::StateFolder() / kImportLogName;
    // The log is written whole at the end of the run: the earlier runs' lines (a later import),
    // then &fDoc run's.
    std::string journal;
    if (!gFirstImport) {
        std::ifstream in(log, std::ios::binary);
        if (in) journal.assign(std::istreambuf_iterator<char>(in), {});
    }
    journal += DebutJournalImport(gFirstImport != 0, fNomLu);
    const ImportParam* settings = gPref ? gPref->GetImportParam() : nullptr;
    const OSErr err =
        ImporterAncien(loader, fDoc.GetBase(), fDoc.GetPreferences(), settings, &journal);
    // A log that cannot be written is simply not written.
    if (pf::EnsureFolder(log.parent_path()) && pf::WriteFileSafely(log, journal) == 0)
        gFirstImport = 0;
    return err;
}

OSErr FichiersDocument::ImporterAncien2D3D(TKorFile* file) {
    file->SetDataMark(0, platform::files::kFromStart);
    OSErr err = 0;
    {
        Old2DMacLoader loader;
        err = loader.IOld2DMacLoader(file);
        if (err == 0) err = Importer(&loader);
    }
    if (err != 0) {
        file->SetDataMark(0, platform::files::kFromStart);
        Old3DMacLoader loader;
        err = loader.IOld3DMacLoader(file);
        if (err == 0) err = Importer(&loader);
    }
    fImporte = err == 0;
    return err;
}

void FichiersDocument::DoRead(TFile* file, bool /*forPrinting*/) {
    auto* korFile = dynamic_cast<TKorFile*>(file);
    OSErr err = fichier_kor::kErrPasNatif;
    fImporte = false;
    fNomLu = file ? file->GetPath().filename().string().substr(0, 63) : std::string();
    bool arrete = false;
    if (korFile) {
        korFile->SetDataMark(0, platform::files::kFromStart);
        // A native file is read whole into a new database or not at all (the document keeps
        // what it had). A file of another head is offered to the loaders of the earlier
        // formats: the 2D drawing first, then the 3D building. A long read can be stopped
        // (Escape, or Cancel in the progress window).
        KbArretStart(0);
        err = fichier_kor::ReadDocument(fDoc, korFile);
        arrete = gKbArretStop;
        KbArretEnd();
        if (err == fichier_kor::kErrPasNatif) err = ImporterAncien2D3D(korFile);
    }
    if (err != 0) {
        // A read the user stopped is not a damaged file.
        if (gNiveau == 0 && !(arrete && err == BaseDD::kErrArret)) Question1(kMessageNotRead, {});
        throw FrameworkError{err};
    }
    if (PrefAff* aff = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPrefAff() : nullptr) {
        aff->fForceCouleur = fDoc.GetBase()->GetUseCouleurUniforme() ? 1 : 0;
        aff->fCouleur.Set(fDoc.GetBase()->GetCouleurUniforme());
    }
    fDoc.GetBase()->ForceInListe();
    if (fInteractive) SaveLastOpen(file->GetPath());
    // The lists shown in the preference pages take the document's sort keys.
    if (const TriParam* tri =
            fDoc.GetPreferences() ? fDoc.GetPreferences()->GetTriParam() : nullptr) {
        if (DListe* dessins = fDoc.GetBase()->GetDrawingListe()) dessins->Trier(tri->fTriDessins);
        if (LCalque* calques = fDoc.GetBase()->GetListeCalque()) calques->Trier(tri->fTriCalques);
        if (CoupeListe* coupes = fDoc.GetBase()->GetCoupeListe()) coupes->Trier(tri->fTriCoupes);
    }
}

// ---- Writing

bool FichiersDocument::IsOutputKindOffered(int16_t kind) {
    // The native document (0, 1 and above 11) and the exports (4 to 8 and 11). Kinds 2, 3, 9 and
    // 10 write no data and are never offered.
    return kind == 0 || kind == 1 || kind > 11 || IsExportKind(kind);
}

int16_t FichiersDocument::DoSave(CommandNumber command) {
    // The kind belongs to the save a copy it was set for; every other save writes the document.
    fOutputKind = 1;
    if (command == doc_commands::kSaveCopy) {
        fOutputKind = gOutputFormat;
        gOutputFormat = 1;
    }
    if (!IsOutputKindOffered(fOutputKind)) {
        fOutputKind = 1;
        return kErrOutputKind;
    }
    // A file holding records this document could not read: saving over it is asked once.
    if (fUnreadable != 0 && !fSaveOverAgreed && command == doc_commands::kSave &&
        fDoc.HasDiskFile()) {
        const std::string text = KorFormat(GetKorMessage(kMessageSaveOverUnreadable),
                                           {KorFormatArg(int32_t(fUnreadable))});
        if (StdAlert(doc_commands::kAlertConfirm, {text}) != 1) {
            fOutputKind = 1;
            return doc_commands::kCancelled;
        }
        fSaveOverAgreed = true;
    }
    // A file another program put in the place of the document's file, or changed, since the
    // document read or saved it: the save (the user's or the automatic one) asks before writing
    // over it.
    if (command == doc_commands::kSave && fDoc.HasDiskFile() && fDoc.FileChangedOnDisk()) {
        const std::string text =
            KorFormat(GetKorMessage(kMessageFileChangedOnDisk),
                      {KorFormatArg(NomPourMessage(fDoc.GetFile()->GetPath()))});
        if (StdAlert(doc_commands::kAlertConfirm, {text}) != 1) {
            fEcrasementRefuse = true;
            fOutputKind = 1;
            return doc_commands::kCancelled;
        }
    }
    // Revert reads the file again only for a changed document whose file is still there; a file
    // gone since it was saved is told, and the changes stay (and stay changed).
    const bool revert = command == doc_commands::kRevert;
    if (revert && fDoc.IsChanged() && !fDoc.HasDiskFile()) {
        Question1(kMessageRevertNoFile, fDoc.GetTitle());
        return platform::files::kErrFileNotFound;
    }
    const bool relu = revert && fDoc.IsChanged();
    const int16_t err = fDoc.TFileBasedDocument::DoSave(command);
    fOutputKind = 1;
    if (err == 0 && command != doc_commands::kSaveCopy) fEcrasementRefuse = false;
    // The file saved under another name holds the unread records as they were: saving over it
    // loses nothing the user has not already agreed to.
    if (command == doc_commands::kSaveAs && err == 0) fSaveOverAgreed = true;
    // A document read again is as it was opened: unchanged, with a first saved drawing.
    if (relu && err == 0 && fDoc.GetBase()) {
        fDoc.GetBase()->DoPostCreate();
        // What the views showed came from the database read again: the saved view, then every
        // view redraws it.
        fDoc.Vues().AppliquerVueLue();
        fDoc.RedessinerVue(3);
    }
    return err;
}

std::string FichiersDocument::NomExport(int16_t kind) {
    switch (kind) {
    case kSortiePICTbmp:
        return GetKorMessage(kMessageNomPICTbmp);
    case kSortieJPEG:
        return GetKorMessage(kMessageNomJPEG);
    case kSortiePICTvec:
        return GetKorMessage(kMessageNomPICTvec);
    case kSortieMetre:
        return GetKorMessage(kMessageNomMetre);
    case kSortieHPGL2:
        return GetKorMessage(kMessageNomHPGL2);
    case kSortieVRML:
        return GetKorMessage(kMessageNomVRML);
    default:
        return {};
    }
}

void FichiersDocument::AnnonceExport(const std::string& nom, const std::filesystem::path& path,
                                     int16_t err) {
    const std::string fichier = NomPourMessage(path);
    if (err == 0) {
        fDoc.AfficheMessage(
            KorFormat(GetKorMessage(kMessageExporte), {KorFormatArg(nom), KorFormatArg(fichier),
                                                       KorFormatArg(DossierPourMessage(path))}));
    } else if (err == doc_commands::kCancelled) {
        fDoc.AfficheMessage(
            KorFormat(GetKorMessage(kMessageExportArrete), {KorFormatArg(fichier)}));
    } else {
        fEchecExport =
            KorFormat(GetKorMessage(kMessageExportEchec), {KorFormatArg(nom), KorFormatArg(fichier),
                                                           KorFormatArg(DossierPourMessage(path)),
                                                           KorFormatArg(RaisonErreurFichier(err))});
        fDoc.AfficheMessage(fEchecExport);
    }
}

int16_t FichiersDocument::WriteExport(TKorFile* file) {
    // A long export can be stopped (Escape, or Cancel in the progress window): the file is then
    // not written (the save through a temporary file drops it) and nothing is reported.
    KbArretStart(0);
    int16_t err = WriteExportPasse(file);
    if (gKbArretStop) err = doc_commands::kCancelled;
    KbArretEnd();
    return err;
}

namespace {

// The hidden-line result the drawing view shows, written into the empty base resultat flat in
// the view's plane (its points are the view's 2D coordinates at z = 0, which a projection that
// moves nothing brings back unchanged), with the document's layers, styles and print scale.
// kErrResultatPerdu when there is no result to write.
int16_t EcritResultatAPlat(TKorDoc& doc, BaseDD& resultat) {
    TDessin* dessin = doc.GetDessin();
    PrmPers* prm = dessin ? dessin->GetPrmPers() : nullptr;
    Projection* projection = dessin ? dessin->GetProj() : nullptr;
    BaseDD* source = doc.GetBase();
    if (!prm || !prm->GetObjet() || !projection || !source) return kErrResultatPerdu;
    if (resultat.IBaseDD(nullptr, 0, 0) != 0) return kErrResultatPerdu;
    const auto copie = [](Liste* de, Liste* vers) {
        if (de && vers) de->LClone(vers);
    };
    copie(source->GetListeCalque(), resultat.GetListeCalque());
    copie(source->GetListeHachure(), resultat.GetListeHachure());
    copie(source->GetListeStyleCot(), resultat.GetListeStyleCot());
    copie(source->GetListeStyleTxt(), resultat.GetListeStyleTxt());
    // The plot is scaled to paper at the document's print scale.
    resultat.GetEchelle().Set(source->GetEchelle().Get());
    source->Unlock();
    const PersParam* reglages =
        doc.GetPreferences() ? doc.GetPreferences()->GetPersParam() : nullptr;
    const uint8_t eclaire = reglages && reglages->fOmbre != 0;
    if (EcritResultat(resultat, *prm, eclaire, *projection) != 0) return kErrResultatPerdu;
    return 0;
}

// The vector picture of the hidden-line result the drawing view shows: every element of the
// flat result pictured in the view's frame.
int16_t WritePICTvecResultat(TKorDoc& doc, TKorFile& file) {
    BaseDD resultat;
    if (const int16_t err = EcritResultatAPlat(doc, resultat); err != 0) return err;
    const ProjRien aplat;
    return WritePICTvecFile(resultat, file, aplat, *doc.GetDessin(), true);
}

// The plot of the hidden-line result the drawing view shows: every element of the flat result,
// framed and scaled as the plot of the model.
int16_t WriteHPGL2Resultat(TKorDoc& doc, TKorFile& file) {
    BaseDD resultat;
    if (const int16_t err = EcritResultatAPlat(doc, resultat); err != 0) return err;
    const ProjRien aplat;
    return WriteHPGL2File(resultat, file, aplat,
                          doc.GetPreferences() ? doc.GetPreferences()->GetPrintingParam() : nullptr,
                          true);
}

} // namespace

int16_t FichiersDocument::WriteExportPasse(TKorFile* file) {
    if (!fDoc.GetBase()) return platform::files::kErrParam;
    switch (fOutputKind) {
    case kSortieMetre:
        return WriteMetreFile(*fDoc.GetBase(), *file);
    case kSortieVRML:
        return WriteZorvantFile(*fDoc.GetBase(), *file);
    default:
        break;
    }
    // The pictures and the plot: what the drawing view shows, redrawn first. A view showing a
    // hidden-line result gives its pictures and its plot of that result, drawn again (the
    // model's redraw would put the wireframe in its place).
    if (!fDoc.GetDessin()) return kErrPasDImage;
    const bool resultat = fDoc.Perspective().MontreResultat();
    if (resultat) {
        if (!fDoc.Perspective().RetracerResultat()) {
            if (gKbArretStop) return doc_commands::kCancelled;
            return kErrResultatPerdu;
        }
    } else {
        TKorWin* win = fDoc.Fenetres().GetKorWin();
        if (win && win->GetKorView()) win->GetKorView()->Draw();
    }
    if (gKbArretStop) return doc_commands::kCancelled;
    const Projection* projection = fDoc.GetDessin()->GetProj();
    // The blocks are cut by the view's working plane, as on screen and on paper: the vector
    // exports draw the pieces of that cut no edge draws (the mitres of kept L joins).
    PlanDeCoupe planTravail;
    const PlanDeCoupe* coupe =
        gTraceServices->GetPlanTravail(fDoc.GetDessin(), planTravail.point, planTravail.normale)
            ? &planTravail
            : nullptr;
    switch (fOutputKind) {
    case kSortiePICTbmp:
        return WritePICTbmpFile(*fDoc.GetBase(), *file, *fDoc.GetDessin());
    case kSortieJPEG:
        return WriteJPGFile(*fDoc.GetBase(), *file, *fDoc.GetDessin());
    case kSortiePICTvec:
        if (!projection) return platform::files::kErrParam;
        if (resultat) return WritePICTvecResultat(fDoc, *file);
        return WritePICTvecFile(*fDoc.GetBase(), *file, *projection, *fDoc.GetDessin(), false,
                                coupe);
    case kSortieHPGL2:
        if (!projection) return platform::files::kErrParam;
        if (resultat) return WriteHPGL2Resultat(fDoc, *file);
        // The pen widths are the document's print settings.
        return WriteHPGL2File(*fDoc.GetBase(), *file, *projection,
                              fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPrintingParam()
                                                    : nullptr,
                              false, coupe);
    default:
        return platform::files::kErrParam;
    }
}

int16_t FichiersDocument::SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file) {
    if (makingCopy && IsExportKind(fOutputKind)) {
        auto* korFile = dynamic_cast<TKorFile*>(file);
        if (!korFile) return platform::files::kErrParam;
        gSavingFile = file;
        const int16_t err = WriteExport(korFile);
        gSavingFile = nullptr;
        // The pictures and the plot get the preview of a saved document; the take-off text and
        // the scene do not. A failed export left no file to go with a preview.
        if (err == 0 && fOutputKind != kSortieMetre && fOutputKind != kSortieVRML)
            SaveResources(korFile, makingCopy);
        AnnonceExport(NomExport(fOutputKind), file->GetPath(), err);
        return err;
    }
    const bool changed = fDoc.IsChanged();
    gSavingFile = file;
    const int16_t err = fDoc.TFileBasedDocument::SaveViaTemp(command, makingCopy, file);
    gSavingFile = nullptr;
    // The writer marks the base saved once its writes succeed: a save whose file could not be put
    // in place, and a copy, leave the document as changed as it was.
    if (err != 0 || makingCopy) fDoc.DocumentModified(changed ? 1 : 0);
    return err;
}

int16_t FichiersDocument::WriteHeader(TKorFile* file) {
    return fDoc.IsLayout() ? gPrefDataHeadLay.Write(file) : gPrefDataHead.Write(file);
}

int16_t FichiersDocument::WriteNative(TKorFile* file) {
    if (!fDoc.GetBase()) return -1;
    if (OSErr err = WriteHeader(file)) return err;
    return fichier_kor::WriteKorFile(*fDoc.GetBase(), fDoc.GetPreferences(), file);
}

void FichiersDocument::DoWrite(TFile* file, bool /*makingCopy*/) {
    auto* korFile = dynamic_cast<TKorFile*>(file);
    if (!korFile || !fDoc.GetBase()) throw FrameworkError{platform::files::kErrParam};
    // The view as it stands (its index, camera with its real observer, scale and work plane) and
    // the active tool are saved with the document.
    Fonction* active = fDoc.Outils().FonctionActive();
    SetAnnexparam(*fDoc.GetBase(), fDoc.GetDessin(), active ? int32_t(active->GetNumero()) : 0);
    fDoc.Fenetres().SetPalPrefsKor();
    // The kind is the save's own (DoSave took it); gOutputFormat is left for the save a copy it
    // was set for, whatever other save runs first.
    if (!IsOutputKindOffered(fOutputKind)) throw FrameworkError{kErrOutputKind};
    // A failed write is the save's failure: the old file stays.
    if (int16_t err = WriteNative(korFile)) throw FrameworkError{err};
}

void FichiersDocument::DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize) {
    fDoc.TFileBasedDocument::DoNeedDiskSpace(file, dataSize, resourceSize);
    int32_t size = 0;
    fichier_kor::DoNeedDiskSpaceDocument(fDoc, size);
    dataSize += int64_t(size) + 4;
    if (gCreatePreview)
        if (TDessinDevice* device = fDoc.Vues().GetDessinDevice())
            resourceSize += device->PreviewSize();
        else
            resourceSize += TDessinDevice::kTaillePreviewInconnue;
}

int16_t FichiersDocument::WriteKorPICT(TKorFile* file) {
    TDessinDevice* device = fDoc.Vues().GetDessinDevice();
    if (!gCreatePreview || !device || !file) return 0;
    // The device stores the picture and its note through the document files' hook (the sidecar,
    // made when missing and replaced safely).
    device->CreerPreview(file);
    return 0;
}

void FichiersDocument::SaveResources(TFile* file, bool /*makingCopy*/) {
    // After the data file is in place: a preview or a thumbnail that cannot be written leaves
    // the file saved without it.
    if (!gCreatePreview) return;
    auto* korFile = dynamic_cast<TKorFile*>(file);
    if (!korFile) return;
    WriteKorPICT(korFile);
    if (TDessinDevice* device = fDoc.Vues().GetDessinDevice()) {
        if (const platform::graphics::Image* drawn = device->GetHorsEcran())
            platform::files::WriteThumbnail(file->GetPath(), *drawn);
    }
}

// ---- Text commands

int16_t FichiersDocument::DoCmdTexte(int16_t n) {
    switch (n) {
    case kCommandImportStylesTexte:
        TextStylesImportExportText(FichierStylesTexte::kModeLire);
        return 0;
    case kCommandExportStylesTexte:
        TextStylesImportExportText(FichierStylesTexte::kModeEcrire);
        return 0;
    default:
        return 2;
    }
}

OSErr FichiersDocument::TextStylesImportExportText(uint32_t mode) {
    if (mode != FichierStylesTexte::kModeLire && mode != FichierStylesTexte::kModeEcrire) return 0;
    if (!fDoc.GetBase() || !fDoc.GetBase()->GetListeStyleTxt()) return 0;
    const bool lire = mode == FichierStylesTexte::kModeLire;
    // The save dialog has its prompt and proposed name; the open dialog neither.
    TFileName name;
    if (!lire) name.SetMessage(kMessageExportStylesPrompt, kMessageExportStylesName);
    const OSErr asked = lire ? name.SelectFile(nullptr) : name.PutFile();
    // No file given (or no user to ask): nothing to do.
    if (asked != 0) return 0;
    const std::filesystem::path path = name.GetLocation();
    if (path.empty()) return 0;
    const OSErr err = FichierStylesTexte::ImportExport(*fDoc.GetBase(), mode, path);
    if (!lire) {
        // The failure has its alert below.
        AnnonceExport(GetKorMessage(kMessageNomStyles), path, err);
        fEchecExport.clear();
    }
    if (err == 0) return 0;
    if (!lire)
        Alerte(kMessageStylesNotWritten, err);
    else if (err == FichierStylesTexte::kErrValeur)
        Alerte(kMessageStylesDamaged);
    else
        Alerte(kMessageStylesNotRead, err);
    return err;
}
