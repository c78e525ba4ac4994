#pragma once
// A stand-in that reaches up into the game: the check must refuse it.
#include "game/core/Preferences.h"
