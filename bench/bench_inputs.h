#pragma once
// The two inputs of the codec benchmarks, built the same way on every run.
#include "tools/byte_strings.h"

const Bytes&
packedPictureInput(); // 1280 x 800 escape-time picture in 16 colours, nibble-packed: 512,000 bytes
const Bytes&
rgbGradientInput(); // a smooth RGB gradient with noise: 4,194,300 bytes (whole 2-, 3- and 4-byte units)
