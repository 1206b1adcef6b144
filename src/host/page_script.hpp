#pragma once

namespace gx::host {

// Injected at document start into the program's own pages: the request channel
// (window.__GANTRIX__), drag regions, the link opener and the alert/confirm replacements.
extern const char* const kPageScript;

}  // namespace gx::host
