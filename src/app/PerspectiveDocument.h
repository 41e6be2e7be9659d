#pragma once
// The timing record of the document's hidden-line runs (TKorDocPers.cpp) and its phase
// messages.

#include "app/PrecTime.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "hidden/BaseDDPers.h"
#include "hidden/Light.h"

#include <cstdint>

class BaseDD;
class PersParam;
class PrmPers;
class Projection;
class PVec3;
class TKorDoc;

// The five times of a run (microseconds), all set to the construction time; the phases of the
// run set them and show their messages (145, 146, 147, 297 and 174 for the phases 1 to 5, with
// the phase number) in the document's message line.
class RapportPers : public SuiviPers {
public:
    enum { kDebut, kCree, kCache, kTraceDe, kTraceA, kNbTemps };
    explicit RapportPers(TKorDoc* document = nullptr);
    // The current time into one of the five.
    void Note(int32_t which);
    // The message of the phase; nothing for another number.
    void Affiche(long phase);
    // 1 the start, 2 the objects created, 3 the hidden-line pass done (and the tracing's start),
    // each with its message.
    void Phase(int32_t phase) override;

    UnsignedWide fTemps[kNbTemps];

private:
    TKorDoc* fDocument;
};
