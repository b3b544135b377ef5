#pragma once
// Graphics and image formats: the picture record with its format catalogue.
#include "graphics/formats.h"
