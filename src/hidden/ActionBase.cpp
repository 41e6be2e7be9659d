/*
 * Gives the visitors' root its virtual destructor, defined out of line.
 */
#include "hidden/ActionBase.h"

ActionBase::~ActionBase() = default;
