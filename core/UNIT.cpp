/*
 * Caches one material pointer in per-scene state reached through the current scene, so every
 * caller in that scene shares one lookup.
 */
#include "core/UNIT.h"

#include "engine/resources.h"
#include "engine/scene.h"

namespace {
struct MaterialCache {
    const qx::Material* _shaderMaterialWhite = nullptr;
};
}  // namespace

const qx::Material* UNIT::GetShaderMaterialWhite() {
    auto& cache = qx::Scene::Get().State<MaterialCache>();
    if (!cache._shaderMaterialWhite) cache._shaderMaterialWhite = qx::Resources::LoadMaterial("Atlas/Atlas_UI_White");
    return cache._shaderMaterialWhite;
}
