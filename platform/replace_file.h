#pragma once
// Replacing a whole file safely: the new content goes to a fresh file beside
// the old one, which is then renamed over it, so a failed write never leaves
// a half-written file behind.
#include <string>

// Writes content to a temporary file created exclusively beside path (so that
// whatever already stands there, a link say, is never written through), with
// the usual permissions, flushed to disk, then renamed to path. On failure the
// file at path stays as it was, no temporary file is left, and cause says why
// (the system's text for the error).
bool replaceFile(const std::string& path, const std::string& content, std::string& cause);
