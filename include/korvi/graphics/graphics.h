#pragma once
/// @file
/// Graphics and image formats: the picture record with its format catalogue, drawing primitives,
/// screen capture, compression, the graphic file and its reader.
#include "graphics/capture.h"
#include "graphics/compression.h"
#include "graphics/drawing.h"
#include "graphics/formats.h"
#include "graphics/graphic_file.h"
#include "graphics/graphic_reader.h"
