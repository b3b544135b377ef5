#pragma once
/// @file
/// The three steps that make a captured picture smaller before it is stored: packing, run-length and
/// LZW. Each returns a new record with the new Format and Data; every other field is copied, and a
/// record a step does not apply to passes through unchanged.
#include "graphics/formats.h"

t_Graphic g_Pack(const t_Graphic& picture);        ///< bits, nibbles, or one shared alpha byte first
t_Graphic g_CompressRLE(const t_Graphic& picture); ///< the run-length codec that suits the format
t_Graphic g_CompressLZW(const t_Graphic& picture); ///< every catalogue code below 100 gets + 100
