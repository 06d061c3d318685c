#pragma once

// Registers the engine's script-facing types and the client's, once per process, and seals the registry.
void RegisterClientTypesForTests();
