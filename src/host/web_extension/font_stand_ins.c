#include "font_stand_ins.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

static const char* const kBody[] = {"-apple-system", "BlinkMacSystemFont", "Segoe UI", "Roboto", "Helvetica",
                                    "Arial", "sans-serif", NULL};
static const char* const kMono[] = {"Consolas", "DejaVu Sans Mono", "Menlo", "monospace", NULL};
const char* const* const gx_interface_font_lists[] = {kBody, kMono, NULL};

static int is_generic(const char* family) {
    static const char* const generic[] = {"sans-serif", "sans", "serif", "monospace", "cursive", "fantasy",
                                          "system-ui", NULL};
    for (const char* const* g = generic; *g; ++g) {
        if (strcasecmp(family, *g) == 0) return 1;
    }
    return 0;
}

static int has_font_of_family(FcConfig* config, const FcChar8* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, family);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, (char*)NULL);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const int found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// A lookup of `family` as fontconfig's rules give it (freed with FcPatternDestroy).
static FcPattern* substituted(FcConfig* config, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Certainly lacking: no rule renames the family, and neither it nor any family the rules bind to it
// as strongly as the web view accepts (strong or same) has a font here.
static int certainly_lacking(FcConfig* config, const char* family) {
    if (is_generic(family)) return 0;
    FcPattern* pattern = substituted(config, family);
    int lacking = 1;
    FcValue value;
    if (FcPatternGet(pattern, FC_FAMILY, 0, &value) != FcResultMatch || value.type != FcTypeString ||
        strcasecmp((const char*)value.u.s, family) != 0) {
        lacking = 0;
    }
    FcValueBinding binding;
    for (int id = 0; lacking && FcPatternGetWithBinding(pattern, FC_FAMILY, id, &value, &binding) == FcResultMatch;
         ++id) {
        if (value.type != FcTypeString || binding == FcValueBindingWeak) continue;
        if (has_font_of_family(config, value.u.s)) lacking = 0;
    }
    FcPatternDestroy(pattern);
    return lacking;
}

struct Text {
    char* data;
    size_t size;
    size_t capacity;
};

static int append(struct Text* text, const char* part) {
    const size_t n = strlen(part);
    if (text->size + n + 1 > text->capacity) {
        size_t capacity = text->capacity ? text->capacity : 1024;
        while (text->size + n + 1 > capacity) capacity *= 2;
        char* grown = realloc(text->data, capacity);
        if (!grown) return 0;
        text->data = grown;
        text->capacity = capacity;
    }
    memcpy(text->data + text->size, part, n + 1);
    text->size += n;
    return 1;
}

static int append_escaped(struct Text* text, const char* part) {
    char one[2] = {0, 0};
    for (const char* c = part; *c; ++c) {
        const char* out = NULL;
        switch (*c) {
            case '&': out = "&amp;"; break;
            case '<': out = "&lt;"; break;
            case '>': out = "&gt;"; break;
            case '"': out = "&quot;"; break;
            case '\'': out = "&apos;"; break;
            default: one[0] = *c; out = one;
        }
        if (!append(text, out)) return 0;
    }
    return 1;
}

static int already_named(const char* const* named, size_t count, const char* family) {
    for (size_t i = 0; i < count; ++i) {
        if (strcasecmp(named[i], family) == 0) return 1;
    }
    return 0;
}

// The marker a renamed pattern carries (the family it stands in for), so that the rule after the
// system's configuration can tell it from a pattern that named that family itself.
static const char kMarker[] = "gantrix_stand_in";

// After the system's rules, the family list of a renamed pattern is cut after its last strong value.
// The web view keeps only the families up to there anyway (it drops the weak ones after the last
// strong one before it checks the match) and the best match is among them, but it finds them by one
// match per value of the whole list: about 2 ms for the ~117 values a sans-serif list has here, at
// every size and weight. Cut here, the match and the fonts are the same (the tests compare them).
static int append_cut_list(struct Text* text, FcConfig* config, const char* target) {
    FcPattern* pattern = substituted(config, target);
    int last_strong = -1;
    FcValue value;
    FcValueBinding binding;
    for (int id = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, id, &value, &binding) == FcResultMatch; ++id) {
        if (value.type != FcTypeString) {
            last_strong = -1;  // a value this rule could not write back: leave the list alone
            break;
        }
        if (binding == FcValueBindingStrong) last_strong = id;
    }
    int ok = 1;
    if (last_strong >= 0) {
        ok = append(text, "  <match target=\"pattern\"><test name=\"") && append(text, kMarker) &&
             append(text, "\"><string>") && append_escaped(text, target) && append(text, "</string></test>");
        for (int id = 0; ok && id <= last_strong; ++id) {
            FcPatternGetWithBinding(pattern, FC_FAMILY, id, &value, &binding);
            ok = append(text, id == 0 ? "<edit name=\"family\" mode=\"assign_replace\" binding=\""
                                      : "<edit name=\"family\" mode=\"append_last\" binding=\"") &&
                 append(text, binding == FcValueBindingStrong ? "strong" : "weak") && append(text, "\"><string>") &&
                 append_escaped(text, (const char*)value.u.s) && append(text, "</string></edit>");
        }
        ok = ok && append(text, "</match>\n");
    }
    FcPatternDestroy(pattern);
    return ok;
}

char* gx_font_stand_in_rules(FcConfig* config, const char* const* const lists[], const char* include_file,
                             int* families) {
    struct Text text = {NULL, 0, 0};
    const char* named[64];
    const char* targets[64];
    size_t count = 0;
    size_t target_count = 0;
    int ok = append(&text, "<?xml version=\"1.0\"?>\n<fontconfig>\n");
    for (size_t l = 0; ok && lists[l]; ++l) {
        const char* const* list = lists[l];
        size_t target = 0;
        while (list[target] && certainly_lacking(config, list[target])) ++target;
        if (!list[target] || is_generic(list[target])) continue;
        for (size_t i = 0; ok && i < target; ++i) {
            if (already_named(named, count, list[i]) || count == sizeof named / sizeof named[0]) continue;
            named[count++] = list[i];
            if (!already_named(targets, target_count, list[target])) targets[target_count++] = list[target];
            ok = append(&text, "  <match target=\"pattern\"><test name=\"family\"><string>") &&
                 append_escaped(&text, list[i]) &&
                 append(&text, "</string></test><edit name=\"family\" mode=\"assign\" binding=\"same\"><string>") &&
                 append_escaped(&text, list[target]) && append(&text, "</string></edit><edit name=\"") &&
                 append(&text, kMarker) && append(&text, "\" mode=\"assign\"><string>") &&
                 append_escaped(&text, list[target]) && append(&text, "</string></edit></match>\n");
        }
    }
    ok = ok && append(&text, "  <include ignore_missing=\"no\">") && append_escaped(&text, include_file) &&
         append(&text, "</include>\n");
    for (size_t t = 0; ok && t < target_count; ++t) ok = append_cut_list(&text, config, targets[t]);
    ok = ok && append(&text, "</fontconfig>\n");
    if (!ok || count == 0) {
        free(text.data);
        return NULL;
    }
    if (families) *families = (int)count;
    return text.data;
}

int gx_use_font_stand_ins(void) {
    FcConfig* system = FcConfigGetCurrent();
    FcChar8* file = FcConfigFilename(NULL);
    if (!system || !file) {
        if (file) FcStrFree(file);
        return 0;
    }
    int families = 0;
    char* rules = gx_font_stand_in_rules(system, gx_interface_font_lists, (const char*)file, &families);
    FcStrFree(file);
    if (!rules) return 0;
    FcConfig* config = FcConfigCreate();
    const int ok = config && FcConfigParseAndLoadFromMemory(config, (const FcChar8*)rules, FcFalse) &&
                   FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    free(rules);
    if (config) FcConfigDestroy(config);
    return ok ? families : 0;
}
