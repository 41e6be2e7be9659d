#pragma once
// The two passes of a computation over a document database, and the driver that runs them.
//
// Pass 1 (GetTaillePers) sizes: every element that takes part adds its estimates to the
// parameters, so that the arena can be allocated once, at its final size, before any object is
// made. Pass 2 (GetEltPers, DoPers) creates: every element that takes part builds its volume,
// masks and perspective objects in place in the arena, the interrupt key being polled before
// each element. The driver (CalculPers) regenerates the model, runs pass 1, allocates and lays
// out the arena, runs pass 2, the sight pyramid and the hidden-line pass, and answers 0 (done),
// 1 (interrupted) or 2 (the arena cannot be allocated).
//
// Only family heads take part: an element with a father or a mother is sized and created
// through its head. What an element makes is its own: the passes call the element's perspective
// operations (ElemBase), which the perspective construction provides for each kind.

#include <cstdint>

class ActionBDD;
class BaseDD;
class ElemBase;
class EqPers;
class PersParam;
class PrmPers;
class Projection;
class TMemo;

// The element takes part: not empty, not dead, all six display bits set, a family head (no
// father, no mother), selected unless all, with a bounding box that the clip mask (when given)
// does not wholly hide by its exact test.
bool IsGoodForPers(ElemBase& elem, EqPers* clip, bool all);
// Adds the estimates of the element's family to the parameters: its volume, its section masks
// and the larger of its object and section-object sizes, each raised by a tenth.
void FMAJTaillesC(ElemBase& elem, PrmPers& pers);

// Pass 1: resets the estimates, adds those of every element that takes part (unless no
// primitive kind is asked for), adjusts them; answers the number of elements that took part.
uint32_t GetTaillePers(BaseDD& base, PrmPers& pers);
// Pass 2: a hidden-line run makes volumes and masks, a section run volumes and section masks
// (anomaly 692 without object group, 693 for a run that is neither).
void GetEltPers(BaseDD& base, PrmPers* pers);
// The creation walk: the interrupt key polled before each element; an element that uses more
// object bytes than its estimate records anomaly 691. The clip step always follows; the
// greyscale step only when not interrupted.
void DoPers(BaseDD& base, ActionBDD& action);

// One computation on a database, in the arena held by memo (allocated here, left locked for
// the caller, who releases it after using the result). count (when given) receives the number
// of elements that took part; visible runs the hidden-line pass. Answers 0 done, 1 interrupted,
// 2 no memory for the arena, or estimates beyond what a memory block can hold (anomaly 99,
// nothing allocated).
int16_t CalculPers(BaseDD& base, PrmPers* pers, TMemo* memo, int32_t* count, uint8_t visible);

// Follows a run: phase 1 when it starts (before the regeneration and the sizing), 2 when every
// object, volume and mask is created and the sight pyramid applied, 3 when the hidden-line pass
// is done.
class SuiviPers {
public:
    virtual ~SuiviPers() = default;
    virtual void Phase(int32_t phase) = 0;
};

// CalculPers, its phases told to suivi when given.
int16_t CalculPers(BaseDD& base, PrmPers* pers, TMemo* memo, int32_t* count, SuiviPers* suivi,
                   uint8_t visible);

// The result of the run (prm's object group) written into target as plain elements flattened
// onto the projection plane at z = 0, lit faces in their light's colour when lit is not 0. -1,
// target untouched, without a result or without room; else 0.
int16_t EcritResultat(BaseDD& target, PrmPers& prm, uint8_t lit, Projection& projection);

// The source's work environments, layers (every one then enabled), hatch, dimension and text
// styles and length unit given to target, then EcritResultat, lit when the settings' light mode
// is not 0. -1, target untouched, without a result or without room; else 0.
long PersToBaseDD(BaseDD& source, BaseDD& target, PrmPers& prm, PersParam* settings,
                  Projection& projection);
