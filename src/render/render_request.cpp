#include "render/render_request.h"

#include <charconv>
#include <cmath>

#include "graphics/graphic_reader.h"
#include "program/program.h"
#include "render/render_options.h"
#include "tools/files.h"

namespace {

bool endsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t index = 0; index < suffix.size(); ++index) {
        const char c = text[text.size() - suffix.size() + index];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != suffix[index]) return false;
    }
    return true;
}

template <class Number>
bool readWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// "WxH" with both sides from 1 to the largest side.
bool readSize(const std::string& text, std::int64_t& width, std::int64_t& height) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    return readWhole(text.substr(0, cross), width) && readWhole(text.substr(cross + 1), height) &&
           width >= 1 && height >= 1 && width <= kLargestRenderSide && height <= kLargestRenderSide;
}

struct Overrides {
    std::optional<std::int64_t> width, height, depth;
    std::optional<double> bounds[4];
};

std::string applyParameterFile(RenderRequest& request) {
    if (filekind(request.ParameterFile) != 1) return "cannot open the parameter file " + request.ParameterFile;
    const ParameterFileValues values =
        readParameterText(gettextfromfile(request.ParameterFile, kParameterFileLargestBytes));
    if (values.Problem == ParameterFileProblem::WrongFormat)
        return request.ParameterFile + " is not a parameter file (it needs eight lines)";
    if (values.Problem == ParameterFileProblem::WrongVersion)
        return request.ParameterFile + " is a parameter file of another version";
    takeParameterValues(request, values);
    return {};
}

} // namespace

void takeParameterValues(RenderRequest& request, const ParameterFileValues& values) {
    request.MinimumRe = values.MinimumRe;
    request.MaximumRe = values.MaximumRe;
    request.MinimumIm = values.MinimumIm;
    request.MaximumIm = values.MaximumIm;
    request.CalcDepth = values.CalcDepth;
    request.DrawDepth = values.DrawDepth;
}

bool writesPng(const RenderRequest& request) {
    return endsWithNoCase(request.Output, ".png");
}

ParsedRequest parseRenderRequest(const std::vector<std::string>& arguments) {
    ParsedRequest parsed;
    RenderRequest& request = parsed.Request;
    Overrides overrides;
    std::vector<std::string> files;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const std::size_t remaining = arguments.size() - index - 1;
        if (argument == "--size") {
            std::int64_t width = 0;
            std::int64_t height = 0;
            if (remaining < 1 || !readSize(arguments[index + 1], width, height)) {
                parsed.Error = "--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestRenderSide);
                return parsed;
            }
            overrides.width = width;
            overrides.height = height;
            index += 1;
        } else if (argument == "--view") {
            if (remaining < 4) {
                parsed.Error = "--view needs four numbers: MINRE MAXRE MINIM MAXIM";
                return parsed;
            }
            for (int bound = 0; bound < 4; ++bound) {
                double value = 0;
                const std::string& text = arguments[index + 1 + static_cast<std::size_t>(bound)];
                if (!readWhole(text, value) || !std::isfinite(value)) {
                    parsed.Error = "--view: '" + text + "' is not a finite number";
                    return parsed;
                }
                overrides.bounds[bound] = value;
            }
            index += 4;
        } else if (argument == "--depth") {
            std::int64_t depth = 0;
            if (remaining < 1 || !readWhole(arguments[index + 1], depth) || depth < 1) {
                parsed.Error = "--depth needs a whole number of at least 1";
                return parsed;
            }
            overrides.depth = depth;
            index += 1;
        } else if (argument == "--crop" || argument == "--to") {
            const std::vector<std::string> four(
                arguments.begin() + static_cast<std::ptrdiff_t>(index + 1),
                arguments.begin() +
                    static_cast<std::ptrdiff_t>(index + 1 + std::min<std::size_t>(remaining, 4)));
            parsed.Error =
                argument == "--crop" ? readCrop(four, request.Crop) : readTarget(four, request.Target);
            if (!parsed.Error.empty()) return parsed;
            index += 4;
        } else if (argument == "--frames" || argument == "--depth-to" || argument == "--counts" ||
                   argument == "--check") {
            const std::string value = remaining < 1 ? "" : arguments[index + 1];
            if (argument == "--frames") parsed.Error = readFrameCount(value, request.Frames);
            if (argument == "--depth-to") parsed.Error = readDepthTo(value, request.Target.CalcDepth);
            if (argument == "--counts") parsed.Error = readCountsOutput(value, request.CountsOutput);
            if (argument == "--check") request.CheckFile = value;
            if (argument == "--check" && value.empty()) parsed.Error = "--check needs a PNG file";
            if (!parsed.Error.empty()) return parsed;
            index += 1;
        } else if (argument.starts_with("--")) {
            parsed.Error = "unknown option " + argument;
            return parsed;
        } else {
            files.push_back(argument);
        }
    }
    if (!request.CheckFile.empty()) {
        if (!files.empty() || arguments.size() != 2)
            parsed.Error = "--check takes one PNG file and no other option";
        return parsed;
    }
    // Without --counts the last file is the picture; with it the picture may be left out.
    const bool pictureGiven =
        !files.empty() && (request.CountsOutput.empty() || endsWithNoCase(files.back(), ".png") ||
                           endsWithNoCase(files.back(), ".gr"));
    if ((files.empty() && request.CountsOutput.empty()) || files.size() > (pictureGiven ? 2u : 1u)) {
        parsed.Error =
            "usage: korvitane-render [--size WxH] [--view MINRE MAXRE MINIM MAXIM] [--depth N] "
            "[--crop X Y W H] [--frames N --to MINRE MAXRE MINIM MAXIM [--depth-to D]] "
            "[--counts OUT.npy] [FILE.korviparam] OUT.png|OUT.gr, or korvitane-render --check FILE.png";
        return parsed;
    }
    if (pictureGiven) request.Output = files.back();
    if (pictureGiven && !endsWithNoCase(request.Output, ".png") && !endsWithNoCase(request.Output, ".gr")) {
        parsed.Error = "the output " + request.Output + " must end in .png or .gr";
        return parsed;
    }
    if (files.size() == (pictureGiven ? 2u : 1u)) {
        request.ParameterFile = files.front();
        parsed.Error = applyParameterFile(request);
        if (!parsed.Error.empty()) return parsed;
    }
    if (pictureGiven && !writesPng(request) &&
        ((overrides.width && *overrides.width > kGraphicLargestSide) ||
         (overrides.height && *overrides.height > kGraphicLargestSide))) {
        parsed.Error = "a graphic file holds at most " + std::to_string(kGraphicLargestSide) + " x " +
                       std::to_string(kGraphicLargestSide) + " pixels; larger pictures go into a PNG";
        return parsed;
    }
    if (pictureGiven && !writesPng(request) && request.Crop.Width > 0) {
        parsed.Error = "--crop writes PNG tiles; a graphic file holds whole pictures only";
        return parsed;
    }
    if (overrides.width) request.Width = *overrides.width;
    if (overrides.height) request.Height = *overrides.height;
    if (overrides.depth) request.CalcDepth = *overrides.depth;
    double* bounds[4] = {&request.MinimumRe, &request.MaximumRe, &request.MinimumIm, &request.MaximumIm};
    for (int bound = 0; bound < 4; ++bound)
        if (overrides.bounds[bound]) *bounds[bound] = *overrides.bounds[bound];
    parsed.Error = checkRenderRequest(request);
    return parsed;
}
