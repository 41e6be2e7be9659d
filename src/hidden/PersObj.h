#pragma once
// The base of the perspective objects packed in the arena (segments, circles, surfaces and
// facets, points, groups). Only what the masks call is declared here: the object's box, hiding it
// wholly, and cutting it by a mask. The object kinds and the scratch object group fill in the
// rest.

#include "foundation/Envelope.h"
#include "hidden/PersElem.h"

class EqPers;

class PersObj : public PersElem {
public:
    ~PersObj() override;

    // The object's bounding box.
    virtual Envelope GetVolume() const = 0;
    // The object becomes wholly hidden: its cut is set to '__CA' and its cached size to 0.
    virtual void CacherTout() = 0;
    // The mask cuts the object's geometry and the hidden parts are merged into the object's cut
    // (a group hands each of its members to the mask instead).
    virtual void PartVisible(EqPers& masque) = 0;
};
