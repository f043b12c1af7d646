#pragma once

namespace qm {

// Advances the platform services that report back: network transfers, sound completions and
// due local notifications. The engine calls it once per frame on the main thread, after input.
void pollServices();

}  // namespace qm
