#pragma once
// The tools that place the camera of a view by clicks on the work plane:
//
//   FoncPers       the conic perspective (stored view 2): a target, then an observer (27000,
//                  both lifted by the heights of the perspective settings), or a target, an
//                  observer and a height click (27012)
//   FoncAxo        the axonometric view (stored view 1): a target, an observer and a height
//   FoncChoixProj  the main tool that walks the observer of the current view one step towards
//                  (or away from) each click and turns the view towards it
//
// The height click U after a click S gives the height vector: the work-plane normal turned by the
// drag from S to U on the screen (FonctionT::CalculNewVecNormal) and scaled to |U - S|.

#include "tools/commun/Fonction.h"

class FoncPers : public FonctionT {
public:
    explicit FoncPers(uint32_t number = cmd::kCameraPerspective);
    bool EstRepetitive() override { return false; }
    // The target and the observer the clicks so far and the cursor would give, with their
    // heights and markers.
    void Reticule(XPoint3& point) override;
    int16_t Do() override;
    // The camera dialog (gDialogue) on the camera just stored as view 2; without the dialog the
    // camera is taken as it stands and the walking tool and the view are asked for.
    void DialEditPers();

    // The observer dialog, installed by the dialogs: it edits the camera stored as view 2 of the
    // drawing and the perspective options, and on OK asks for the walking tool and the view
    // itself; true when confirmed.
    using Dialogue = bool (*)(TKorDoc* doc, TDessin& dessin);
    static Dialogue gDialogue;
    static void InstallDialogue(Dialogue dialogue);

private:
    void ReticuleCamera(TDessin& dessin, const XPoint3& point);
};

class FoncAxo : public FonctionT {
public:
    FoncAxo();
    bool EstRepetitive() override { return false; }
    void Reticule(XPoint3& point) override;
    int16_t Do() override;

private:
    void ReticuleCamera(TDessin& dessin, const XPoint3& point);
};

class FoncChoixProj : public FonctionEtat {
public:
    explicit FoncChoixProj(uint32_t number = cmd::kOutilMarche);
    bool EstRepetitive() override { return true; }
    // Its own cursor markers, without the cross-hair.
    void Reticule(XPoint3& point) override;
    int16_t DoMouseDown() override;
    int16_t Do() override;

private:
    XPoint2 fPresse;
};

// The height vector of the click s (model point sp, projected point sP) and the click u.
XVecteur3 VecteurHauteur(TDessin* dessin, const XPoint3& s, const XPoint2& sP, const XPoint3& u,
                         const XPoint2& uP);

// Registers the makers of the camera tools 27000, 27012 and 27013 (the command road reaches them
// through the tool makers).
void EnregistrerOutilsCamera();
