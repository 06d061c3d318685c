#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

class WidgetAtlas;
class WidgetSprite;
class WidgetTexture;

namespace Engine {
class Texture;
}

namespace GameFrameWork {

/// A frame animation over atlases: each atlas's sprites, in the atlas's order, are the frames shown on `srcSprite`,
/// one every `frameTime` seconds of the fixed step. After an atlas's last frame the clip goes on with the next atlas,
/// or with the one a loop tag ("from,to") names; after the last atlas it starts again, hiding the sprite when
/// `isHidePlayEnd` and stopping on the last frame when `isEndStop`.
class ExtendMovieClip : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ExtendMovieClip>& type);

    Engine::Handle<WidgetSprite> srcSprite;
    std::vector<Engine::Ref<WidgetAtlas>> atlasList;
    std::vector<std::string> atlasLoopTagList;
    float frameTime = 0.06f;  ///< Seconds a frame.
    bool isHidePlayEnd = true;
    bool isPlaying = true;
    bool isEndStop = false;

    /// Calls `callback` once the frame's time has passed, just before the next frame shows.
    void AddFrameEvent(std::int32_t atlasIndex, std::int32_t frameIndex, const Engine::Delegate<void()>& callback);
    void GoToAndPlay(std::int32_t atlasIndex, std::int32_t frameIndex);
    void GoToAndStop(std::int32_t atlasIndex, std::int32_t frameIndex);
    std::int32_t currentAtlas() const { return _curAtlasIndex; }
    std::int32_t currentFrame() const { return _curFrameIndex; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void PrepareAtlas(std::int32_t frame);
    void ShowFrame();

    std::map<std::int32_t, std::int32_t> _atlasLoopDataMap;
    std::map<std::string, Engine::Delegate<void()>> _frameEventCallBackMap;
    std::int32_t _curAtlasIndex = 0;
    Engine::Ref<WidgetAtlas> _curAltas;
    std::int32_t _curFrameIndex = 0;
    std::vector<std::string> _curSpriteNameList;
    float _frameTimeCount = 0;
};

/// A frame animation over textures shown on `srcTexture`, one every `frameTime` seconds of the fixed step.
class ExtendTextureMovieClip : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ExtendTextureMovieClip>& type);

    Engine::Handle<WidgetTexture> srcTexture;
    std::vector<Engine::Ref<Engine::Texture>> textureList;
    float frameTime = 0.06f;
    bool isHidePlayEnd = true;
    bool isPlaying = true;
    bool isEndStop = false;

    /// Plays on from `index`; the texture changes at the next frame change.
    void GoToAndPlay(std::int32_t index);
    std::int32_t currentFrame() const { return _curFrameIndex; }

protected:
    void OnFixedUpdate() override;

private:
    std::int32_t _curFrameIndex = 0;
    float _frameTimeCount = 0;
};

}  // namespace GameFrameWork
