#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

/// Tweens and calls placed on one timeline and run as one tween. Its duration is where its last item ends; its
/// ease (linear unless set) shapes the time of the whole. Items are placed before it starts: after that, and for a
/// tween already running or placed elsewhere, placing raises an `Error`. A placed tween keeps its delay (it counts
/// from its place), loops once if it would loop for ever, and is run and killed by the sequence alone. Its length
/// counts as it is when placed.
class Sequence final : public Tween {
public:
    static void Reflect(TypeBuilder<Sequence>& type);

    Sequence();

    /// After everything placed so far.
    Sequence* Append(Tween* tween);
    /// At the place of the last appended or inserted item, so the two run together.
    Sequence* Join(Tween* tween);
    /// At `seconds` from the sequence's start.
    Sequence* Insert(float seconds, Tween* tween);
    /// At the start, moving everything else later by the tween's length.
    Sequence* Prepend(Tween* tween);
    Sequence* AppendInterval(float seconds);
    Sequence* PrependInterval(float seconds);
    Sequence* AppendCallback(TweenCallback callback);
    Sequence* InsertCallback(float seconds, TweenCallback callback);
    Sequence* PrependCallback(TweenCallback callback);
    Sequence* JoinCallback(TweenCallback callback);

    std::size_t itemCount() const { return _items.size(); }

protected:
    bool Startup() override;
    void Render(float from, float to, std::int32_t loop, bool fire, bool fromStart) override;
    void OnKilled() override;
    bool restartsEachLoop() const override { return true; }

private:
    struct Item {
        float start = 0;
        Ref<Tween> tween;  // Or else a callback.
        TweenCallback callback;
        float length() const;
    };

    void Place(float start, Tween* tween);
    void PlaceCallback(float start, TweenCallback callback);
    void CheckOpen() const;
    float EasedTime(float seconds) const;
    void FireItem(const TweenCallback& callback);

    std::vector<Item> _items;
    float _lastStart = 0;
};

}  // namespace Engine
