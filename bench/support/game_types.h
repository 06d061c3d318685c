#pragma once

namespace Bench {

/// Fills the type registry as the game does, with every engine and client type, and seals it; once a process.
/// Scripts, templates and scenes in a measurement may then name any type the game knows.
void RegisterGameTypes();

}  // namespace Bench
