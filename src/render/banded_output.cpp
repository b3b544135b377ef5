#include "render/banded_output.h"

#include <cerrno>
#include <charconv>
#include <vector>

#include "compute/compute.h"
#include "graphics/png_file.h"
#include "graphics/png_stream.h"
#include "program/program.h"
#include "render/band_render.h"
#include "render/npy_file.h"
#include "render/render_picture.h"
#include "tools/file_replace.h"

namespace {

struct FileSink {
    file_replace::ReplacingFile file;
    int error = 0;
};

bool writeToFile(void* context, const std::uint8_t* data, std::size_t size) {
    FileSink& sink = *static_cast<FileSink*>(context);
    if (sink.error == 0) sink.error = sink.file.write(data, size);
    return sink.error == 0;
}

bool cropped(const RenderRequest& request) {
    return request.Crop.Width > 0;
}

} // namespace

PictureSection requestedSection(const RenderRequest& request) {
    PictureSection section = renderSection(request);
    if (cropped(request)) {
        section.firstColumn = request.Crop.X;
        section.lastColumn = request.Crop.X + request.Crop.Width - 1;
        section.firstRow = request.Crop.Y;
        section.lastRow = request.Crop.Y + request.Crop.Height - 1;
    }
    return section;
}

std::string cropText(const RenderRequest& request) {
    return std::to_string(request.Crop.X) + " " + std::to_string(request.Crop.Y) + " of " +
           std::to_string(request.Width) + "x" + std::to_string(request.Height);
}

bool readCropText(const std::string& text, PixelCrop& crop, std::int64_t& width, std::int64_t& height) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    auto number = [&](std::int64_t& value, std::string_view after) {
        const auto [stop, error] = std::from_chars(at, end, value);
        if (error != std::errc() ||
            std::string_view(stop, static_cast<std::size_t>(end - stop)).substr(0, after.size()) != after)
            return false;
        at = stop + after.size();
        return true;
    };
    return number(crop.X, " ") && number(crop.Y, " of ") && number(width, "x") && number(height, "") &&
           at == end && crop.X >= 0 && crop.Y >= 0 && width >= 1 && height >= 1;
}

BandedResult writeInBands(const RenderRequest& request, std::int64_t rowsPerBand,
                          const std::function<void(std::int64_t pixelsDone)>& progress,
                          const std::atomic<bool>* stop) {
    BandedResult result;
    const PictureSection section = requestedSection(request);
    const bool withPng = !request.Output.empty() && writesPng(request);
    const bool withCounts = !request.CountsOutput.empty();
    FileSink png;
    FileSink counts;
    auto failed = [&result](int error, const std::string& path) {
        result.error = error;
        result.failed = path;
        return result;
    };
    if (withPng && (png.error = png.file.open(request.Output)) != 0) return failed(png.error, request.Output);
    if (withCounts && (counts.error = counts.file.open(request.CountsOutput)) != 0)
        return failed(counts.error, request.CountsOutput);

    PngRowStream stream;
    if (withPng) {
        const SectionAndDepths values{request.MinimumRe, request.MaximumRe, request.MinimumIm,
                                      request.MaximumIm, request.CalcDepth, request.DrawDepth};
        std::vector<PngTextChunk> texts{{kPngParameterKeyword, parameterText(values)}};
        if (cropped(request)) texts.push_back({kPngCropKeyword, cropText(request)});
        if (!stream.begin(section.columns(), section.rows(), texts, writeToFile, &png))
            return failed(png.error != 0 ? png.error : ENOMEM, request.Output);
    }
    if (withCounts) {
        const std::string header = npyHeader(section.rows(), section.columns());
        counts.error = counts.file.write(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
        if (counts.error != 0) return failed(counts.error, request.CountsOutput);
    }
    std::vector<std::uint8_t> countBytes;
    const BandOutcome outcome = renderInBands(
        section, BandPlan{rowsPerBand, withCounts},
        [&](const RowBand& band) {
            if (withPng && !stream.writeRows(band.numbers, band.rows)) {
                if (png.error == 0) png.error = ENOMEM;
                return false;
            }
            if (withCounts) {
                countBytes.clear();
                appendLittleEndian(band.counts, static_cast<std::size_t>(band.rows * band.width), countBytes);
                counts.error = counts.file.write(countBytes.data(), countBytes.size());
                if (counts.error != 0) return false;
            }
            return true;
        },
        progress, stop);
    if (outcome == BandOutcome::Stopped) {
        result.stopped = true;
        return result;
    }
    if (png.error != 0) return failed(png.error, request.Output);
    if (counts.error != 0) return failed(counts.error, request.CountsOutput);
    if (withPng && !stream.finish()) return failed(png.error != 0 ? png.error : ENOMEM, request.Output);
    if (withPng && (png.error = png.file.commit()) != 0) return failed(png.error, request.Output);
    if (withCounts && (counts.error = counts.file.commit()) != 0)
        return failed(counts.error, request.CountsOutput);
    return result;
}
