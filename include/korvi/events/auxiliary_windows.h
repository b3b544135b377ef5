#pragma once
/// @file
/// The pasteboard, virtual printer and system console windows: their text buffers and set-up.
#include <string>

/// Emptied by the clear actions on the user-interface thread; nothing else writes them.
extern std::string VirtualPrinterBuffer; ///< the virtual printer's text
extern std::string SystemConsoleBuffer;  ///< the system console's text

void clearAuxiliaryWindow(int window); ///< 9 or 10: buffer and text view; logs and beeps without a view
void preparePasteboardTextView();      ///< once, at the window layer's start-up
