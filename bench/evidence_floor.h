#pragma once
// The floor of an evidence run: what the product's run computes, in plain loops on the
// request's threads, for the rule bars:L,R, calendar days, the 1x1 and no price map. The
// sky's events (with planets) come from the engine's search.

#include <string>

#include "engine/evidence.h"

std::string FloorEvidence(const velmora::PriceHistory& history, const velmora::EvidenceRequest& request);
