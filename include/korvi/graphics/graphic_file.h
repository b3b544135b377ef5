#pragma once
/// @file
/// The graphic file (.gr): a 16-byte big-endian header followed by the picture data.
///
/// Offset 0 HeaderSize, 1-4 "qxgr", 5 Format, 6-9 Size, 10-11 Width, 12-13 Height,
/// 14 Aux1 (high four bits) and Aux2 (low four bits), 15 Reserved, 16 on the data.
#include <string>

#include "graphics/formats.h"

constexpr std::size_t kGraphicHeaderBytes = 16; ///< the header before the data

Bytes graphicFileBytes(const t_Graphic& picture); ///< header and data as the file holds them
std::int64_t g_WriteGraphicFile(const std::string& path,
                                const t_Graphic& picture); ///< 0, or the error setbinarytofile logged
