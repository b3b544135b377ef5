#include "render/render_picture.h"

#include <cerrno>
#include <vector>

#include "compute/compute.h"
#include "graphics/graphics.h"
#include "graphics/png_file.h"
#include "program/program.h"
#include "tools/files.h"

PictureSection renderSection(const RenderRequest& request) {
    return sectionOfPicture(request.MinimumRe, request.MaximumRe, request.MinimumIm, request.MaximumIm,
                            request.Width, request.Height, request.CalcDepth);
}

namespace {

// The engine gives columns; the picture wants rows. Colour number 16 is drawn as 0, as in the window,
// and so is every column from firstBlack on.
t_Graphic pictureOfColumns(const std::vector<std::int8_t>& colours, std::int64_t width, std::int64_t height,
                           std::int64_t firstBlack) {
    t_Graphic picture;
    picture.Format = g_Format16Color;
    picture.Width = width;
    picture.Height = height;
    picture.Size = width * height;
    picture.Data.resize(static_cast<std::size_t>(width * height));
    for (std::int64_t x = 0; x < firstBlack; ++x) {
        const std::int8_t* column = colours.data() + x * height;
        for (std::int64_t y = 0; y < height; ++y)
            picture.Data[static_cast<std::size_t>(y * width + x)] =
                column[y] < 0 ? 0 : static_cast<std::uint8_t>(column[y] & 15);
    }
    return picture;
}

} // namespace

t_Graphic renderPicture(const RenderRequest& request, const std::function<void(double share)>& progress) {
    const PictureSection section = renderSection(request);
    const std::int64_t width = section.columns();
    const std::int64_t height = section.rows();
    std::vector<std::int8_t> colours(static_cast<std::size_t>(width * height));
    {
        PictureJob job(section, colours.data());
        while (!job.complete()) {
            job.waitAtMost(200);
            if (progress) progress(static_cast<double>(job.finishedColumns()) / static_cast<double>(width));
        }
        job.wait();
    }
    if (progress) progress(1.0);
    return pictureOfColumns(colours, width, height, width);
}

t_Graphic renderPictureWhile(const RenderRequest& request, std::int64_t maxWorkers,
                             const std::function<bool()>& keepGoing) {
    const PictureSection section = renderSection(request);
    const std::int64_t width = section.columns();
    const std::int64_t height = section.rows();
    std::vector<std::int8_t> colours(static_cast<std::size_t>(width * height));
    std::int64_t finished = width;
    {
        PictureJob job(section, nullptr, colours.data(), activeKernel(), maxWorkers);
        while (!job.complete() && keepGoing()) job.waitAtMost(10);
        job.stop();
        job.wait();
        finished = job.finishedPrefix();
    }
    return pictureOfColumns(colours, width, height, finished);
}

Bytes renderedPng(const RenderRequest& request, const t_Graphic& picture) {
    const SectionAndDepths values{request.MinimumRe, request.MaximumRe, request.MinimumIm,
                                  request.MaximumIm, request.CalcDepth, request.DrawDepth};
    return encodePng(picture, parameterText(values));
}

std::int64_t writeRenderedPicture(const RenderRequest& request, const t_Graphic& picture) {
    if (writesPng(request)) {
        const Bytes png = renderedPng(request, picture);
        if (png.empty()) return ENOMEM;
        return setbinarytofile(request.Output, png);
    }
    return g_WriteGraphicFile(request.Output, g_CompressLZW(g_CompressRLE(g_Pack(picture))));
}
