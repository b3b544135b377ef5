#pragma once
/// @file
/// The utility library: byte strings, numbers and texts, time, codecs, files and panels.
#include "tools/bit_packing.h"
#include "tools/byte_strings.h"
#include "tools/log.h"
#include "tools/lzw.h"
#include "tools/numbers.h"
#include "tools/run_length.h"
#include "tools/strings.h"
#include "tools/time_text.h"
#include "tools/toolbox.h"
