// The program's menu commands, and saving the picture alone or with its parameters.
#include "events/event_queues.h"
#include "graphics/graphics.h"
#include "graphics/png_file.h"
#include "program/program.h"
#include "tools/files.h"
#include "tools/log.h"

namespace {

const std::string DefaultGraphicName = filenamewithoutextension("Korvitanchen") + ".gr";
const std::string DefaultPngName = filenamewithoutextension("Korvitanchen") + ".png";

// The picture window captured and packed, run-length and LZW compressed.
t_Graphic compressedPicture() {
    t_Graphic picture = g_CompressLZW(g_CompressRLE(g_Pack(g_GetScreen(PictureWindow))));
    logText("Format = " + std::to_string(picture.Format) + " (" + g_FormatName(picture.Format) + ")");
    return picture;
}

void openParameterFile() {
    const std::string path =
        getopenfilename("Parameter öffnen", "Parameter öffnen", "korviparam,png", true, false);
    if (path.empty()) {
        PrintStatus("Öffnen wurde abgebrochen.");
        return;
    }
    OpenParameters(path);
}

void resetAndRecompute() {
    ResetParameters();
    ShowParameters();
    Recompute();
}

} // namespace

void Korvitane_Menu() {
    const t_MenuEvent event = MenuEventQueue.current();
    // Keys typed before the command began answer none of its questions and go into none of its fields.
    KeyEventQueue.clear();
    logText("Korvitane_Menu: " + event.MenuTitle + "-Menü, Menübefehl = " + event.ItemTitle);
    const std::string& item = event.ItemTitle;
    if (event.MenuTitle == "Ablage") {
        if (item == "Neu berechnen")
            Recompute();
        else if (item == "Parameter öffnen…")
            openParameterFile();
        else if (item == "Parameter sichern unter…")
            SaveParameters();
        else if (item == "Parameter & Grafik sichern unter…")
            SaveGraphicAndParameters();
        else if (item == "Grafik sichern unter…")
            SaveGraphic();
        else if (item == "Bild als PNG sichern…")
            SavePicturePng();
    } else if (event.MenuTitle == "Parameter") {
        if (item == "Alle Parameter zurücksetzen")
            resetAndRecompute();
        else if (item == "Bildausschnitt eingeben")
            EnterRegion();
        else if (item == "Bildausschnitt mit der Maus auswählen")
            SelectRegionWithMouse();
        else if (item == "Rechentiefe eingeben")
            EnterDepth(19, CalcDepth);
        else if (item == "Zeichentiefe eingeben")
            EnterDepth(18, DrawDepth);
        else if (item == "Vorheriger Ausschnitt")
            PreviousSection();
        else if (item == "Nächster Ausschnitt")
            NextSection();
        else if (item == "Parameter kopieren")
            CopyParameters();
        else if (item == "Parameter einfügen")
            PasteParameters();
        else if (item == "Berechnung fortsetzen")
            ContinueComputation();
    }
}

void SaveGraphic() {
    PrintStatus("Grafik wird komprimiert...");
    const t_Graphic picture = compressedPicture();
    if (picture.Data.empty()) {
        PrintStatus("Grafik konnte nicht gespeichert werden.");
        return;
    }
    const std::string path = askSavePath(DefaultGraphicName, "Grafik sichern unter", "gr");
    if (path.empty()) return;
    reportSave(filenamefrompath(path), g_WriteGraphicFile(path, picture));
}

void SaveGraphicAndParameters() {
    PrintStatus("Grafik wird komprimiert...");
    const std::string text = parameterText();
    const t_Graphic picture = compressedPicture();
    if (picture.Data.empty()) {
        PrintStatus("Grafik konnte nicht gespeichert werden.");
        return;
    }
    const std::string path = askSavePath(DefaultGraphicName, "Grafik und Parameter sichern unter", "gr");
    if (path.empty()) return;
    const std::string name = filenamefrompath(path);
    const std::string parameterName = filenamewithoutextension(name) + ".korviparam";
    const std::string parameterPath = directoryfrompath(path) + parameterName;
    // A name ending in .korviparam would put the parameters over the picture just written.
    if (parameterPath == path) {
        PrintStatus("Grafik und Parameter-Datei hätten denselben Namen.");
        return;
    }
    // Without its picture the parameter file would describe a pair that is not there.
    const bool graphicWritten = g_WriteGraphicFile(path, picture) == 0;
    const bool parametersWritten = graphicWritten && setstringtofile(parameterPath, text) == 0;
    const std::string baseName = filenamewithoutextension(parameterName);
    PrintStatus(graphicWritten && parametersWritten
                    ? baseName + ".gr & .korviparam wurden erfolgreich gespeichert."
                    : baseName + ".gr & .korviparam konnten nicht gespeichert werden.");
}

void SavePicturePng() {
    // The parameters are those of the picture on screen, even when other values were typed since.
    const Bytes png = encodePng(g_GetScreen(PictureWindow), parameterText(computedSection()));
    if (png.empty()) {
        PrintStatus("Grafik konnte nicht gespeichert werden.");
        return;
    }
    const std::string path = askSavePath(DefaultPngName, "Bild als PNG sichern", "png");
    if (path.empty()) return;
    reportSave(filenamefrompath(path), setbinarytofile(path, png));
}
