/*
 * Registers a prefab reader at static initialisation that gets or adds the label on an object and
 * fills it from JSON, passing the current colours as defaults.
 */
#include "field/FieldLabel.h"

#include "stage/PrefabReaders.h"

namespace {

qx::Color ColorOf(const prefabs::Json& f, const char* key, qx::Color def) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 4) return def;
    // One non-numeric entry rejects the whole colour, so no mix of read and default channels
    // results.
    for (const auto& v : *it)
        if (!v.is_number()) return def;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// "FieldLabel": {"text", "size", "color" [r, g, b, a], "outline" [r, g, b, a], "maxWidth"}
const prefabs::ComponentRegistration kReader("FieldLabel", [](qx::Object* o, const prefabs::Json& f) {
    auto* l = prefabs::GetOrAdd<FieldLabel>(o);
    prefabs::Text(f, "text", l->text);
    prefabs::Num(f, "size", l->size);
    l->color = ColorOf(f, "color", l->color);
    l->outline = ColorOf(f, "outline", l->outline);
    prefabs::Num(f, "maxWidth", l->maxWidth);
    // Written as a negated comparison so that NaN, like a negative width, becomes 0.
    if (!(l->maxWidth >= 0.0f)) l->maxWidth = 0.0f;
});

}  // namespace
