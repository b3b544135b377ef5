#pragma once
// What korvitane-render does with a parsed request: one picture, a zoom sequence, or a check.
#include <string>

#include "render/render_request.h"

// Writes the request's files with the progress bar; a SIGINT or SIGTERM stops it and leaves complete
// files only. Exit status: 0 written, 2 an output cannot be written, 130 stopped.
int runRender(const RenderRequest& request);
// Checks a PNG against its parameters: 0 identical, 1 different or not ours.
int runCheck(const std::string& path);
