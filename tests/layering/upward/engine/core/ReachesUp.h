#pragma once
// An engine header that reaches up into the game: the check must refuse it.
#include "game/core/GameEvents.h"
