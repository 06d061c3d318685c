/*
 * Moves two kinds of clip forward on the fixed update: one runs through the sprite names of
 * several atlases, the other through a list of textures. Both add the step's length to a time
 * count and let `FrameDue` decide how many frames that pays for, so a step may show none, one or
 * many. In the atlas clip `PrepareAtlas` loads the name list on which `ShowFrame` and the
 * end-of-atlas test rely.
 */
#include "client/ui/controls/extend_movie_clip.h"

#include <charconv>
#include <cmath>

#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_texture.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

using namespace Engine;

namespace {

std::string FrameKey(std::int32_t atlas, std::int32_t frame) { return fmt::format("{},{}", atlas, frame); }

// Accepts only a number that fills the whole text. `from_chars` skips no spaces, so the second
// half of "1, 2" fails, as does an empty half.
bool ParseInt(std::string_view text, std::int32_t& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

/// A frame time of 0 or less would never use up the time: such a clip moves one frame a step.
float StepOf(float frameTime, float elapsed) { return frameTime > 0 ? frameTime : elapsed; }

/// The most frames one fixed step moves on. A frame time far below the step (or one too small for the float count
/// to lose) would otherwise hold the frame for ever; past it the time of the remaining whole frames is dropped.
constexpr int maxFramesPerStep = 256;

/// Whether one more frame is due after `shown` frames of this step; drops the whole frames past the bound.
bool FrameDue(float& count, float step, int shown) {
    // With a step of 0.02 s, a frame time of 0.06 needs about three steps a frame, while one of
    // 0.005 makes about four frames due in one step.
    if (count < step) return false;
    if (shown < maxFramesPerStep) return true;
    count = std::fmod(count, step);
    return false;
}

}  // namespace

void ExtendMovieClip::OnCreate() {
    for (const std::string& tag : atlasLoopTagList) {
        const std::size_t comma = tag.find(',');
        std::int32_t from = 0, to = 0;
        if (comma == std::string::npos || !ParseInt(std::string_view(tag).substr(0, comma), from) ||
            !ParseInt(std::string_view(tag).substr(comma + 1), to)) {
            Console::LogError(
                fmt::format("ExtendMovieClip on {}: the loop tag \"{}\" is not two numbers", name(), tag));
            continue;
        }
        // A later tag with the same first number replaces the earlier one.
        _atlasLoopDataMap[from] = to;
    }
    _curAtlasIndex = 0;
    PrepareAtlas(0);
}

void ExtendMovieClip::PrepareAtlas(std::int32_t frame) {
    _curAltas = _curAtlasIndex >= 0 && std::size_t(_curAtlasIndex) < atlasList.size()
                    ? atlasList[std::size_t(_curAtlasIndex)]
                    : nullptr;
    // Time left over from the previous atlas is dropped, so the first frame of the new one gets
    // its full time.
    _frameTimeCount = 0;
    _curFrameIndex = frame;
    if (!_curAltas) return;
    _curSpriteNameList = _curAltas->GetListOfSprites();
    if (srcSprite) srcSprite->SetAtlas(_curAltas.get());
    ShowFrame();
}

void ExtendMovieClip::ShowFrame() {
    // An index outside the list, as a jump may set, leaves the sprite on its present name.
    if (!srcSprite || _curFrameIndex < 0 || std::size_t(_curFrameIndex) >= _curSpriteNameList.size()) return;
    srcSprite->SetSpriteName(_curSpriteNameList[std::size_t(_curFrameIndex)]);
}

void ExtendMovieClip::OnFixedUpdate() {
    if (!isPlaying || atlasList.empty() || !srcSprite) return;
    const float elapsed = Time::fixedDeltaTime();
    const float step = StepOf(frameTime, elapsed);
    _frameTimeCount += elapsed;
    for (int shown = 0; isPlaying && FrameDue(_frameTimeCount, step, shown); ++shown) {
        // The event belongs to the frame about to end, so it is looked up before the index moves
        // on.
        const auto event = _frameEventCallBackMap.find(FrameKey(_curAtlasIndex, _curFrameIndex));
        if (event != _frameEventCallBackMap.end() && event->second) event->second();
        ++_curFrameIndex;
        _frameTimeCount -= step;
        if (std::size_t(_curFrameIndex) >= _curSpriteNameList.size()) {
            // A loop tag is followed before the end of the list is considered. With three atlases
            // and the tag "1,0" the clip alternates between atlases 0 and 1, and a tag on the last
            // atlas means the clip neither hides nor stops.
            const auto loop = _atlasLoopDataMap.find(_curAtlasIndex);
            if (loop != _atlasLoopDataMap.end()) {
                _curAtlasIndex = loop->second;
            } else if (++_curAtlasIndex >= std::int32_t(atlasList.size())) {
                _curAtlasIndex = 0;
                if (isHidePlayEnd && srcSprite) srcSprite->object()->SetActive(false);
                // Returning before `PrepareAtlas` keeps the last atlas's names loaded and its last
                // frame on the sprite; the indices are set back to match. An atlas without sprites
                // gives frame 0, not -1.
                if (isEndStop) {
                    isPlaying = false;
                    _curAtlasIndex = std::int32_t(atlasList.size()) - 1;
                    _curFrameIndex = std::max(std::int32_t(_curSpriteNameList.size()) - 1, 0);
                    return;
                }
            }
            PrepareAtlas(0);
            // A loop tag may name an index outside `atlasList`; there is then no atlas to show.
            if (!_curAltas) return;
        }
        ShowFrame();
    }
}

void ExtendMovieClip::AddFrameEvent(std::int32_t atlasIndex, std::int32_t frameIndex,
                                    const Delegate<void()>& callback) {
    // One callback a frame: adding another for the same pair replaces the first.
    _frameEventCallBackMap[FrameKey(atlasIndex, frameIndex)] = callback;
}

void ExtendMovieClip::GoToAndPlay(std::int32_t atlasIndex, std::int32_t frameIndex) {
    _curAtlasIndex = atlasIndex;
    PrepareAtlas(frameIndex);
    isPlaying = true;
}

void ExtendMovieClip::GoToAndStop(std::int32_t atlasIndex, std::int32_t frameIndex) {
    _curAtlasIndex = atlasIndex;
    PrepareAtlas(frameIndex);
    isPlaying = false;
}

void ExtendMovieClip::OnDestroy() { _frameEventCallBackMap.clear(); }

void ExtendTextureMovieClip::OnFixedUpdate() {
    if (!isPlaying || textureList.empty() || !srcTexture) return;
    const float elapsed = Time::fixedDeltaTime();
    const float step = StepOf(frameTime, elapsed);
    _frameTimeCount += elapsed;
    for (int shown = 0; FrameDue(_frameTimeCount, step, shown); ++shown) {
        ++_curFrameIndex;
        _frameTimeCount -= step;
        if (std::size_t(_curFrameIndex) >= textureList.size()) {
            _curFrameIndex = 0;
            if (isHidePlayEnd) srcTexture->object()->SetActive(false);
            if (isEndStop) {
                isPlaying = false;
                _curFrameIndex = std::int32_t(textureList.size()) - 1;
                // Leaves before the texture is set, so the last one stays on show.
                return;
            }
        }
        if (_curFrameIndex >= 0) srcTexture->SetMainTexture(textureList[std::size_t(_curFrameIndex)].get());
    }
}

// The index is raised before a texture is set, so `GoToAndPlay(3)` on six textures next shows
// number 4. The time count runs on, so that change may come sooner than a full `frameTime`.
void ExtendTextureMovieClip::GoToAndPlay(std::int32_t index) {
    _curFrameIndex = index;
    isPlaying = true;
}

}  // namespace GameFrameWork
