#pragma once
/// @file
/// The one way the system writes a log line: the whole line in one write, then a flush, so lines of
/// two threads never interleave. Log lines go to standard output unless the process chooses otherwise
/// (the command-line tools keep standard output for data). Tests install a sink to see the lines as well.
#include <functional>
#include <string>
#include <string_view>

void logLine(std::string_view routine, std::string_view message); ///< writes "routine: message"
void logText(std::string_view line);                              ///< writes line as it stands
void writeStandardOutput(std::string_view bytes);                 ///< raw bytes, no line feed added

/// Where log lines go.
enum class LogDestination { StandardOutput, StandardError, Nowhere };
void setLogDestination(LogDestination destination); ///< of log lines; raw bytes always go to standard output

using LogSink = std::function<void(std::string_view line)>; ///< gets each line without its line feed
void setLogSink(LogSink sink);                              ///< empty sink: stdout only
