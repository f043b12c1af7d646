#pragma once

namespace qm {

class Engine;

// Advances the platform services that report back: network transfers, sound completions and
// due local notifications. Once per frame on the main thread, after input.
void pollServices();

// Wires the services into the engine's frame: pollServices() after input, window events to the
// life-cycle dispatcher (F5 sends suspend, or resume when suspended, for testing), the shared
// physics world stepped once per frame while it runs, and the display facts for Device.
// The start and exit events are the application's to send (AppEvents::shared().dispatch).
void attachServices(Engine& engine);

}  // namespace qm
