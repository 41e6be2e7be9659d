#include "hidden/PersObj.h"

PersObj::~PersObj() = default;
