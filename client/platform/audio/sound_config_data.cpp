/*
 * Converts between linear volume and decibels; a small floor for silence keeps the logarithm
 * finite.
 */
#include "client/platform/audio/sound_config_data.h"

#include <cmath>

namespace {
constexpr float silentVolume = 0.0001f;
}

float AudioDefine::ToDecibels(float volume) { return 20 * std::log10(volume <= 0 ? silentVolume : volume); }

float AudioDefine::FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }
