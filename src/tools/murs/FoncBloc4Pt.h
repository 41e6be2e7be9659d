#pragma once
// The block by four clicks: 1003 takes them as the bottom outline of a slab of the settings' base
// elevation and height; 1024 as the top outline of a block whose bottom lies on the work plane.
// Until the third click the rubber band is the open outline to the cursor; after it the block the
// cursor would make, or the open outline again where the four points make none.

#include "tools/murs/FoncBloc2Pt.h"

class FoncBloc4Pt : public FoncBlocSimple {
public:
    explicit FoncBloc4Pt(int16_t number);
    Bloc* CalculBloc(const PntC& last) override;
    void Reticule(XPoint3& point) override;
};
