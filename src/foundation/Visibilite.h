#pragma once
// Visibility and side codes shared by planes, envelopes, masks, cuts and perspective objects.
// They are 32-bit four-character codes, compared as whole words.

#include "foundation/FourCC.h"

#include <cstdint>

constexpr int32_t kVI = FourCC("__VI"); // visible: the side a plane's normal points to
constexpr int32_t kCA = FourCC("__CA"); // hidden: the other side
constexpr int32_t kPA = FourCC("__PA"); // on the plane, or partly visible and partly hidden
constexpr int32_t kND = FourCC("__ND"); // not determined yet
constexpr int32_t kRF = FourCC("__RF"); // content held in an overflow pool element
constexpr int32_t kDI = FourCC("__DI"); // free pool element

static_assert(kVI == 0x5F5F5649 && kCA == 0x5F5F4341 && kPA == 0x5F5F5041);
static_assert(kND == 0x5F5F4E44 && kRF == 0x5F5F5246 && kDI == 0x5F5F4449);
