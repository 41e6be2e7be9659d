#pragma once
// The root of the visitors that carry one creation step of a computation over elements: the
// creation strategies of the family walkers (perspective construction) and the visitors of a 3D
// accessory's library (building elements). It holds nothing; a visitor lives on the stack of
// one call and is never copied.

class ActionBase {
public:
    ActionBase() = default;
    virtual ~ActionBase();
    ActionBase(const ActionBase&) = delete;
    ActionBase& operator=(const ActionBase&) = delete;
};
