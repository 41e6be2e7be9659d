/*
 * Names the application's command numbers as compile-time int32_t constants in namespace cmd;
 * there is no lookup or logic here, so a number acts where other code compares, stores or sends
 * it. The groups follow themes, not values: one group can draw on distant ranges, and one range
 * can be shared by several groups. No two names hold the same value, but the compiler would accept
 * a duplicate, so a new number has to be searched for in the whole header; a hole in one group
 * does not show that the number is free.
 */
#pragma once
// Command numbers. A command is a 16-bit number shared by the menus, the palettes' picture
// buttons, the single keys, the tools and the construction histories (an element's history carries
// the number of the command that built it); documents and palettes store these numbers, so they
// never change. The framework's own commands lie below 200, the state commands from 31000 up, and
// the commands that exist only in the menu bar (exports, OpenGL display modes) above the 16-bit
// range. What each command does, its menu text, family and the test that says whether it can run
// are in the application's command table.

#include <cstdint>

namespace cmd {

// ---- Application
inline constexpr int32_t kAPropos = 1;
inline constexpr int32_t kNouveau = 10;
inline constexpr int32_t kNouvelleMiseEnPage = 11;
inline constexpr int32_t kOuvrir = 20;
inline constexpr int32_t kQuitter = 36;
inline constexpr int32_t kNouveauAuDepart = 41;
inline constexpr int32_t kRaccourcis = 31053;
// The kPref numbers are interleaved with the kPage numbers of the state group: 32115 and 32116
// fall between kPageCalques 32114 and kPageBibliothequesHui 32117. Code that handles that run as a
// range meets both families.
inline constexpr int32_t kPrefImport = 32115;
inline constexpr int32_t kPrefBibliotheques = 32116;
inline constexpr int32_t kPrefInterface = 32119;
inline constexpr int32_t kPrefDWGDXF = 32122;
inline constexpr int32_t kPrefApplication = 32198;

// ---- File
inline constexpr int32_t kEnregistrer = 30;
inline constexpr int32_t kFermer = 31;
inline constexpr int32_t kEnregistrerSous = 32;
inline constexpr int32_t kEnregistrerCopie = 33;
inline constexpr int32_t kRevenir = 34;
inline constexpr int32_t kFormatImpression = 176;
inline constexpr int32_t kImprimer = 177;
inline constexpr int32_t kImprimerUn = 178;
inline constexpr int32_t kFormatImpressionEtat = 32304;
inline constexpr int32_t kCadrerImpression = 32305;
inline constexpr int32_t kImprimerUnEtat = 32306;
// These exports need the full int32_t. 131072 is 2 x 65536, so a cast to 16 bits keeps just the
// remainder: kExportVRML 131083 would become 11, which is kNouvelleMiseEnPage. They cannot pass
// through a 16-bit field such as the one a stored history uses.
inline constexpr int32_t kExportPICTBitmap = 131076;
inline constexpr int32_t kExportJPEG = 131077;
inline constexpr int32_t kExportPICTVecteur = 131078;
inline constexpr int32_t kExportMetre = 131079;
inline constexpr int32_t kExportHPGL = 131080;
inline constexpr int32_t kExportVRML = 131083;
// Listed with the file commands but numbered just below the dimensions, which start at 1500. A
// range test such as 1400 to 1499 for the drafting texts would also catch this number and the
// next.
inline constexpr int32_t kImportStylesTexte = 1497;
inline constexpr int32_t kExportStylesTexte = 1498;

// ---- Edit
inline constexpr int32_t kAnnuler = 10101;
// This number and kAnnuler's lie in the 10100s, away from the 103 to 110 of the other basic edit
// commands. A test for values below 200 therefore misses both, and they have to be named.
inline constexpr int32_t kRefaire = 10102;
inline constexpr int32_t kCouper = 103;
inline constexpr int32_t kCopier = 104;
inline constexpr int32_t kColler = 105;
inline constexpr int32_t kEffacer = 106;
inline constexpr int32_t kToutSelectionner = 110;
// The selection tool has three numbers, 316, 9997 and 9996. Comparing with kOutilSelection alone
// does not recognise the other two, so code that asks for any form of the tool must test each of
// them.
inline constexpr int32_t kOutilSelection = 316;
inline constexpr int32_t kOutilSelectionRepos = 9997;
inline constexpr int32_t kOutilSelectionTournant = 9996;
inline constexpr int32_t kDeselectionner = 318;
inline constexpr int32_t kEditerSelection = 319;
inline constexpr int32_t kSelectionCriteres = 320;
// Numbers 333 to 338 continue directly from the joins kRaccordL, kRaccordT and kRaccordSimple (330
// to 332), which are declared with the blocks. The border between the two themes is therefore at
// 332/333.
inline constexpr int32_t kGrouper = 333;
inline constexpr int32_t kDegrouper = 334;
inline constexpr int32_t kCacher = 335;
inline constexpr int32_t kMontrerTout = 336;
inline constexpr int32_t kInverserCaches = 337;
inline constexpr int32_t kIsoler = 338;
inline constexpr int32_t kSelectionnerJoints = 9991;
inline constexpr int32_t kSelectionnerAntecedents = 9992;
inline constexpr int32_t kSelectionnerDependants = 9993;
inline constexpr int32_t kExploserCotationsAccessoires = 9994;
inline constexpr int32_t kExploser = 9995;
inline constexpr int32_t kPointAnnulation = 20007;
// The 23000s are shared with the block cuts and joins. Here stand 23003 to 23007 and 23011; the
// blocks group holds 23000 to 23002 and 23008 to 23010. Together they fill 23000 to 23011 without
// a hole, so the apparent gap after kNettoyerModele is taken.
inline constexpr int32_t kCouperSelectionPlan = 23003;
inline constexpr int32_t kEffacerToutesHistoires = 23004;
inline constexpr int32_t kEffacerHistoiresSelection = 23005;
inline constexpr int32_t kRecentrerModele = 23006;
inline constexpr int32_t kNettoyerModele = 23007;
inline constexpr int32_t kEffacerRaccordsSelection = 23011;

// ---- Transform
inline constexpr int32_t kDeplacer = 11000;
inline constexpr int32_t kTourner = 11001;
inline constexpr int32_t kDemiTour = 11002;
inline constexpr int32_t kMiroir = 11003;
inline constexpr int32_t kTransporterArc = 11004;
inline constexpr int32_t kEchelle = 11005;
inline constexpr int32_t kTranslation = 11006;
inline constexpr int32_t kTournerAngle = 11007;
inline constexpr int32_t kTournerCopiesAngle = 11008;
// The copying forms have no fixed distance from the plain ones: kDeplacer 11000 goes with 11010
// (+10), kTourner 11001 with 11012 (+11), kEchelle 11005 with 11017 (+12), kMiroir 11003 with
// 11016 (+13), and kTournerAngle 11007 with 11008 (+1). Pair them by name; adding an offset would
// start a different command.
inline constexpr int32_t kDeplacerCopies = 11010;
inline constexpr int32_t kTournerCopies = 11012;
inline constexpr int32_t kCopiesArc = 11013;
inline constexpr int32_t kRotationChaine = 11014;
inline constexpr int32_t kDemiTourCopie = 11015;
inline constexpr int32_t kMiroirCopie = 11016;
inline constexpr int32_t kEchelleCopies = 11017;
inline constexpr int32_t kRotationChaineRaccords = 11018;
inline constexpr int32_t kEchelleInverse = 11019;
inline constexpr int32_t kEchelleInverseCopies = 11020;
inline constexpr int32_t kDeplacerPreset = 11021;
inline constexpr int32_t kCopiesPreset = 11022;
inline constexpr int32_t kReculerPreset = 11023;

// ---- Blocks
inline constexpr int32_t kMur = 1000;
inline constexpr int32_t kChaineMurs = 1001;
inline constexpr int32_t kReprendreBloc = 1002;
inline constexpr int32_t kDalle4Points = 1003;
inline constexpr int32_t kBloc2PointsCentre = 1004;
inline constexpr int32_t kBlocInsertion = 1005;
// The numbers missing around this one belong to the reshaping group below (1006 to 1010, 1013 to
// 1017, 1019) and to kEdit3Z (1018). A test for 1000 to 1025 thus mixes commands that build blocks
// with commands that change them.
inline constexpr int32_t kBloc2Points = 1012;
inline constexpr int32_t kDalleTriangulaire = 1020;
inline constexpr int32_t kBlocTriangulaire = 1021;
inline constexpr int32_t kBandeDalles = 1022;
inline constexpr int32_t kBandeBlocs = 1023;
inline constexpr int32_t kBlocSous4Points = 1024;
inline constexpr int32_t kCourbesNiveau = 1025;
inline constexpr int32_t kRaccordL = 330;
inline constexpr int32_t kRaccordT = 331;
inline constexpr int32_t kRaccordSimple = 332;
// The block joins are split over two ranges: 330 to 332 above, and 23008 and 23009 for the face
// variants. A test on the low range alone leaves the face joins out.
inline constexpr int32_t kRaccordLFaces = 23008;
inline constexpr int32_t kRaccordTFace = 23009;
inline constexpr int32_t kCouperClic = 23000;
inline constexpr int32_t kCouperTranche = 23001;
inline constexpr int32_t kCouperPlan = 23002;
inline constexpr int32_t kCouperLigne = 23010;

// ---- Reshaping blocks: faces, edges and widths changed in place, the lasso stretch, meshes
inline constexpr int32_t kDeplacerFaceBloc = 1006;
inline constexpr int32_t kElargirBloc = 1007;
inline constexpr int32_t kLargeurBloc = 1008;
inline constexpr int32_t kDeplacerAreteBloc = 1009;
inline constexpr int32_t kTournerFaceBloc = 1010;
inline constexpr int32_t kRetrecirBloc = 1013;
inline constexpr int32_t kEtirerLasso = 1014;
inline constexpr int32_t kTournerFaceAngle = 1015;
inline constexpr int32_t kPenteFaces = 1016;
inline constexpr int32_t kPenteFace = 1017;
// The Sym suffix follows no numeric rule: this is kLargeurBloc + 11, while kDeformerOuvertureSym
// is kDeformerOuverture + 1. Each symmetric form needs its own case.
inline constexpr int32_t kLargeurBlocSym = 1019;
inline constexpr int32_t kMaillage = 1800;

// ---- Editing elements
inline constexpr int32_t kEdit3Z = 1018;

// ---- Openings
inline constexpr int32_t kCrOuverture = 1100;
inline constexpr int32_t kDeformerOuverture = 1101;
inline constexpr int32_t kDeformerOuvertureSym = 1102;
inline constexpr int32_t kReprendreOuverture = 1106;
inline constexpr int32_t kEditerOuverture = 1107;
// The openings leave holes at 1103 to 1105 and 1108 to 1116. A loop or an array indexed from 1100
// to 1122 has to cope with numbers that have no name.
inline constexpr int32_t kEffacerOuverture = 1117;
inline constexpr int32_t kCrOuverture4Points = 1118;
inline constexpr int32_t kCrOuverture2Points = 1119;
inline constexpr int32_t kCrOuvertureVerticale = 1120;
inline constexpr int32_t kCrOuvertureHuisserie = 1121;
inline constexpr int32_t kDeplacerOuverture = 1122;

// ---- Accessories
inline constexpr int32_t kPoserAcc = 1700;
inline constexpr int32_t kAccRangee = 1701;
inline constexpr int32_t kAccReseau = 1702;
inline constexpr int32_t kAcc2Points = 1703;
inline constexpr int32_t kAcc3PointsCote = 1704;
inline constexpr int32_t kAcc3PointsProfondeur = 1705;
inline constexpr int32_t kAccSuivantDossier = 1706;
inline constexpr int32_t kAccSuivant = 1707;
inline constexpr int32_t kOuvrirBibliothequeAcc = 1708;
inline constexpr int32_t kAccRepartis = 1709;
inline constexpr int32_t kPoserHuisserie = 1750;
inline constexpr int32_t kEffacerHuisseries = 1751;
inline constexpr int32_t kReprendreHuisserie = 1752;
inline constexpr int32_t kTournerHuisserie = 1754;
// The door frame numbers resemble the accessory numbers shifted by 50, but the shift does not
// hold. kPoserAcc 1700 and kPoserHuisserie 1750 are 50 apart, whereas kAccSuivantDossier 1706 and
// this 1755 are 49 apart, as are kAccSuivant 1707 and kHuisserieSuivante 1756.
inline constexpr int32_t kHuisserieSuivanteDossier = 1755;
inline constexpr int32_t kHuisserieSuivante = 1756;
inline constexpr int32_t kOuvrirBibliothequeHui = 1757;
inline constexpr int32_t kTournerHuisserieQuart = 1758;

// ---- Door frames edited through their dialog, 2D accessories fitted into a frame
inline constexpr int32_t kEditerHuisserie = 1753;
// With the clip commands of the next group these numbers fill 2100 to 2108 exactly: 2100, 2105 and
// 2106 here, the other six there. A switch on the whole range must separate placing from clip
// editing case by case.
inline constexpr int32_t kPoserAcc2DCadre = 2105;
inline constexpr int32_t kPoserAcc2D = 2100;
inline constexpr int32_t kOuvrirBibliothequeAcc2D = 2106;

// ---- The clips of 2D accessories
inline constexpr int32_t kAjouterClipAcc2D = 2101;
inline constexpr int32_t kDeplacerClipAcc2D = 2102;
inline constexpr int32_t kAjusterAcc2DAuClip = 2103;
inline constexpr int32_t kDeplacerDansClipAcc2D = 2104;
inline constexpr int32_t kDeplacerCoteClipAcc2D = 2107;
inline constexpr int32_t kDeplacerCoinClipAcc2D = 2108;

// ---- Drafting: segments, their joins and edits
inline constexpr int32_t kSegment = 1200;
inline constexpr int32_t kChaineSegments = 1201;
inline constexpr int32_t kSegmentPerpendiculaire = 1202;
inline constexpr int32_t kSegmentParallele = 1203;
inline constexpr int32_t kSegmentTangent = 1204;
inline constexpr int32_t kSegmentLongueur = 1205;
inline constexpr int32_t kSegmentLongueurCentre = 1206;
inline constexpr int32_t kSegmentDecale = 1207;
inline constexpr int32_t kRaccordTSegment = 1210;
inline constexpr int32_t kRaccordLSegment = 1211;
inline constexpr int32_t kAllongerSegment = 1212;
inline constexpr int32_t kDeplacerBoutSegment = 1213;
inline constexpr int32_t kDeplacerBoutCommun = 1214;
inline constexpr int32_t kCouperEntreSegments = 1215;

// ---- Drafting: circles and arcs
inline constexpr int32_t kCercleRayon = 1300;
inline constexpr int32_t kCercleDiametre = 1301;
inline constexpr int32_t kCercle3Points = 1302;
inline constexpr int32_t kCercleCentrePoint = 1303;
inline constexpr int32_t kCercleTangent = 1304;
inline constexpr int32_t kCercleTangent2 = 1305;
inline constexpr int32_t kCerclesConcentriques = 1306;
// The circles end at 1306 and the arcs start here, and the group runs from 1300 to 1313 without a
// hole. Here a range test does separate the two shapes, as long as nothing is inserted or
// renumbered.
inline constexpr int32_t kArc3Points = 1307;
inline constexpr int32_t kArcRayon = 1308;
inline constexpr int32_t kArcTangent = 1309;
inline constexpr int32_t kArcTangent2 = 1310;
inline constexpr int32_t kArcCentrePoint = 1311;
inline constexpr int32_t kArcRayons = 1312;
inline constexpr int32_t kArcRayonsRayon = 1313;

// ---- Drafting: construction points
inline constexpr int32_t kPointConstruction = 1900;
inline constexpr int32_t kPointDistance = 1901;
inline constexpr int32_t kPointProportion = 1902;
inline constexpr int32_t kPointFraction = 1903;
inline constexpr int32_t kPointsDivision = 1904;
inline constexpr int32_t kPointsEspacement = 1905;
inline constexpr int32_t kPointsSurElement = 1907;
inline constexpr int32_t kPointsSurElementEspacement = 1909;

// ---- Drafting: dimensions, their texts and points
inline constexpr int32_t kCotation = 1500;
inline constexpr int32_t kCotationAuto = 1501;
inline constexpr int32_t kCotationsChainees = 1502;
inline constexpr int32_t kCotationsCumulees = 1503;
inline constexpr int32_t kCotationRayonInterieur = 1504;
inline constexpr int32_t kCotationRayonExterieur = 1505;
inline constexpr int32_t kCotationDiametreInterieur = 1506;
inline constexpr int32_t kCotationDiametreExterieur = 1507;
inline constexpr int32_t kCotationAngle = 1508;
inline constexpr int32_t kDeplacerTexteCotation = 1509;
inline constexpr int32_t kReplacerTextesCotation = 1510;
inline constexpr int32_t kCotationAutoSansBouts = 1511;
inline constexpr int32_t kTroisCotationsAuto = 1512;
inline constexpr int32_t kCotationsChaineesTotale = 1514;
inline constexpr int32_t kSupprimerPointCotation = 1515;
// The variants of the automatic dimension are scattered: kCotationAuto 1501 and its SansBouts form
// 1511 are 10 apart, the Visible forms 1516 and 1517 are neighbours, and the Trois forms are 1512
// and 1518. Neither visibility nor the end points can be read from the number.
inline constexpr int32_t kCotationAutoVisible = 1516;
inline constexpr int32_t kCotationAutoVisibleSansBouts = 1517;
inline constexpr int32_t kTroisCotationsAutoVisibles = 1518;

// ---- Perspective
inline constexpr int32_t kCameraPerspective = 27000;
inline constexpr int32_t kPerspectiveTelleQuelle = 27001;
inline constexpr int32_t kPerspectiveCachee = 27002;
inline constexpr int32_t kCoupeCachee = 27003;
inline constexpr int32_t kResultatNouveauDocument = 27011;
inline constexpr int32_t kCameraPerspectiveHauteur = 27012;
inline constexpr int32_t kCameraAxonometrique = 27013;
inline constexpr int32_t kNouveauDessinVue = 27014;

// ---- View buttons and views
inline constexpr int32_t kBoutonVueCentre = 3000;
// The tens digit tells the three button clusters apart, and the units digit 0 is the centre of
// each. In the first two clusters a unit also keeps its side: 2 is Droite (3002, 3012) and 4 is
// Gauche (3004, 3014). The third cluster stops at 3022 and does not follow that. The buttons are
// distinct from the view commands: kBoutonLever is 3001, kLever 32213.
inline constexpr int32_t kBoutonLever = 3001;
inline constexpr int32_t kBoutonTournerDroite = 3002;
inline constexpr int32_t kBoutonBaisser = 3003;
inline constexpr int32_t kBoutonTournerGauche = 3004;
inline constexpr int32_t kBoutonDeplacerCentre = 3010;
inline constexpr int32_t kBoutonDeplacerHaut = 3011;
inline constexpr int32_t kBoutonDeplacerDroite = 3012;
inline constexpr int32_t kBoutonDeplacerBas = 3013;
inline constexpr int32_t kBoutonDeplacerGauche = 3014;
inline constexpr int32_t kBoutonAvancerCentre = 3020;
inline constexpr int32_t kBoutonReculer = 3021;
inline constexpr int32_t kBoutonAvancer = 3022;
inline constexpr int32_t kVuePlan = 32200;
inline constexpr int32_t kVueAxonometrique = 32201;
inline constexpr int32_t kVuePerspective = 32202;
inline constexpr int32_t kVuePerspectiveBis = 32203;
inline constexpr int32_t kVueCoupe = 32204;
inline constexpr int32_t kElevationMoinsX = 32205;
inline constexpr int32_t kElevationMoinsY = 32206;
inline constexpr int32_t kVueCoupePlan = 32207;
inline constexpr int32_t kTournerGauche = 32211;
inline constexpr int32_t kTournerDroite = 32212;
inline constexpr int32_t kLever = 32213;
inline constexpr int32_t kBaisser = 32214;
inline constexpr int32_t kAvancer = 32215;
inline constexpr int32_t kReculer = 32216;
inline constexpr int32_t kRecentrerCamera = 32217;
inline constexpr int32_t kOutilMarche = 32219;
// The prefix does not tell what is moved. kDeplacerGauche and its three neighbours act on the
// view, while kDeplacer 11000 is in the transform group and acts on elements.
inline constexpr int32_t kDeplacerGauche = 32231;
inline constexpr int32_t kDeplacerDroite = 32232;
inline constexpr int32_t kDeplacerHaut = 32233;
inline constexpr int32_t kDeplacerBas = 32234;
inline constexpr int32_t kControlesBoite = 32243;
inline constexpr int32_t kCentrerDernierPoint = 32244;
// Opposite elevations are 47 apart: kElevationMoinsX 32205 and this 32252, kElevationMoinsY 32206
// and 32253. The Bis names below give each of the four directions a second number, and nothing
// here ties the two together, so code that recognises a view must list both.
inline constexpr int32_t kElevationPlusX = 32252;
inline constexpr int32_t kElevationPlusY = 32253;
// The eight numbers from here go once round the compass, from +Y through -X, -Y and +X, with
// elevations at even offsets and axonometric views at odd ones. Step k (0 to 7) is 32336 + k: step
// 4 is 32340, the -Y elevation, and step 5 is 32341, the view from +X -Y. The order has to stay as
// it is for such arithmetic to hold.
inline constexpr int32_t kElevationPlusYBis = 32336;
inline constexpr int32_t kAxoMoinsXPlusY = 32337;
inline constexpr int32_t kElevationMoinsXBis = 32338;
inline constexpr int32_t kAxoMoinsXMoinsY = 32339;
inline constexpr int32_t kElevationMoinsYBis = 32340;
inline constexpr int32_t kAxoPlusXMoinsY = 32341;
inline constexpr int32_t kElevationPlusXBis = 32342;
inline constexpr int32_t kAxoPlusXPlusY = 32343;
inline constexpr int32_t kVuePlanBis = 32344;
inline constexpr int32_t kPaletteVues = 32345;

// ---- Work plane
inline constexpr int32_t kPlanPrecedent = 32007;
inline constexpr int32_t kPlanFaceElement = 32010;
inline constexpr int32_t kPlanMilieuBloc = 32011;
inline constexpr int32_t kPlanPerpendiculaire = 32012;
inline constexpr int32_t kPlanDeFace = 32013;
inline constexpr int32_t kPlan3Points = 32014;
inline constexpr int32_t kPlanInverser = 32015;
inline constexpr int32_t kPlanFaceSousPoint = 32016;
inline constexpr int32_t kPlanDeLaVue = 32017;
inline constexpr int32_t kPlanOrienterNormale = 32018;
inline constexpr int32_t kPlanMilieuBlocSousPoint = 32019;
inline constexpr int32_t kPlanHorizontalOrigine = 32220;
inline constexpr int32_t kPlanTournerY = 32221;
inline constexpr int32_t kPlanTournerX = 32222;
inline constexpr int32_t kPlanAvancer = 32223;
inline constexpr int32_t kPlanReculer = 32238;
inline constexpr int32_t kPlanHorizontalPoint = 32239;
// Opposite moves of the plane pair up unevenly: the turns about Y (32221, 32240) and X (32222,
// 32241) are 19 apart, but kPlanAvancer 32223 and kPlanReculer 32238 are 15 apart.
inline constexpr int32_t kPlanTournerMoinsY = 32240;
inline constexpr int32_t kPlanTournerMoinsX = 32241;
inline constexpr int32_t kPlanParallelePoint = 32251;

// ---- Zoom
inline constexpr int32_t kEchellePrecedente = 31007;
inline constexpr int32_t kRecentrerCurseur = 31008;
inline constexpr int32_t kZoomAvantCurseur = 31009;
inline constexpr int32_t kZoomArriereCurseur = 31010;
inline constexpr int32_t kEchellePreferee = 31011;
inline constexpr int32_t kZoomRectangle = 31012;
inline constexpr int32_t kRedessinerEchelle = 31013;
inline constexpr int32_t kEchelleUnClic = 31014;
inline constexpr int32_t kZoomAvant5Clic = 31015;
inline constexpr int32_t kZoomAvant2Clic = 31016;
// This is the middle of a symmetrical run: one step either side are the zooms by 2 (31016, 31018),
// two steps either side the zooms by 5 (31015, 31019). kEchelleUnClic 31014 is outside the
// pattern.
inline constexpr int32_t kRecentrerClic = 31017;
inline constexpr int32_t kZoomArriere2 = 31018;
inline constexpr int32_t kZoomArriere5 = 31019;
inline constexpr int32_t kEspaceModele = 31020;
inline constexpr int32_t kZoomAjuster = 31022;
inline constexpr int32_t kZoomDynamique = 31044;

// ---- Opengl display
inline constexpr int32_t kOpenGLSans = 131328;
// The three display modes are consecutive, so a command minus kOpenGLSans gives 0, 1 or 2. Like
// the exports they exceed 16 bits; a narrowed value would be 256 to 258 and match no name here.
inline constexpr int32_t kOpenGLSegments = 131329;
inline constexpr int32_t kOpenGLFaces = 131330;

// ---- State
inline constexpr int32_t kInterrupteurHistoire = 31025;
inline constexpr int32_t kSnap = 31026;
// The list is not in numeric order, yet the eight snaps from here to kSnapProjectionPlan cover
// 31045 to 31052 exactly. kSnapVerticale 31056, kSnapGrille 31027 and kSnap 31026 stand apart, so
// a range test on the eight does not reach them.
inline constexpr int32_t kSnapIntersections = 31046;
inline constexpr int32_t kSnapPlusProche = 31048;
inline constexpr int32_t kSnapExtremites = 31050;
inline constexpr int32_t kSnapLigneVisee = 31049;
inline constexpr int32_t kSnapPointsNumerotes = 31047;
inline constexpr int32_t kSnapAretesPlan = 31051;
inline constexpr int32_t kSnapFacesPlan = 31052;
inline constexpr int32_t kSnapProjectionPlan = 31045;
inline constexpr int32_t kRegenerationAuto = 31043;
inline constexpr int32_t kSnapVerticale = 31056;
inline constexpr int32_t kSnapGrille = 31027;
inline constexpr int32_t kDefinirGrille = 31029;
inline constexpr int32_t kDefinirGrilleBis = 31036;
inline constexpr int32_t kGrilleAngleNul = 31037;
inline constexpr int32_t kGrilleAngleNulBis = 31038;
inline constexpr int32_t kBoiteAffichage = 32208;
inline constexpr int32_t kBoiteAffichageVide = 32209;
inline constexpr int32_t kBoiteAffichageModele = 32255;
inline constexpr int32_t kFiltreDessin = 31039;
inline constexpr int32_t kPageDessinsBis = 31040;
inline constexpr int32_t kPersAutoCoupe = 31041;
inline constexpr int32_t kPersAuto = 31042;
inline constexpr int32_t kPersAutoArret = 31057;
inline constexpr int32_t kPaletteOutils = 31000;
inline constexpr int32_t kPaletteCoordonnees = 32235;
inline constexpr int32_t kPalettePlanTravail = 32230;
inline constexpr int32_t kPaletteOpenGL = 32126;
inline constexpr int32_t kMontrerPalettes = 31004;
inline constexpr int32_t kFermerPalettes = 31005;
inline constexpr int32_t kNouvelleFenetre = 32260;
inline constexpr int32_t kCibleVue = 32302;
inline constexpr int32_t kMajBibliothequesAcc = 31033;
inline constexpr int32_t kMajBibliothequesHui = 31034;
inline constexpr int32_t kRecalculAcc2D = 31035;
inline constexpr int32_t kPipetteParametres = 31054;
inline constexpr int32_t kPipetteAttributs = 31055;
inline constexpr int32_t kPrefsParDefaut = 31030;
inline constexpr int32_t kRestaurerPrefs = 31031;
inline constexpr int32_t kEcranTampon = 32225;
inline constexpr int32_t kInfoBase = 32227;
inline constexpr int32_t kRedessiner = 32228;
inline constexpr int32_t kRegenererTout = 32229;
inline constexpr int32_t kSansEffet = 32099;
// The three numbers without effect sit among live ones: 32224 lies between kPlanAvancer 32223 and
// kEcranTampon 32225, and 32099 just before the first preference page. Dispatch by range has to
// let them through as no-ops.
inline constexpr int32_t kSansEffetBis = 32224;
inline constexpr int32_t kSansEffetTer = 32242;
inline constexpr int32_t kPageAffichage = 32100;
inline constexpr int32_t kPageGrille = 32101;
inline constexpr int32_t kPageSnap = 32102;
inline constexpr int32_t kPageDefauts = 32103;
inline constexpr int32_t kPageBoite = 32110;
// A page's second number cannot be computed from its first: kPageBoite 32110 becomes 32190 (+80),
// while kPageImpression 32111 becomes 32197 (+86). Opening a page from either number needs an
// explicit mapping.
inline constexpr int32_t kPageBoiteBis = 32190;
inline constexpr int32_t kPageImpression = 32111;
inline constexpr int32_t kPageImpressionBis = 32197;
inline constexpr int32_t kPagePerspective = 32121;
inline constexpr int32_t kPagePerspectiveBis = 32191;
inline constexpr int32_t kPageOpenGL = 32123;
inline constexpr int32_t kPageStylesCotation = 32104;
inline constexpr int32_t kPageStylesCotationBis = 32193;
inline constexpr int32_t kPageStylesHachure = 32105;
inline constexpr int32_t kPageStylesTexte = 32106;
inline constexpr int32_t kPageStylesTexteBis = 32194;
inline constexpr int32_t kPageEnvironnements = 32107;
inline constexpr int32_t kPageDessins = 32108;
inline constexpr int32_t kPageVide = 32109;
inline constexpr int32_t kPageBibliothequesAcc = 32112;
inline constexpr int32_t kPageBibliothequesAccBis = 32263;
inline constexpr int32_t kPageUnites = 32113;
inline constexpr int32_t kPageCalques = 32114;
inline constexpr int32_t kCalques = 31028;
inline constexpr int32_t kPageBibliothequesHui = 32117;
inline constexpr int32_t kPageBibliothequesHuiBis = 32196;
inline constexpr int32_t kPageCoupes = 32120;
inline constexpr int32_t kPageCoupesBis = 32192;
// Upper bounds of two number runs, not pages with a name here. 32189 is the last value before
// kPageBoiteBis 32190, and 32199 the last before kVuePlan 32200. So kPageBoite 32110 falls under
// the first bound and kPageBoiteBis under the second, and a bound raised by one would take in a
// number of the next run.
inline constexpr int32_t kDernierePagePrefs1 = 32189;
inline constexpr int32_t kDernierePagePrefs2 = 32199;

// ---- Tools of the road itself
inline constexpr int32_t kOutilRepos = 9998;

// ---- The command road's own numbers
// Ends the temporary tool and hands the clicks back to the main tool.
inline constexpr int32_t kFinOutilTemporaire = 0x7FFF;
// The mouse tracker of the drawing views.
inline constexpr int32_t kSuiviSouris = 403;
// A deferred alert posted to the event loop.
inline constexpr int32_t kAlerteDifferee = 31800;
// The window menu's items, one a window.
inline constexpr int32_t kPremiereFenetre = 32261;
// Counting both ends, the range has 32292 - 32261 + 1 = 32 numbers. The window at index k, from 0,
// is kPremiereFenetre + k, so index 31 is the last that fits. kNouvelleFenetre 32260 lies just
// below and must stay outside the test.
inline constexpr int32_t kDerniereFenetre = 32292;

// ---- Drafting: texts
inline constexpr int32_t kTexte = 1400;
// 1401, missing between the texts, is kLigneRappel in the next group.
inline constexpr int32_t kTexte2Points = 1404;
inline constexpr int32_t kTexteParagraphe = 1405;

// ---- Drafting: contours, polygons and ellipses, rooms and their labels, vertex editing
inline constexpr int32_t kLigneRappel = 1401;
inline constexpr int32_t kContour = 1600;
inline constexpr int32_t kRectangle = 1601;
inline constexpr int32_t kRectangleArrondi = 1602;
inline constexpr int32_t kRectangleVide = 1603;
inline constexpr int32_t kRectangleArrondiVide = 1604;
// Filled and empty shapes pair irregularly: the contour by +5 (1600, 1605), the rectangles by +2,
// the polygon and the ellipse by +1. For rooms the naming turns round: the plain kPiece 1607 has
// the filled variant kPieceRemplie 1617 (+10), so a missing suffix does not mean filled.
inline constexpr int32_t kContourVide = 1605;
inline constexpr int32_t kEtiquettePiece = 1606;
inline constexpr int32_t kPiece = 1607;
inline constexpr int32_t kPieceAuto = 1608;
inline constexpr int32_t kDeplacerSommet = 1610;
inline constexpr int32_t kAjouterSommet = 1611;
inline constexpr int32_t kRetirerSommet = 1612;
inline constexpr int32_t kPolygone = 1613;
inline constexpr int32_t kPolygoneVide = 1614;
inline constexpr int32_t kEllipse = 1615;
inline constexpr int32_t kEllipseVide = 1616;
inline constexpr int32_t kPieceRemplie = 1617;
inline constexpr int32_t kPieceAutoRemplie = 1618;
inline constexpr int32_t kContour2Segments = 1619;
inline constexpr int32_t kScinderContour = 1620;
inline constexpr int32_t kCouperContour = 1621;

} // namespace cmd
