#pragma once
// The Mandelbrot program: its routine runs on the program thread.

void ProgramMain();
