// The element drawing of the 3D device: blocks (full and fast), 3D segments, construction
// points, and the pages, images and missing-item mark of accessories.

#include "drawing/TDessin.h"

#include "drawing/Projection.h"

#include "foundation/ClutColors.h"
#include "foundation/Envelope.h"
#include "foundation/Messages.h"
#include "foundation/TableBrute.h"
#include "foundation/Visibilite.h"
#include "hidden/Attribut.h"
#include "hidden/EqListe.h"
#include "hidden/PersFac.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/BlocServices.h"
#include "model/settings/PreferenceApp.h"
#include "platform/graphics/Port.h"
#include "platform/images/PageAccessoire.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The work-plane colour of the application preferences (colour 2 of the colour table without
// them).
uint32_t CouleurTravail() {
    return gPref ? uint32_t(gPref->fCouleurPlan) : ColorFromClut(2);
}

} // namespace

// ---- Blocks kept between redraws

// What the blocks of one base drew, by ID: the blocks whose mouths each showed, its paths (a
// colour and a count of lines each) and its lines in whole pixels, one after the other in one
// table. Valid for one state of the base and of the view; a block drawn again differently is
// written anew at the table's end (the table is emptied when the dead entries outgrow the live
// ones). On the screen's image a kept block's paths written straight into it (on the context or
// the pixel path) also leave the places of the pixels they lit (`pixels`: for each path its
// count, then its places), which the next redraws write again without walking the lines, for the
// image, frame and way `trace`.
struct TDessin::BlocsGardes {
    struct Entree {
        uint32_t debut = 0; // in donnees
        uint32_t couleur = 0;
        uint32_t debutPixels = 0; // in pixels, when pixelsNotes
        uint16_t nbLignes = 0;
        uint8_t nbChemins = 0;
        uint8_t nbTouchants = 0;
        bool selection = false;
        bool valide = false;
        bool pixelsNotes = false;
    };
    // The base's stamps the entries hold for.
    struct Tampons {
        const BaseDD* base = nullptr;
        uint32_t structure = 0;
        int32_t modifications = 0;
        uint32_t regenerations = 0;
        uint32_t nbElem = 0;
        uint32_t detruites = 0;
        bool operator==(const Tampons&) const = default;
    };

    static Tampons TamponsDe(const BaseDD& base) {
        return {&base,
                base.GetStructure(),
                base.ModifiedCount(),
                base.GetNbRegenerations(),
                base.GetNbElem(),
                BaseDD::NbDetruites()};
    }
    void Oublier() {
        entrees.clear();
        donnees.clear();
        vivants = 0;
        pixels.clear();
        pixelsVivants = 0;
        pixelsComplets = false;
    }
    void OublierPixels() {
        for (Entree& e : entrees)
            e.pixelsNotes = false;
        pixels.clear();
        pixelsVivants = 0;
        pixelsComplets = false;
    }
    // The entry's pixels are no longer its: their room counts as dead.
    void LibererPixels(Entree& e) {
        if (!e.pixelsNotes) return;
        e.pixelsNotes = false;
        size_t k = e.debutPixels;
        for (int c = 0; c < e.nbChemins; ++c)
            k += 1 + size_t(pixels[k]);
        pixelsVivants -= k - e.debutPixels;
    }
    // The pixels just noted (`notees`, in the image and frame `noteesTrace`) made the entry's.
    // The entries' places together are at most as many as the image's pixels (a plan whose lines
    // light more is rare, and its lines long, where a walk costs little more than reading the
    // places): past that no block's pixels are noted until the places are forgotten.
    void NoterPixels(Entree& e) {
        LibererPixels(e);
        if (!(noteesTrace == trace) || pixels.size() > 2 * pixelsVivants + 65536) {
            OublierPixels();
            trace = noteesTrace;
        }
        const size_t limite =
            std::max(size_t(65536), size_t(trace.width) * size_t(std::max(trace.height, 0)));
        if (pixelsVivants + notees.size() > limite) {
            pixelsComplets = true;
            return;
        }
        e.debutPixels = uint32_t(pixels.size());
        pixels.insert(pixels.end(), notees.begin(), notees.end());
        pixelsVivants += notees.size();
        e.pixelsNotes = true;
    }

    bool actif = false;
    std::vector<unsigned char> vue; // the view's state the entries hold for
    Tampons tampons;
    std::vector<Entree> entrees;
    std::vector<int32_t> donnees;
    size_t vivants = 0; // the size of the valid entries in donnees
    std::vector<uint32_t> pixels;
    size_t pixelsVivants = 0;               // the size of the entries' pixels in pixels
    platform::graphics::DirectStroke trace; // what every entry's pixels hold for
    bool pixelsComplets = false;            // no more places are noted
    // A block's pixels as its paths are stroked, before they are made its entry's.
    std::vector<uint32_t> notees;
    platform::graphics::DirectStroke noteesTrace;
    int64_t redessinesEnPixels = 0; // blocks drawn again from their pixels
};

void TDessin::DebutBlocsGardes() {
    if (!blocsGardes) blocsGardes = std::make_shared<BlocsGardes>();
    BlocsGardes& g = *blocsGardes;
    g.actif = false;
    // Only a parallel view with no clip list or one of the view's own (never an alias of a
    // caller's masks, whose content may change behind the same pointer).
    const EqListe* clip = clipActif;
    const bool clipPropre =
        !clip || clip == clipFenetre || clip == clipCoupe || clip == clipSection;
    if (!projection || projection->EstDeTypeConique() || !clipPropre) {
        g.Oublier();
        return;
    }
    std::vector<unsigned char> vue;
    auto ajouter = [&vue](const auto& valeur) {
        const auto* octets = reinterpret_cast<const unsigned char*>(&valeur);
        vue.insert(vue.end(), octets, octets + sizeof valeur);
    };
    const VersDevice versDevice = GetVersDevice();
    for (double v : {versDevice.cx, versDevice.cy, versDevice.fx, versDevice.fy, versDevice.s,
                     versDevice.demiLargeur, versDevice.demiHauteur})
        ajouter(v);
    // The projection, affine in a parallel view: its images of four points not in a plane tell
    // it entirely; its matrix besides.
    for (const XPoint3& p :
         {XPoint3(0, 0, 0), XPoint3(1e6, 0, 0), XPoint3(0, 1e6, 0), XPoint3(0, 0, 1e6)}) {
        const XPoint2 q = projection->Projette(p);
        ajouter(q.x);
        ajouter(q.y);
    }
    const TMatrice4 matrice = projection->GetMatrice();
    ajouter(matrice);
    ajouter(typeClip);
    ajouter(pourImpression);
    ajouter(CouleurTravail());
    ajouter(ElemBase::CouleurSelection());
    XPoint3 origine;
    XVecteur3 normale;
    const bool plan = GetPlanTravail(origine, normale);
    ajouter(plan);
    if (plan) {
        ajouter(origine);
        ajouter(normale);
    }
    const void* adresseClip = clip;
    ajouter(adresseClip);
    if (clip) {
        const uint32_t taille = std::min(clip->CalculTaille(), kTailleClip);
        const auto* octets = reinterpret_cast<const unsigned char*>(clip);
        vue.insert(vue.end(), octets, octets + taille);
    }
    if (vue != g.vue) {
        g.Oublier();
        g.vue = std::move(vue);
    }
    g.actif = true;
}

void TDessin::FinBlocsGardes() {
    if (blocsGardes) blocsGardes->actif = false;
}

int64_t TDessin::BlocsRedessinesEnPixels() const {
    return blocsGardes ? blocsGardes->redessinesEnPixels : 0;
}

// ---- Blocks

void TDessin::DrawBloc(ElemBase& bloc) {
    const int32_t typeSauve = typeTrait, epaisseurSauvee = epaisseur;
    const uint32_t couleurSauvee = couleur;
    const bool selection = bloc.Is(ElemBase::kSelection);
    // Each path: a colour and the number of its lines, in order.
    constexpr int kMaxChemins = 2 * (BlocServices::kMaxCoupeTrace + BlocServices::kMaxAretesTrace);
    // The paths from the first one given. With a session, the pixels each path lights on the
    // screen's image are noted in its scratch table (the path's count, then its places) and the
    // answer is whether every path was written straight into the image, in one image, frame and
    // way (`noteesTrace`).
    auto tracer = [this](const int32_t(*lignes)[4], const uint32_t(*chemins)[2], int premier,
                         int nbChemins, BlocsGardes* gardes) {
        for (int c = 0; c < premier; ++c)
            lignes += chemins[c][1];
        std::vector<uint32_t>* notees =
            gardes && !gardes->pixelsComplets ? &gardes->notees : nullptr;
        bool note = notees != nullptr;
        if (notees) notees->clear();
        for (int c = premier; c < nbChemins; ++c) {
            StartPath();
            SelectPen(0, 0, chemins[c][0]);
            if (note) {
                const size_t compte = notees->size();
                notees->push_back(0);
                platform::graphics::DirectStroke trace;
                note = LignesPixelsNotees(lignes, int32_t(chemins[c][1]), *notees, trace) &&
                       (c == premier || trace == gardes->noteesTrace);
                gardes->noteesTrace = trace;
                (*notees)[compte] = uint32_t(notees->size() - compte - 1);
            } else {
                LignesPixels(lignes, int32_t(chemins[c][1]));
                EndPath();
            }
            lignes += chemins[c][1];
        }
        return note;
    };
    // A block of the base drawn as itself, within a session: what it drew last, when nothing it
    // depends on changed since.
    BlocsGardes* gardes = blocsGardes && blocsGardes->actif ? blocsGardes.get() : nullptr;
    BaseDD* base = gardes ? bloc.GetBase() : nullptr;
    const uint32_t id = bloc.GetID();
    if (gardes && (!base || id == 0 || bloc.Is(ElemBase::kApercu) || base->GetElem(id) != &bloc))
        gardes = nullptr;
    uint32_t touchants[BlocServices::kMaxTouchantsTrace];
    int32_t nbTouchants = 0;
    if (gardes) {
        const BlocsGardes::Tampons tampons = BlocsGardes::TamponsDe(*base);
        if (!(tampons == gardes->tampons)) {
            gardes->Oublier();
            gardes->tampons = tampons;
        }
        nbTouchants = std::clamp(
            gBlocServices->GetTouchantsTrace(bloc, touchants, BlocServices::kMaxTouchantsTrace), 0,
            BlocServices::kMaxTouchantsTrace);
        BlocsGardes::Entree* e = id < gardes->entrees.size() && gardes->entrees[id].valide
                                     ? &gardes->entrees[id]
                                     : nullptr;
        const int32_t* d = e ? gardes->donnees.data() + e->debut : nullptr;
        if (e && e->couleur == couleurSauvee && e->selection == selection &&
            e->nbTouchants == nbTouchants &&
            std::equal(touchants, touchants + nbTouchants, d,
                       [](uint32_t a, int32_t b) { return a == uint32_t(b); })) {
            d += nbTouchants;
            uint32_t chemins[kMaxChemins][2];
            for (int c = 0; c < e->nbChemins; ++c) {
                chemins[c][0] = uint32_t(d[2 * c]);
                chemins[c][1] = uint32_t(d[2 * c + 1]);
            }
            d += 2 * e->nbChemins;
            // The pixels the paths lit last time, while the image and frame are the same; the
            // paths themselves from the first that cannot be written so.
            int premier = 0;
            if (e->pixelsNotes) {
                const uint32_t* p = gardes->pixels.data() + e->debutPixels;
                for (; premier < e->nbChemins; ++premier) {
                    SelectPen(0, 0, chemins[premier][0]);
                    const uint32_t nb = *p++;
                    if (!RedrawPathNoted(p, nb, gardes->trace)) break;
                    p += nb;
                }
            }
            if (e->pixelsNotes && premier == e->nbChemins) ++gardes->redessinesEnPixels;
            if (premier < e->nbChemins) {
                int32_t lignes[BlocServices::kMaxCoupeTrace + BlocServices::kMaxAretesTrace][4];
                std::copy(d, d + 4 * e->nbLignes, &lignes[0][0]);
                if (tracer(lignes, chemins, premier, e->nbChemins, premier == 0 ? gardes : nullptr))
                    gardes->NoterPixels(*e);
            }
            SelectPen(typeSauve, epaisseurSauvee, couleurSauvee);
            return;
        }
    }
    constexpr int kMaxCoupe = BlocServices::kMaxCoupeTrace;
    constexpr int kMaxCoins = BlocServices::kMaxCoinsTrace;
    constexpr int kMaxAretes = BlocServices::kMaxAretesTrace;
    constexpr int kMax = kMaxCoupe + kMaxAretes;
    // The work-plane cut shows in the screen's work-plane colour (the selection's when the block
    // is selected); on paper the cut is the block's own colour, as its edges.
    const uint32_t couleurCoupe = pourImpression ? couleurSauvee
                                  : selection    ? ElemBase::CouleurSelection()
                                                 : CouleurTravail();
    // The working-plane cut first, then the edges the block shows (none in a section view),
    // these as pairs of numbers of their ends (the corners, then the ends of edge pieces).
    TableBrute<XPoint3, kMaxCoupe> coupeA, coupeB;
    TableBrute<XPoint3, kMaxCoins> coins;
    uint8_t paires[kMaxAretes][2];
    int32_t nCoupe = 0;
    int nAretes =
        int(gBlocServices->GetTraceBloc(bloc, this, coupeA, coupeB, nCoupe, coins, paires));
    nCoupe = std::clamp(nCoupe, 0, kMaxCoupe);
    nAretes = typeClip != 3 ? std::clamp(nAretes, 0, kMaxAretes) : 0;
    // A device coordinate to its pixel, within twice the device's limit: rounded as std::lround
    // (halves away from 0), the fraction taken exactly.
    auto pixel = [](double v) {
        const double c = std::clamp(v, -2 * kLimiteDevice, 2 * kLimiteDevice);
        auto t = int32_t(c);
        const double f = c - double(t);
        if (f >= 0.5)
            ++t;
        else if (f <= -0.5)
            --t;
        return t;
    };
    // Each end is the same point for several edges (a corner ends three of them, the cut's
    // ends two): the edges refer to a table of their distinct ends, so that each point is
    // compared, and in a parallel view projected and taken to its pixel, once.
    const bool parallele = projection && !projection->EstDeTypeConique();
    constexpr int kMaxPoints = 2 * kMaxCoupe + kMaxCoins;
    static_assert(kMaxPoints <= 64);
    TableBrute<XPoint3, kMaxPoints> points;
    TableBrute<DevPointReel, kMaxPoints> devices;
    int32_t pixels[kMaxPoints][2];
    bool projetable[kMaxPoints];
    int nPoints = 0;
    // The edges kept so far, per colour (the cut's, any other: the block's pen), as a bit per
    // pair of ends: bit b of deja[c][a] for the edge a b of colour c, either way round (each
    // point's words cleared when the point enters the table).
    uint64_t deja[2][kMaxPoints];
    const VersDevice versDevice = GetVersDevice();
    auto indice = [&](const XPoint3& p) {
        for (int k = 0; k < nPoints; ++k)
            if (points[k] == p) return k;
        points[nPoints] = p;
        deja[0][nPoints] = deja[1][nPoints] = 0;
        // A point the conversion takes lies within the device's limit.
        projetable[nPoints] =
            parallele && versDevice.Convertir(projection->Projette(p), devices[nPoints]);
        if (projetable[nPoints]) {
            pixels[nPoints][0] = pixel(devices[nPoints].x);
            pixels[nPoints][1] = pixel(devices[nPoints].y);
        }
        return nPoints++;
    };
    // A corner's place in the table, looked up when an edge first names it.
    int indiceCoin[kMaxCoins];
    std::fill(std::begin(indiceCoin), std::end(indiceCoin), -1);
    auto coin = [&](uint8_t c) {
        if (indiceCoin[c] < 0) indiceCoin[c] = indice(coins[c]);
        return indiceCoin[c];
    };
    const XPoint3* debuts[kMax];
    const XPoint3* fins[kMax];
    uint32_t couleurs[kMax];
    int aretes[kMax][2];
    // Edges that cannot show are passed over before any cut: one that repeats an earlier one
    // of its colour (the bottom edges repeat the cut of a block standing on the work plane), and
    // in a parallel view one whose two ends fall on one device pixel (the vertical edges seen
    // from above): the projection of any piece of it falls on that pixel too.
    // The device ends of an edge whole are kept for the edges no cut shortens.
    bool projete[kMax];
    int n = 0;
    auto garder = [&](const XPoint3& debut, const XPoint3& fin, int a, int b, uint32_t c) {
        uint64_t* vus = deja[c == couleurCoupe ? 0 : 1];
        if ((vus[a] >> b) & 1) return;
        const bool ok = projetable[a] && projetable[b];
        if (ok && pixels[a][0] == pixels[b][0] && pixels[a][1] == pixels[b][1]) return;
        debuts[n] = &debut;
        fins[n] = &fin;
        couleurs[n] = c;
        projete[n] = ok;
        aretes[n][0] = a;
        aretes[n][1] = b;
        vus[a] |= uint64_t(1) << b;
        vus[b] |= uint64_t(1) << a;
        ++n;
    };
    for (int i = 0; i < nCoupe; ++i) {
        const int a = indice(coupeA[i]);
        const int b = indice(coupeB[i]);
        garder(coupeA[i], coupeB[i], a, b, couleurCoupe);
    }
    const uint32_t couleurAretes = selection ? couleurCoupe : couleurSauvee;
    for (int i = 0; i < nAretes; ++i) {
        const uint8_t c0 = paires[i][0], c1 = paires[i][1];
        if (c0 >= kMaxCoins || c1 >= kMaxCoins) continue;
        const int a = coin(c0);
        const int b = coin(c1);
        garder(coins[c0], coins[c1], a, b, couleurAretes);
    }
    // A block wholly inside the view needs no cut: its edges lie in the convex visible volume.
    // The box of the ends kept, each point counted once (an end met again changes nothing).
    const EqListe* coupe = clipActif;
    if (coupe && n > 0) {
        XPoint3 min = *debuts[0], max = *debuts[0];
        uint64_t comptes = 0;
        auto etendre = [&](const XPoint3& p, int k) {
            if ((comptes >> k) & 1) return;
            comptes |= uint64_t(1) << k;
            min = XPoint3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max = XPoint3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        };
        for (int i = 0; i < n; ++i) {
            etendre(*debuts[i], aretes[i][0]);
            etendre(*fins[i], aretes[i][1]);
        }
        Envelope boite;
        boite.InitMinMax(min, max);
        if (coupe->ExactVoir(boite) == kVI) coupe = nullptr;
    }
    // Each edge once, in whole device pixels; the edges of one colour in one path, drawn
    // together.
    int32_t traces[kMax][4];
    int nTraces = 0;
    int premierChemin = 0;
    uint32_t couleurChemin = 0;
    uint32_t chemins[kMaxChemins][2];
    int nChemins = 0;
    auto fermer = [&] {
        if (premierChemin == nTraces) return;
        chemins[nChemins][0] = couleurChemin;
        chemins[nChemins][1] = uint32_t(nTraces - premierChemin);
        ++nChemins;
        premierChemin = nTraces;
    };
    for (int i = 0; i < n; ++i) {
        int32_t x0, y0, x1, y1;
        if (!coupe && projete[i]) {
            // Both ends within the device's limit, their pixels taken.
            x0 = pixels[aretes[i][0]][0];
            y0 = pixels[aretes[i][0]][1];
            x1 = pixels[aretes[i][1]][0];
            y1 = pixels[aretes[i][1]][1];
        } else {
            XPoint3 s, e;
            if (!CouperSegment(coupe, *debuts[i], *fins[i], s, e)) continue;
            const XPoint3 bouts[2] = {s, e};
            DevPointReel d[2];
            User3ToDeviceCoord(bouts, d, 2);
            const bool dedans0 =
                std::fabs(d[0].x) <= kLimiteDevice && std::fabs(d[0].y) <= kLimiteDevice;
            const bool dedans1 =
                std::fabs(d[1].x) <= kLimiteDevice && std::fabs(d[1].y) <= kLimiteDevice;
            if (!dedans0 && !dedans1) continue;
            x0 = pixel(d[0].x);
            y0 = pixel(d[0].y);
            x1 = pixel(d[1].x);
            y1 = pixel(d[1].y);
        }
        if (x0 == x1 && y0 == y1) continue;
        bool deja = false;
        for (int k = 0; k < nTraces && !deja; ++k) {
            const int32_t* t = traces[k];
            deja = (t[0] == x0 && t[1] == y0 && t[2] == x1 && t[3] == y1) ||
                   (t[0] == x1 && t[1] == y1 && t[2] == x0 && t[3] == y0);
        }
        if (deja) continue;
        if (nTraces > premierChemin && couleurChemin != couleurs[i]) fermer();
        couleurChemin = couleurs[i];
        traces[nTraces][0] = x0;
        traces[nTraces][1] = y0;
        traces[nTraces][2] = x1;
        traces[nTraces][3] = y1;
        ++nTraces;
    }
    fermer();
    // Drawn anew, the block notes nothing: a redraw after a change of view or an edit (every
    // frame of a pan) would pay for notes it may never use. The next redraw of the unchanged
    // block notes its pixels.
    tracer(traces, chemins, 0, nChemins, nullptr);
    SelectPen(typeSauve, epaisseurSauvee, couleurSauvee);
    if (!gardes) return;
    // Kept for the next redraw: a new entry at the table's end.
    if (gardes->donnees.size() > 2 * gardes->vivants + 65536) gardes->Oublier();
    if (id >= gardes->entrees.size()) gardes->entrees.resize(size_t(id) + 1);
    BlocsGardes::Entree& e = gardes->entrees[id];
    if (e.valide) gardes->vivants -= size_t(e.nbTouchants) + 2 * e.nbChemins + 4 * e.nbLignes;
    gardes->LibererPixels(e);
    e.debut = uint32_t(gardes->donnees.size());
    e.couleur = couleurSauvee;
    e.selection = selection;
    e.nbTouchants = uint8_t(nbTouchants);
    e.nbChemins = uint8_t(nChemins);
    e.nbLignes = uint16_t(nTraces);
    e.valide = true;
    std::vector<int32_t>& d = gardes->donnees;
    for (int i = 0; i < nbTouchants; ++i)
        d.push_back(int32_t(touchants[i]));
    for (int c = 0; c < nChemins; ++c) {
        d.push_back(int32_t(chemins[c][0]));
        d.push_back(int32_t(chemins[c][1]));
    }
    for (int i = 0; i < nTraces; ++i)
        d.insert(d.end(), traces[i], traces[i] + 4);
    gardes->vivants += size_t(nbTouchants) + 2 * nChemins + 4 * nTraces;
}

void TDessin::DrawFastBloc(const XPoint3* bas, const XPoint3* haut) {
    for (int i = 0; i < 4; ++i)
        DrawSeg(bas[i], bas[(i + 1) % 4], 1);
    if (IsProjVerticale()) return;
    for (int i = 0; i < 4; ++i)
        DrawSeg(haut[i], haut[(i + 1) % 4], 1);
    for (int i = 0; i < 4; ++i)
        DrawSeg(bas[i], haut[i], 1);
}

// ---- Segments and construction points

void TDessin::DrawSegment3(const XPoint3& p1, const XPoint3& p2) {
    phaseTrait = 0;
    const bool ordre = p1.x != p2.x ? p1.x < p2.x : p1.y != p2.y ? p1.y < p2.y : p1.z <= p2.z;
    StartPath();
    if (ordre)
        DrawSeg(p1, p2, 1);
    else
        DrawSeg(p2, p1, 1);
    EndPath();
}

void TDessin::DrawFace(const XPoint3* corners, int32_t n, uint32_t colour) {
    if (!corners || n < 3 || n > 4) return;
    const int32_t vu = clipActif ? clipActif->ExactVoirNP(n, corners) : kVI;
    if (vu == kCA) return;
    if (vu == kVI) {
        DrawFaceSansClip(corners, n, colour);
        return;
    }
    // Partly shown: the face as a perspective facet (a quadrilateral with two close corners as
    // its triangle), cut by the clip and drawn unlit.
    XPoint3 p[4];
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i)
        if (m == 0 || !corners[i].EstProcheDe(p[m - 1])) p[m++] = corners[i];
    if (m > 3 && p[m - 1].EstProcheDe(p[0])) --m;
    if (m < 3) return;
    Attribut attribut;
    attribut.Init();
    attribut.SetCouleurFac(colour);
    PersFac face;
    if (m == 3) {
        face.Init3(p);
        face.SetAttribut(attribut);
    } else {
        face.Init(p, attribut);
    }
    face.PartVisible(*clipActif);
    face.TraceSur(this, 0);
}

void TDessin::DrawFaceSansClip(const XPoint3* corners, int32_t n, uint32_t colour) {
    if (!corners || n < 3 || n > 4) return;
    const uint32_t motifSauve = motif, couleurBrosse = couleur;
    SelectBrush(0, colour);
    FillArea(corners, n);
    SelectBrush(motifSauve, couleurBrosse);
}

void TDessin::DrawPntB(const XPoint3& p, double force) {
    StartPath();
    MoveTo(&p);
    if (force > GetPixelTaille()) {
        const XPoint2 q = Projette(p);
        const double f = force;
        LineTo2(q.x + f, q.y);
        LineTo2(q.x + f, q.y + f);
        LineTo2(q.x - f, q.y + f);
        LineTo2(q.x - f, q.y - f);
        LineTo2(q.x + f, q.y - f);
        LineTo2(q.x + f, q.y + f);
    } else {
        LineTo(&p);
    }
    EndPath();
}

// ---- Accessories

int32_t PageAccessoire(int32_t demande, int32_t nbPages) {
    if (nbPages < 1) return 1;
    if (demande < 1) return 1;
    return demande > nbPages ? nbPages : demande;
}

bool TDessin::DrawImageAccessoire(const std::string& chemin, const XPoint3& origine,
                                  double orientation, double echelle, int32_t page, bool mediaBox,
                                  bool multiplier, const XPoint3* clip, int32_t nbClip) {
    platform::graphics::Port* cible = contexte ? contexte : portCourant ? portCourant : port;
    if (!cible || !projection) return false;
    DevPointReel d;
    const XPoint2 q = Projette(origine);
    if (UserToDeviceCoord(&q, &d, 1) != 0) return false;
    platform::images::Placement placement;
    placement.x = d.x;
    placement.y = d.y;
    placement.rotation = orientation;
    placement.echelle =
        double(float(numerateur) / float(denominateur)) * 90 / 2.54 * echelle * xPixelsParUnite;
    placement.multiplier = multiplier;
    for (int32_t i = 0; clip && i < nbClip; ++i) {
        const XPoint2 c(clip[i].x, clip[i].y);
        DevPointReel dc;
        if (UserToDeviceCoord(&c, &dc, 1) != 0) return false;
        placement.clip.push_back(std::round(dc.x));
        placement.clip.push_back(std::round(dc.y));
    }
    const bool pdf = chemin.size() >= 3 && chemin.compare(chemin.size() - 3, 3, "pdf") == 0;
    if (pdf) {
        const int32_t nb = platform::images::NombrePagesPdf(chemin);
        if (nb < 1) return false;
        return platform::images::DessinerPagePdf(*cible, chemin, PageAccessoire(page, nb), mediaBox,
                                                 placement);
    }
    return platform::images::DessinerImage(*cible, chemin, placement);
}

void TDessin::DrawElementManquant(const XPoint3& min, const XPoint3& max,
                                  std::u16string_view message) {
    const XPoint3 milieu((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2);
    StartPath();
    DrawMarker(&milieu, 3, ColorFromClut(0));
    EndPath();
    const double d = (max - min).Norme();
    if (d <= 0 || message.empty()) return;
    const XVecteur3 h(0, d / 25, 0), w(100000, 0, 0);
    // Centred on the middle: half the line's height below, and the text's width estimated at
    // 0.6 of the height per character.
    const double largeur = 0.6 * (d / 25) * double(message.size());
    const XPoint3 o(milieu.x - largeur / 2, milieu.y - d / 50, milieu.z);
    StyleTexte sauve = styleTexte;
    DrawText(o, h, w, 0, 0, message);
    styleTexte = sauve;
}
