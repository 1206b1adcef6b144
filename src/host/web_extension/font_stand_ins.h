// Font families of other systems that the interface names first in its font lists (the Windows and
// Apple interface fonts, say). The web view looks up each family this system lacks once for every
// size and weight of the page before it falls back, about 3 ms a lookup; the interface's first frame
// spent ~100 ms on them. Each family this system certainly lacks, ahead of the family its list falls
// back to here, is renamed to that family before fontconfig's own rules see it, so that it resolves
// at its first lookup to the very font the list gives anyway; after the system's rules its family
// list ends at its last strong family, which is all of it the web view keeps (and checks one by one).
#ifndef GANTRIX_FONT_STAND_INS_H
#define GANTRIX_FONT_STAND_INS_H

#include <fontconfig/fontconfig.h>

#ifdef __cplusplus
extern "C" {
#endif

// The interface's font lists (its --font-body and --font-mono), each ending in NULL, then NULL.
// A family in two lists stands in for the family of the first: "Segoe UI" of the headings' list
// follows the body's list.
extern const char* const* const gx_interface_font_lists[];

// The rules, as a fontconfig document that includes `include_file` between them, for the families of
// `lists` that `config` certainly lacks: each is looked up as the first family after it in its list
// that is not certainly lacking, unless that is a generic family, with the family list `config`
// gives that family, up to its last strong family. NULL when no family needs one.
// Freed with free(). `families` (may be NULL) is given the number of families the rules rename.
char* gx_font_stand_in_rules(FcConfig* config, const char* const* const lists[], const char* include_file,
                             int* families);

// Makes the process's configuration the current one with the interface's rules around it.
// Returns the number of families given a stand-in (0 when none, or when anything fails).
int gx_use_font_stand_ins(void);

#ifdef __cplusplus
}
#endif

#endif
