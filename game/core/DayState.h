#pragma once

namespace PTQ {

// The phase of the local day the backgrounds are coloured by.
enum class DayState { Dawn = 0, Day = 1, Dusk = 2, Night = 3 };

} // namespace PTQ
