#include "render/assimp_assert.h"

#include <string>

ModelLibraryAssertion::~ModelLibraryAssertion() = default;

// Replaces the handler that Debian's model library exports; the library calls
// it through the dynamic linker, so the game's definition is the one it finds.
namespace Assimp {
void aiAssertViolation(const char* failedExpression, const char* file, int line)
{
    throw ModelLibraryAssertion(std::string("model library check failed: ") + failedExpression + " (" + file + ":" +
                                std::to_string(line) + ")");
}
} // namespace Assimp
