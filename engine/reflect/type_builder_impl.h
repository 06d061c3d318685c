#pragma once
// Definitions of the TypeBuilder templates; see type_builder.h.
