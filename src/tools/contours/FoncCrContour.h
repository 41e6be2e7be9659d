#pragma once
// The polyline contour tool: the user clicks the vertices one by one and clicks twice at the last
// one (a double click) to finish.
//   1600: a contour filled with its hatch style (the plain fill of the settings when set);
//   1605: the same without fill;
//   1401: a leader: an open polyline with the end symbols of the text settings, and the text of
//         the text palette placed at its last vertex (typed in place), the leader's end held on
//         the text's attachment point.
// Every contour is built through its construction history (function 1600, its vertices as
// constrained points in click order), so that a contour whose vertices were snapped to other
// elements follows them. A vertex off the plane of the first vertices asks whether to keep it
// (message 224): Cancel removes that vertex, OK keeps it and asks no more for this contour. A
// contour is one undo step (with its leader text). The tool stays active after each contour; when
// another tool replaces it with more than two vertices collected, the contour is finished as by a
// double click.

#include "tools/commun/Fonction.h"
#include "tools/cotation/FoncCrTexte.h"

#include <cstdint>
#include <memory>
#include <vector>

class Contour;

class FoncCrContour : public FonctionT {
public:
    explicit FoncCrContour(int16_t number);
    ~FoncCrContour() override;

    // Binds the tool and makes its text tool (1400), which builds the text of a leader.
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // With more than two vertices collected, the contour is finished as by a double click.
    void DoBeforeDelete(int16_t number) override;
    // After the default cross-hair: the path from the cursor back through the vertices; for a
    // leader also the text a finishing click at the cursor would give.
    void Reticule(XPoint3& point) override;
    // The first click starts the vertex table; each further click adds a vertex, or finishes the
    // contour when it lies at the previous click's model point. -1 when a contour could not be
    // built (the tool then starts again).
    int16_t Do() override;

    // The contour of the vertex table, its last vertex taking the last click's constrained point;
    // built, regenerated and not added, the base locked. Null (the base unlocked) when it cannot
    // be made (fewer than two vertices, no room, a history that fails).
    virtual Contour* CalculNewContour();

    // The vertices collected so far (constrained points, in click order).
    const std::vector<PntC>& GetSommets() const { return fSommets; }
    bool GetPlanAccepte() const { return fPlanAccepte; }

protected:
    // The first click: the table holds it alone, two clicks are needed.
    void Commencer();
    // A further click at another model point: its vertex appended and the click table moved on,
    // so that it is the next click's predecessor.
    void AjouterSommet();
    // Whether the vertices off the plane of the first ones are to be asked about.
    virtual bool VerifierPlan() const { return true; }
    // The coplanarity question for the vertex just added.
    void ControlerPlan();
    // The contour (a leader with its text, the text asked for in place when ask is set) built,
    // added as one undo step and drawn; then back to the first step. 0, or -1 when no contour
    // was built.
    int16_t Finir(bool ask);
    // Back to the first step: no click, one click needed, no click at the same place.
    void Recommencer();
    // The resolved positions of the vertices.
    std::vector<XPoint3> Positions() const;
    // The rubber band of the vertex path, the cursor at p.
    void TracerChemin(const XPoint3& p);

    std::vector<PntC> fSommets;
    bool fPlanAccepte = false;
    std::unique_ptr<FoncCrTexte> fTexte;
};
