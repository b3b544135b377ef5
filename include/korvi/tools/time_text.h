#pragma once
/// @file
/// Date and duration texts.
#include <cstdint>
#include <string>

std::string datetimetext(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                         std::int64_t minute, std::int64_t second); ///< dd.mm.yyyy hh:mm:ss
std::string nowtext();                                              ///< the local date and time now
/// mm:ss, or h:mm:ss with hours (else the minutes count on past 59), then 1 to 3 fractionDigits of
/// the second after a further ":" (another count: none).
std::string durationtext(std::int64_t milliseconds, std::int64_t fractionDigits, bool hours);
