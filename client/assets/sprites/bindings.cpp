/*
 * Describes the sprite classes to the reflection registry under their "Client." names and hooks up
 * the sprite file importers in the same call. The names given as strings are what reflection users
 * see, so renaming a C++ member leaves them intact as long as the string stays.
 */
#include "client/assets/sprites/sprite_assets.h"
#include "client/assets/sprites/sprite_manager.h"
#include "client/assets/sprites/sprite_types.h"
#include "engine/reflect/registry.h"

// No constructor is registered, unlike for the other two types: the object is reached through
// "instance". The unary plus turns each captureless lambda into a plain function pointer.
void SpriteManager::Reflect(Engine::TypeBuilder<SpriteManager>& type) {
    using M = SpriteManager;
    type.Base<Engine::Object>()
        .StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Property(
            "DictName2Path", +[](const M& manager) { return manager.DictName2Path; })
        .Method("Bind", &M::Bind)
        .Method("Clear", &M::Clear)
        .Method("AddAtlas", &M::AddAtlas)
        .Method("RequestAtlas", &M::RequestAtlas);
}

// Callers that look up by name have to call "InitMap" or "InitIndexMap" first. "GetMapSprite"
// yields an index, just as "GetMapIndex" does.
void SpriteAssets::Reflect(Engine::TypeBuilder<SpriteAssets>& type) {
    using S = SpriteAssets;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("sprites", &S::sprites)
        .Method("InitMap", &S::InitMap)
        .Method("InitIndexMap", &S::InitIndexMap)
        .Method("GetSprite", &S::GetSprite)
        .Method("GetMapSprite", &S::GetMapSprite)
        .Method("GetMapIndex", &S::GetMapIndex)
        .Method("SetSprite", &S::SetSprite)
        .Method("SetSpriteWithStr", &S::SetSpriteWithStr)
        .Method("SetImageSprite", &S::SetImageSprite)
        .Method("SetImageSpriteWithStr", &S::SetImageSpriteWithStr);
}

void SpriteAssetsRef::Reflect(Engine::TypeBuilder<SpriteAssetsRef>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("assets", &SpriteAssetsRef::assets)
        .Static("GetSpriteAssets", &SpriteAssetsRef::GetSpriteAssets);
}

// Importers are registered here too, so one call sets up both the types and the reading of their
// files.
void RegisterSpriteTypes(Engine::Registry& registry) {
    registry.Add<SpriteManager>("Client.SpriteManager");
    registry.Add<SpriteAssets>("Client.SpriteAssets");
    registry.Add<SpriteAssetsRef>("Client.SpriteAssetsRef");
    RegisterSpriteImporters();
}
