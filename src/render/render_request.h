#pragma once
// What korvitane-render is asked to do: the command line read into a request, with the program's
// defaults, a parameter file's section and depths, and the options over both.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr std::int64_t kLargestRenderSide = 65535; // a PNG side; a graphic file holds up to the largest window

struct RenderRequest {
    std::int64_t Width = 1280; // pixels, as the program's picture window
    std::int64_t Height = 800;
    double MinimumRe = -2.4; // left edge
    double MaximumRe = 1.4;  // right edge
    double MinimumIm = -1.8; // top edge
    double MaximumIm = 1.8;  // bottom edge
    std::int64_t CalcDepth = 1000;
    std::int64_t DrawDepth = 1000; // only carried into a PNG's parameter text
    std::string ParameterFile;     // empty: none given
    std::string Output;            // ends in .png or .gr (any case)
};

struct ParsedRequest {
    RenderRequest Request;
    std::string Error;        // one line for the user; empty when the request can be carried out
    bool ShowHelp = false;    // --help: nothing else was checked
    bool ShowVersion = false; // --version: nothing else was checked
    bool Verbose = false;     // the library's log lines on standard error
};

struct ParameterFileValues;
// The section and depths of a parameter file that was read without a problem.
void takeParameterValues(RenderRequest& request, const ParameterFileValues& values);

// The arguments after the command's name, read with getopt_long. The parameter file, when one is
// given, is read here too: its section and depths come first, the options override them.
ParsedRequest parseRenderRequest(const std::vector<std::string>& arguments);
bool writesPng(const RenderRequest& request); // otherwise a graphic file
std::string renderHelp(); // the text of --help, its options from the parser's table
