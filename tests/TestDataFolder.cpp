#include <cstdlib>

// Test programs read the game's data through GLYPHSTEAD_DATA_DIR, which ctest sets; a program
// started by hand gets the source tree's data folder instead of a null path.
namespace {

const bool dataFolderSet = [] { return setenv("GLYPHSTEAD_DATA_DIR", GLYPHSTEAD_SOURCE_DIR "/data", 0) == 0; }();

} // namespace
