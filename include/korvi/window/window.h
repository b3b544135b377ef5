#pragma once
/// @file
/// The window layer: window table and video memory, fonts, creation, operations and rendering.
#include "window/font.h"
#include "window/render.h"
#include "window/window_create.h"
#include "window/window_ops.h"
#include "window/window_table.h"
