#pragma once

// OpenAL with its extensions, for this module's sources only.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
