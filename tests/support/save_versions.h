#pragma once
// Numbered versions of each kind of file the program saves, written with the program's own save
// routines, and the check that a file holds one of them whole. Shared by the kill test and its child.
#include <bit>
#include <cstdint>
#include <string>

#include "graphics/compression.h"
#include "graphics/graphic_file.h"
#include "graphics/graphic_reader.h"
#include "graphics/png_file.h"
#include "program/program.h"
#include "support/png_reading.h"
#include "tools/files.h"

enum class SaveKind { Parameters, Graphic, Png };
constexpr SaveKind SaveKinds[] = {SaveKind::Parameters, SaveKind::Graphic, SaveKind::Png};

inline SectionAndDepths sectionOfVersion(std::int64_t version) {
    const double shift = static_cast<double>(version) / 1024;
    return SectionAndDepths{-2.4 + shift, 1.4 + shift, -1.8 - shift, 1.8 - shift, version + 1, 1000};
}

// A 16-colour picture of 640 x 400 pixels, different in every version.
inline t_Graphic pictureOfVersion(std::int64_t version) {
    t_Graphic picture;
    picture.Format = g_Format16Color;
    picture.Width = 640;
    picture.Height = 400;
    picture.Size = picture.Width * picture.Height;
    for (std::int64_t y = 0; y < picture.Height; ++y)
        for (std::int64_t x = 0; x < picture.Width; ++x)
            picture.Data.push_back(static_cast<std::uint8_t>((x * y / 64 + x / 16 + version) % 16));
    return picture;
}

// What "Parameter sichern unter…", "Grafik sichern unter…" and "Bild als PNG sichern…" write once
// the panel has given the path: 0, or the system's error number.
inline std::int64_t saveVersion(SaveKind kind, const std::string& path, std::int64_t version) {
    switch (kind) {
    case SaveKind::Parameters:
        return setstringtofile(path, parameterText(sectionOfVersion(version)));
    case SaveKind::Graphic:
        return g_WriteGraphicFile(path, g_CompressLZW(g_CompressRLE(g_Pack(pictureOfVersion(version)))));
    case SaveKind::Png:
        return setbinarytofile(
            path, encodePng(pictureOfVersion(version), parameterText(sectionOfVersion(version))));
    }
    return -1;
}

inline bool holdsSection(const Bytes& text, std::int64_t version) {
    const ParameterFileValues read = readParameterText(text);
    const SectionAndDepths expected = sectionOfVersion(version);
    const auto same = [](double left, double right) {
        return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right);
    };
    return read.Problem == ParameterFileProblem::None && same(read.MinimumRe, expected.MinimumRe) &&
           same(read.MaximumRe, expected.MaximumRe) && same(read.MinimumIm, expected.MinimumIm) &&
           same(read.MaximumIm, expected.MaximumIm) && read.CalcDepth == expected.CalcDepth &&
           read.DrawDepth == expected.DrawDepth;
}

// The bytes read back as this kind hold exactly the given version: the whole file, not a part.
inline bool holdsVersion(SaveKind kind, const Bytes& bytes, std::int64_t version) {
    switch (kind) {
    case SaveKind::Parameters:
        return holdsSection(bytes, version);
    case SaveKind::Graphic: {
        const GraphicReadResult read = readGraphic(bytes);
        return read.Error.empty() && read.Graphic.Format == g_Format16Color &&
               read.Graphic.Data == pictureOfVersion(version).Data;
    }
    case SaveKind::Png: {
        const std::optional<std::string> text = pngParameterText(bytes);
        return text && holdsSection(stringtotext(*text), version) &&
               paletteNumbers(decodePng(bytes)) == pictureOfVersion(version).Data;
    }
    }
    return false;
}
