// The parameters through the clipboard: the text of a parameter file, copied and pasted.
#include "platform/platform.h"
#include "program/program.h"
#include "tools/byte_strings.h"

void CopyParameters() {
    platform::setClipboardText(parameterText());
    PrintStatus("Parameter wurden in die Zwischenablage kopiert.");
}

void PasteParameters() {
    const std::string text = platform::clipboardText();
    // The size limit of a parameter file holds here too: more text is no parameter file.
    const Bytes bytes = text.size() > kParameterFileLargestBytes ? Bytes{} : stringtotext(text);
    if (!takeParameterText(bytes)) return;
    PrintStatus("Parameter wurden aus der Zwischenablage eingefügt.");
    Recompute();
}
