#pragma once
/// @file
/// The library's own menus, whose items carry the tags of its menu actions: a program places them in
/// its menu bar where it wants them.
#include "platform/interface_description.h"

platform::MenuDescription libraryEditMenu();   ///< "Bearbeiten": copying pictures and text, the console
platform::MenuDescription libraryWindowMenu(); ///< "Fenster": showing and hiding every window
